/*
 * Lets the user edit the names of a tree node's left and right successors. Execute loads the
 * current names from the model, runs the dialog and returns the edited ones on OK. The model is
 * only read; storing the names is left to the caller.
 */
#include "U_dekl_d.h"

#include "DeklCommon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// The coordinates in TreePicture are fixed for this size and do not scale with it.
constexpr int PictureSize = 28;

// A root with two children, the lines going down to them.
QPixmap TreePicture() {
    QPixmap pm(PictureSize, PictureSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    const QPointF root(14, 6), left(6, 21), right(22, 21);
    p.drawLine(root, left);
    p.drawLine(root, right);
    p.setBrush(QColor(0x00, 0xFF, 0x00));
    // Drawn after the lines, so that the filled circles cover the line ends at their centres.
    for (const QPointF& c : {root, left, right})
        p.drawEllipse(c, 4.5, 4.5);
    return pm;
}

} // namespace

TF_Dekl_D::TF_Dekl_D(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Dekl_D"));
    SetUpNamingDialog(*this, 278, 189);
    setWindowTitle(QStringLiteral("Datenstruktur: Baum"));

    I_Baum = new QLabel(this);
    I_Baum->setObjectName(QStringLiteral("I_Baum"));
    I_Baum->setGeometry(16, 16, PictureSize, PictureSize);
    I_Baum->setPixmap(TreePicture());

    E_NameLinks = MakeNameField(*this, L_Links, QStringLiteral("Name des linken Nachfolgers:"), 48,
                                16, QStringLiteral("E_NameLinks"), 88, 40);
    E_NameRechts = MakeNameField(*this, L_Rechts, QStringLiteral("Name des rechten Nachfolgers:"),
                                 48, 80, QStringLiteral("E_NameRechts"), 88, 104);

    BB_OK = MakeOkButton(*this, 56, 144, 85, 27);
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_Abbrechen = MakeCancelButton(*this, 160, 144, 89, 27);
    BB_Abbrechen->setObjectName(QStringLiteral("BB_Abbrechen"));
}

// Successor 2 is the left one and successor 1 the right one, the reverse of the order on screen.
void TF_Dekl_D::Load(const TModelState& m) {
    E_NameLinks->setText(ModelTextToQString(m.SuccessorName(2)));
    E_NameRechts->setText(ModelTextToQString(m.SuccessorName(1)));
}

TF_Dekl_D::TNames TF_Dekl_D::Names() const {
    // The right name comes first, following the successor numbers; swapping the two would exchange
    // the names.
    return {QStringToModelText(E_NameRechts->text()), QStringToModelText(E_NameLinks->text())};
}

std::optional<TF_Dekl_D::TNames> TF_Dekl_D::Execute(const TModelState& m) {
    Load(m);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Names();
}

void TF_Dekl_D::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitCaption(*this);
    CentreOnScreen(*this);
    E_NameLinks->setFocus(Qt::OtherFocusReason);
    // Typing replaces the loaded left name at once.
    E_NameLinks->selectAll();
}
