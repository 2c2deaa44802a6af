/*
 * Builds a dialog with a coloured dot and a name field for each pointer and hides the rows a
 * structure kind does not use. Execute loads the model, runs the dialog modally and hands back the
 * whole set of names or nothing, leaving the model itself unchanged. Pointers count from 1 while
 * the arrays count from 0, so row i sits at index i - 1.
 */
#include "U_dekl_z.h"

#include "DeklCommon.h"
#include "SingleLine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int DotSize = 19;

// The pointer colours of the main window, so each row shows whose name it is.
const QColor& PointerColour(int i) {
    // The table is built on the first call and kept, so the returned reference stays valid. i must
    // lie in 1..PointerCount.
    static const QColor Colours[PointerCount] = {
        QColor(0x00, 0xFF, 0x00), QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00),
        QColor(0x00, 0x00, 0xFF), QColor(0x00, 0x80, 0x80), QColor(0x00, 0xFF, 0xFF)};
    return Colours[i - 1];
}

QPixmap PointerDot(int i) {
    QPixmap pm(DotSize, DotSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(PointerColour(i));
    p.drawEllipse(QRectF(2, 2, DotSize - 4, DotSize - 4));
    return pm;
}

} // namespace

TF_dekl_z::TF_dekl_z(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_dekl_z"));
    SetUpNamingDialog(*this, 285, 237);
    setWindowTitle(QStringLiteral("Zeigerdeklaration"));

    L_Namen = new QLabel(QStringLiteral("Namen der Zeiger:"), this);
    L_Namen->move(32, 8);
    L_Namen->adjustSize();

    for (int i = 1; i <= PointerCount; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        QLabel* pic = new QLabel(this);
        pic->setObjectName(QStringLiteral("I_Zeiger%1").arg(i));
        // Row 1 sits at y = 40 and row 6 at y = 200, where its field, 24 high, ends at 224.
        pic->setGeometry(16, 8 + 32 * i, DotSize, DotSize);
        pic->setPixmap(PointerDot(i));
        I_Zeiger[k] = pic;

        QLineEdit* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("E_NameZeiger%1").arg(i));
        edit->setGeometry(56, 8 + 32 * i, 121, 24);
        edit->setAccessibleName(QStringLiteral("Name von Zeiger %1").arg(i));
        KeepOnOneLine(*edit);
        E_NameZeiger[k] = edit;
    }

    BB_OK = MakeOkButton(*this, 192, 8, 85, 27);
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_Abbrechen = MakeCancelButton(*this, 192, 48, 85, 27);
    BB_Abbrechen->setObjectName(QStringLiteral("BB_Abbrechen"));
}

// A queue gets row 2 but not row 3, a tree or a stack neither of them.
bool TF_dekl_z::RowShown(TStructureKind kind, int i) {
    switch (i) {
    case 2:
        return kind == skList || kind == skQueue || kind == skGeneralList;
    case 3:
        return kind == skList || kind == skGeneralList;
    default:
        return true;
    }
}

void TF_dekl_z::Load(const TModelState& m) {
    for (int i = 1; i <= PointerCount; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // The text is set even for a row about to be hidden: Names reads all the fields, and a
        // skipped one would return what an earlier Load left there.
        E_NameZeiger[k]->setText(ModelTextToQString(m.PointerName(i)));
        const bool shown = RowShown(m.Kind, i);
        I_Zeiger[k]->setVisible(shown);
        E_NameZeiger[k]->setVisible(shown);
    }
}

TF_dekl_z::TNames TF_dekl_z::Names() const {
    TNames names;
    for (std::size_t k = 0; k < names.size(); ++k)
        names[k] = QStringToModelText(E_NameZeiger[k]->text());
    return names;
}

std::optional<TF_dekl_z::TNames> TF_dekl_z::Execute(const TModelState& m) {
    Load(m);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Names();
}

void TF_dekl_z::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitCaption(*this);
    CentreOnScreen(*this);
    // Row 1 is shown for every kind, so its field can take the focus, which a hidden one could
    // not.
    E_NameZeiger[0]->setFocus(Qt::OtherFocusReason);
    E_NameZeiger[0]->selectAll();
}
