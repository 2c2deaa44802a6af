#include "U_io.h"

#include "rtl/Cp1252.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace {

QPushButton* MakeKey(QWidget* parent, const QString& caption, const QString& accessibleName,
                     int left, int top, int width) {
    auto* key = new QPushButton(caption, parent);
    key->setGeometry(left, top, width, 33);
    key->setAccessibleName(accessibleName);
    key->setAutoDefault(false);
    return key;
}

// At the given place and at least the given size; wider when the system font needs it, so that
// the caption is never clipped.
QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width) {
    auto* label = new QLabel(caption, parent);
    const QSize hint = label->sizeHint();
    label->setGeometry(left, top, std::max(width, hint.width()), std::max(16, hint.height()));
    return label;
}

TStackGrid* MakeGrid(QWidget* parent, const QString& accessibleName, int left) {
    auto* grid = new TStackGrid(20, 20, parent);
    grid->setGeometry(left, 168, 84, 150);
    grid->setAccessibleName(accessibleName);
    return grid;
}

} // namespace

TF_Taschenrechner::TF_Taschenrechner(std::unique_ptr<TPondrikDialogs> dialogs, QWidget* parent)
    : QWidget(parent), FDialogs(std::move(dialogs)) {
    if (!FDialogs)
        FDialogs = std::make_unique<TMessageBoxDialogs>(this);
    setWindowTitle(QStringLiteral("Taschenrechner"));
    setFixedSize(349, 380);

    // Created in tab order: the input field first, then the keys row by row, then the grids.
    Label1 = MakeLabel(this, QStringLiteral("Eingabe:"), 40, 32, 57);
    E_Eingabe = new TInputEdit(this);
    E_Eingabe->setGeometry(112, 32, 161, 24);
    E_Eingabe->setText(QStringLiteral("0"));
    Label1->setBuddy(E_Eingabe);

    B_Plus = MakeKey(this, QStringLiteral("+"), QStringLiteral("Plus"), 40, 72, 41);
    B_Minus = MakeKey(this, QStringLiteral("--"), QStringLiteral("Minus"), 88, 72, 41);
    B_Mal = MakeKey(this, QStringLiteral("*"), QStringLiteral("Mal"), 136, 72, 41);
    B_Durch = MakeKey(this, QStringLiteral("div"), QStringLiteral("Ganzzahlig geteilt durch"), 184,
                      72, 41);
    B_Gleich = MakeKey(this, QStringLiteral("="), QStringLiteral("Gleich"), 232, 72, 89);
    B_Klammerauf = MakeKey(this, QStringLiteral("("), QStringLiteral("Klammer auf"), 40, 112, 41);
    B_Klammerzu = MakeKey(this, QStringLiteral(")"), QStringLiteral("Klammer zu"), 88, 112, 41);
    B_Potenz = MakeKey(this, QStringLiteral("^"), QStringLiteral("Hoch"), 184, 112, 41);

    P_Clear = new TClickPanel(QStringLiteral("C"), Qt::red, this);
    P_Clear->setGeometry(232, 112, 41, 33);
    P_Clear->setAccessibleName(QStringLiteral("C"));
    P_Clear->setAccessibleDescription(QStringLiteral("Setzt die Eingabe auf 0"));
    P_ClearAll = new TClickPanel(QStringLiteral("CE"), Qt::red, this);
    P_ClearAll->setGeometry(280, 112, 41, 33);
    P_ClearAll->setAccessibleName(QStringLiteral("CE"));
    P_ClearAll->setAccessibleDescription(
        QString::fromUtf8("Setzt die Eingabe auf 0 und leert beide Keller"));

    SG_ODK = MakeGrid(this, QStringLiteral("Operandenkeller"), 48);
    SG_OTK = MakeGrid(this, QStringLiteral("Operatorenkeller"), 184);
    Label2 = MakeLabel(this, QStringLiteral("Operandenkeller"), 40, 328, 107);
    Label3 = MakeLabel(this, QStringLiteral("Operatorenkeller"), 168, 328, 108);

    QWidget::setTabOrder(E_Eingabe, B_Plus);
    QWidget* order[] = {B_Plus,       B_Minus,     B_Mal,    B_Durch, B_Gleich,
                        B_Klammerauf, B_Klammerzu, B_Potenz, SG_ODK,  SG_OTK};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    for (QPushButton* key : {B_Plus, B_Minus, B_Mal, B_Durch, B_Potenz})
        connect(key, &QPushButton::clicked, this, [this, key] { B_PlusClick(key); });
    connect(B_Gleich, &QPushButton::clicked, this, &TF_Taschenrechner::B_GleichClick);
    connect(B_Klammerauf, &QPushButton::clicked, this, &TF_Taschenrechner::B_KlammeraufClick);
    connect(B_Klammerzu, &QPushButton::clicked, this, &TF_Taschenrechner::B_KlammerzuClick);
    connect(P_Clear, &TClickPanel::clicked, this, &TF_Taschenrechner::P_ClearClick);
    connect(P_ClearAll, &TClickPanel::clicked, this, &TF_Taschenrechner::P_ClearAllClick);
    // Return in the input field computes the result, as "=" does.
    connect(E_Eingabe, &QLineEdit::returnPressed, this, &TF_Taschenrechner::B_GleichClick);

    FormCreate();
}

TF_Taschenrechner::~TF_Taschenrechner() = default;

template <class TAction> void TF_Taschenrechner::Guarded(TAction&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        FDialogs->ShowError(QString::fromUtf8(e.what()));
    }
}

void TF_Taschenrechner::FormCreate() {
    FCalculator = std::make_unique<TCalculator>(*E_Eingabe, *SG_ODK, *SG_OTK);
    // The first number typed replaces the "0".
    E_Eingabe->selectAll();
    E_Eingabe->setFocus(Qt::OtherFocusReason);
}

void TF_Taschenrechner::B_PlusClick(QAbstractButton* sender) {
    // Some desktops insert mnemonic markers into button captions; the operator is the caption
    // as shown.
    const QString caption = QString(sender->text()).remove(QLatin1Char('&'));
    Guarded([&] { FCalculator->PressOperator(Utf8ToCp1252(caption.toStdString())); });
}

void TF_Taschenrechner::B_GleichClick() {
    Guarded([&] { FCalculator->PressEquals(); });
}

void TF_Taschenrechner::B_KlammeraufClick() {
    Guarded([&] { FCalculator->PressOpenParenthesis(); });
}

void TF_Taschenrechner::B_KlammerzuClick() {
    Guarded([&] { FCalculator->PressCloseParenthesis(); });
}

void TF_Taschenrechner::P_ClearClick() {
    Guarded([&] { FCalculator->PressClear(); });
}

void TF_Taschenrechner::P_ClearAllClick() {
    Guarded([&] { FCalculator->PressClearAll(); });
}
