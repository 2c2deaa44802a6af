/*
 * Draws four small pictures in memory and builds a dialog around a single name field, with the
 * pictures stacked at one spot. Execute runs Load, which fills the field and picks picture and
 * caption by the model's kind, then blocks in exec and reads the field back through Name. The
 * model is taken by const reference and stays unchanged, so storing the returned name is up to the
 * caller.
 */
#include "U_dekl_l.h"

#include "DeklCommon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <functional>

namespace {

constexpr int PictureSize = 40;
const QColor CellColour(0xC0, 0xC0, 0xC0);

// Hands draw a painter with outline, fill and smoothing already set, so the callers supply shapes
// only, in coordinates from 0 to 40 both ways.
QPixmap Picture(const std::function<void(QPainter&)>& draw) {
    QPixmap pm(PictureSize, PictureSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(CellColour);
    draw(p);
    return pm;
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    // The line is reversed so that it starts at the tip, because setAngle turns a line about its
    // start. For an arrow from (10, 19.5) to (15, 19.5) the reversed line has the angle 180, so
    // the wings, 4 long, leave the tip at 210 and 150 degrees.
    const QLineF line(to, from);
    QLineF wing = line;
    wing.setLength(4);
    for (const qreal turn : {30.0, -30.0}) {
        QLineF w = wing;
        w.setAngle(line.angle() + turn);
        p.drawLine(w);
    }
}

// Three cells in a row, each linked to the next.
QPixmap ListPicture() {
    return Picture([](QPainter& p) {
        // The cells start at x = 1, 15 and 29 and are 9 wide, which leaves the gaps 10 to 15 and
        // 24 to 29 for the arrows.
        for (int k = 0; k < 3; ++k)
            p.drawRect(QRectF(1 + 14 * k, 15, 9, 9));
        Arrow(p, {10, 19.5}, {15, 19.5});
        Arrow(p, {24, 19.5}, {29, 19.5});
    });
}

// Cells in a row, entering at the back and leaving at the front.
QPixmap QueuePicture() {
    return Picture([](QPainter& p) {
        for (int k = 0; k < 3; ++k)
            p.drawRect(QRectF(8 + 9 * k, 15, 8, 10));
        Arrow(p, {1, 20}, {7, 20});
        Arrow(p, {33, 20}, {39, 20});
    });
}

// Cells piled on top of each other, the top one taken off.
QPixmap StackPicture() {
    return Picture([](QPainter& p) {
        for (int k = 0; k < 3; ++k)
            p.drawRect(QRectF(10, 14 + 8 * k, 18, 7));
        Arrow(p, {19, 12}, {19, 2});
    });
}

// Cells linked in no particular shape.
QPixmap GeneralPicture() {
    return Picture([](QPainter& p) {
        p.drawRect(QRectF(2, 4, 9, 9));
        p.drawRect(QRectF(28, 8, 9, 9));
        p.drawRect(QRectF(12, 27, 9, 9));
        Arrow(p, {11, 8.5}, {28, 12});
        Arrow(p, {32, 17}, {21, 29});
        Arrow(p, {13, 27}, {7, 13});
    });
}

QLabel* MakePicture(QDialog& dialog, const char* name, const QPixmap& pm) {
    auto* l = new QLabel(&dialog);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(16, 16, PictureSize, PictureSize);
    l->setPixmap(pm);
    return l;
}

} // namespace

TF_dekl_l::TF_dekl_l(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_dekl_l"));
    SetUpNamingDialog(*this, 263, 119);
    setWindowTitle(CaptionFor(skGeneralList));

    I_Liste = MakePicture(*this, "I_Liste", ListPicture());
    I_Schlange = MakePicture(*this, "I_Schlange", QueuePicture());
    I_Stapel = MakePicture(*this, "I_Stapel", StackPicture());
    I_NoTyp = MakePicture(*this, "I_NoTyp", GeneralPicture());

    E_NameZeiger = MakeNameField(*this, L_Name, QStringLiteral("Name des Nachfolgers:"), 64, 16,
                                 QStringLiteral("E_NameZeiger"), 80, 40);

    BB_OK = MakeOkButton(*this, 48, 80, 85, 27);
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_Abbrechen = MakeCancelButton(*this, 152, 80, 85, 27);
    BB_Abbrechen->setObjectName(QStringLiteral("BB_Abbrechen"));
}

QString TF_dekl_l::CaptionFor(TStructureKind kind) {
    switch (kind) {
    case skList:
        return QStringLiteral("Datenstruktur: Liste");
    case skQueue:
        return QStringLiteral("Datenstruktur: Schlange");
    case skStack:
        return QStringLiteral("Datenstruktur: Stapel");
    default:
        return QStringLiteral("Datenstruktur: Allgemein");
    }
}

void TF_dekl_l::Load(const TModelState& m) {
    E_NameZeiger->setText(ModelTextToQString(m.SuccessorName(1)));
    // Load may run again for another kind, so the earlier picture has to go first. Qt also shows a
    // child that was not hidden explicitly together with its dialog, and the four would overlap.
    for (QLabel* pic : {I_Liste, I_Schlange, I_Stapel, I_NoTyp})
        pic->hide();
    switch (m.Kind) {
    case skList:
        I_Liste->show();
        break;
    case skQueue:
        I_Schlange->show();
        break;
    case skStack:
        I_Stapel->show();
        break;
    default:
        I_NoTyp->show();
        break;
    }
    setWindowTitle(CaptionFor(m.Kind));
}

TModelText TF_dekl_l::Name() const {
    return QStringToModelText(E_NameZeiger->text());
}

std::optional<TModelText> TF_dekl_l::Execute(const TModelState& m) {
    Load(m);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Name();
}

void TF_dekl_l::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitCaption(*this);
    CentreOnScreen(*this);
    // With the whole name selected, the first key typed replaces it.
    E_NameZeiger->setFocus(Qt::OtherFocusReason);
    E_NameZeiger->selectAll();
}
