#include "U_io.h"

#include "Handbuch.h"
#include "SteadyScrollBar.h"
#include "app/common/HandlerGuard.h"

#include "rtl/Cp1252.h"
#include "rtl/RtlError.h"
#include "rtl/ScopeGuard.h"
#include "rtl/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>

namespace {

QPushButton* MakeKey(QWidget* parent, const QString& caption, const QString& accessibleName,
                     const QString& keyboard, int left, int top, int width) {
    auto* key = new QPushButton(caption, parent);
    key->setGeometry(left, top, width, 33);
    key->setAccessibleName(accessibleName);
    key->setToolTip(accessibleName + QString::fromUtf8(" \u2013 ") + keyboard);
    key->setAutoDefault(false);
    return key;
}

// A button of the protocol: clicking it leaves the focus where it was, so typing goes on.
QPushButton* MakeProtocolButton(QWidget* parent, const QString& caption, const QString& toolTip) {
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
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
    Handbook = new THandbuch(this, PondrikHandbook);
    setFixedSize(FormWidth, FormHeight);

    // Created in tab order: the input field first, then the keys row by row, then the grids.
    Label1 = MakeLabel(this, QStringLiteral("Eingabe:"), 40, 32, 57);
    E_Eingabe = new TInputEdit(this);
    E_Eingabe->setGeometry(112, 32, 161, 24);
    E_Eingabe->setText(QStringLiteral("0"));
    Label1->setBuddy(E_Eingabe);

    const QString sign = QString::fromUtf8(", vor einer Zahl ihr Vorzeichen");
    B_Plus = MakeKey(this, QStringLiteral("+"), QStringLiteral("Plus"),
                     QStringLiteral("Taste +") + sign, 40, 72, 41);
    B_Minus = MakeKey(this, QStringLiteral("--"), QStringLiteral("Minus"),
                      QStringLiteral("Taste -") + sign, 88, 72, 41);
    B_Mal = MakeKey(this, QStringLiteral("*"), QStringLiteral("Mal"), QStringLiteral("Taste *"),
                    136, 72, 41);
    B_Durch = MakeKey(this, QStringLiteral("div"), QStringLiteral("Ganzzahlig geteilt durch"),
                      QStringLiteral("Taste /"), 184, 72, 41);
    B_Gleich = MakeKey(this, QStringLiteral("="), QStringLiteral("Gleich"),
                       QStringLiteral("Taste = oder Eingabetaste"), 232, 72, 89);
    B_Klammerauf = MakeKey(this, QStringLiteral("("), QStringLiteral("Klammer auf"),
                           QStringLiteral("Taste ("), 40, 112, 41);
    B_Klammerzu = MakeKey(this, QStringLiteral(")"), QStringLiteral("Klammer zu"),
                          QStringLiteral("Taste )"), 88, 112, 41);
    B_Potenz = MakeKey(this, QStringLiteral("^"), QStringLiteral("Hoch"), QStringLiteral("Taste ^"),
                       184, 112, 41);

    P_Clear = new TClickPanel(QStringLiteral("C"), Qt::red, this);
    P_Clear->setGeometry(232, 112, 41, 33);
    P_Clear->setAccessibleName(QStringLiteral("C"));
    P_Clear->setToolTip(QString::fromUtf8(
        "Setzt die Eingabe auf 0 \u2013 Entf-Taste, wenn in der Eingabe nichts markiert ist"));
    P_Clear->setAccessibleDescription(P_Clear->toolTip());
    P_ClearAll = new TClickPanel(QStringLiteral("CE"), Qt::red, this);
    P_ClearAll->setGeometry(280, 112, 41, 33);
    P_ClearAll->setAccessibleName(QStringLiteral("CE"));
    P_ClearAll->setToolTip(
        QString::fromUtf8("Setzt die Eingabe auf 0 und leert beide Keller \u2013 Esc-Taste"));
    P_ClearAll->setAccessibleDescription(P_ClearAll->toolTip());

    SG_ODK = MakeGrid(this, QStringLiteral("Operandenkeller"), 48);
    SG_OTK = MakeGrid(this, QStringLiteral("Operatorenkeller"), 184);
    Label2 = MakeLabel(this, QStringLiteral("Operandenkeller"), 40, 328, 107);
    Label3 = MakeLabel(this, QStringLiteral("Operatorenkeller"), 168, 328, 108);

    // Below the keys' right-hand columns, under the grids' captions.
    B_Protokoll = MakeProtocolButton(
        this, QStringLiteral("&Protokoll >>"),
        QString::fromUtf8("Zeigt neben den Kellern jede Taste mit ihren Schritten"));
    B_Protokoll->setCheckable(true);
    B_Protokoll->setAccessibleName(QStringLiteral("Protokoll"));
    B_Protokoll->setGeometry(232, 350, std::clamp(B_Protokoll->sizeHint().width(), 89, 109), 24);

    P_Protokoll = new QWidget(this);
    P_Protokoll->setGeometry(FormWidth, 0, ProtocolWidth, FormHeight);
    P_Protokoll->hide();
    E_Protokoll = new TProtocolView(P_Protokoll);
    E_Protokoll->setGeometry(0, 32, ProtocolWidth - 16, 286);
    auto* protocolScroll = new TSteadyScrollBar(Qt::Vertical, E_Protokoll);
    E_Protokoll->setVerticalScrollBar(protocolScroll);
    // The view keeps its last line in sight while it is scrolled to the end. The range grows
    // also after a key, once the view has laid out the new lines at their width.
    connect(protocolScroll, &QScrollBar::valueChanged, this, [this, protocolScroll](int value) {
        FFollowProtocolEnd = value == protocolScroll->maximum();
    });
    connect(protocolScroll, &QScrollBar::rangeChanged, this, [this, protocolScroll](int, int end) {
        if (FFollowProtocolEnd)
            protocolScroll->setValue(end);
    });
    E_Protokoll->setAccessibleName(QStringLiteral("Protokoll"));
    L_Protokoll = MakeLabel(P_Protokoll, QStringLiteral("Protokoll der Tasten und Kellerschritte:"),
                            0, 12, 200);
    L_Protokoll->setBuddy(E_Protokoll);
    B_Kopieren = MakeProtocolButton(P_Protokoll, QStringLiteral("&Kopieren"),
                                    QString::fromUtf8("Legt das Protokoll in die Zwischenablage"));
    B_Speichern =
        MakeProtocolButton(P_Protokoll, QString::fromUtf8("Speichern &unter\u2026"),
                           QString::fromUtf8("Speichert das Protokoll als Textdatei (UTF-8)"));
    B_Leeren = MakeProtocolButton(P_Protokoll, QStringLiteral("&Leeren"),
                                  QString::fromUtf8("Beginnt das Protokoll von vorn"));
    int left = 0;
    for (QPushButton* button : {B_Kopieren, B_Speichern, B_Leeren}) {
        const int width = std::max(89, button->sizeHint().width());
        button->setGeometry(left, 328, width, 28);
        left += width + 8;
    }

    QWidget::setTabOrder(E_Eingabe, B_Plus);
    QWidget* order[] = {B_Plus,       B_Minus,     B_Mal,      B_Durch,     B_Gleich,
                        B_Klammerauf, B_Klammerzu, B_Potenz,   SG_ODK,      SG_OTK,
                        B_Protokoll,  E_Protokoll, B_Kopieren, B_Speichern, B_Leeren};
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
    connect(E_Eingabe, &TInputEdit::KeyTyped, this,
            [this](const QString& key) { PressTypedKey(key.toStdString()); });
    connect(B_Protokoll, &QPushButton::toggled, this, &TF_Taschenrechner::B_ProtokollClick);
    connect(B_Kopieren, &QPushButton::clicked, this, &TF_Taschenrechner::B_KopierenClick);
    connect(B_Speichern, &QPushButton::clicked, this, &TF_Taschenrechner::B_SpeichernClick);
    connect(B_Leeren, &QPushButton::clicked, this, &TF_Taschenrechner::B_LeerenClick);

    FormCreate();
}

TF_Taschenrechner::~TF_Taschenrechner() = default;

template <class TAction> void TF_Taschenrechner::Guarded(TAction&& action) {
    GuardedHandler([this](const char* text) { FDialogs->ShowError(QString::fromUtf8(text)); },
                   [this, &action] {
                       // The failure's own line is in the protocol before its box is shown.
                       const TScopeGuard refresh([this] { RefreshProtocolView(); });
                       action();
                   })();
}

void TF_Taschenrechner::FormCreate() {
    FCalculator = std::make_unique<TCalculator>(*E_Eingabe, *SG_ODK, *SG_OTK);
    RefreshProtocolView();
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

void TF_Taschenrechner::B_ProtokollClick(bool shown) {
    B_Protokoll->setText(shown ? QStringLiteral("&Protokoll <<") : QStringLiteral("&Protokoll >>"));
    if (shown)
        RefreshProtocolView();
    P_Protokoll->setVisible(shown);
    setFixedSize(FormWidth + (shown ? ProtocolWidth : 0), FormHeight);
    // The toggle takes no part in the calculation: typing goes on in the field.
    if (E_Eingabe->isEnabled())
        E_Eingabe->setFocus(Qt::OtherFocusReason);
}

void TF_Taschenrechner::B_KopierenClick() {
    QApplication::clipboard()->setText(QString::fromStdString(FCalculator->Protocol().Text()));
}

void TF_Taschenrechner::B_SpeichernClick() {
    Guarded([&] {
        const std::optional<QString> name = FDialogs->SaveProtocolFileName();
        if (!name)
            return;
        WriteFileAtomic(std::filesystem::path(QFile::encodeName(*name).toStdString()),
                        FCalculator->Protocol().Text());
    });
}

void TF_Taschenrechner::B_LeerenClick() {
    FCalculator->ClearProtocol();
    RefreshProtocolView();
}

void TF_Taschenrechner::RefreshProtocolView() {
    const TProtocol& protocol = FCalculator->Protocol();
    const auto& records = protocol.Records();
    const bool any = !records.empty();
    for (QPushButton* button : {B_Kopieren, B_Speichern, B_Leeren})
        button->setEnabled(any);
    if (records.size() < FShownRecords) { // cleared
        E_Protokoll->Clear();
        FShownRecords = 0;
    }
    // A hidden view catches up when it is shown.
    if (!B_Protokoll->isChecked())
        return;
    // The lines as the protocol's text has them, each key's head in bold so that the eye finds
    // where a key begins in the wrapped lines.
    for (std::size_t i = FShownRecords; i < records.size(); ++i) {
        if (records[i].StartsSection && i > 0)
            E_Protokoll->AppendBreak();
        const QString head = QString::fromStdString(KeyHead(records[i]));
        E_Protokoll->AppendLine(head + QLatin1Char(' ') +
                                    QString::fromStdString(KeySteps(records[i])),
                                int(head.size()));
    }
    FShownRecords = records.size();
}

void TF_Taschenrechner::keyPressEvent(QKeyEvent* event) {
    // Keystrokes come here from the keys when the field has lost the focus (a ")" disables it);
    // the field presses the keys it is typed at itself, and Return there is its own "=".
    QWidget* focus = QApplication::focusWidget();
    const QWidget* keys[] = {B_Plus,   B_Minus,      B_Mal,       B_Durch,
                             B_Gleich, B_Klammerauf, B_Klammerzu, B_Potenz};
    const bool atKeys = focus == nullptr || focus == this ||
                        std::find(std::begin(keys), std::end(keys), focus) != std::end(keys);
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if (!atKeys || !plain) {
        QWidget::keyPressEvent(event);
        return;
    }
    std::optional<std::string_view> key;
    switch (event->key()) {
    case Qt::Key_Escape:
        key = "CE";
        break;
    case Qt::Key_Delete:
        key = "C";
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = "=";
        break;
    default:
        key = E_Eingabe->KeyFor(event->text());
        break;
    }
    if (key) {
        PressTypedKey(*key);
        return;
    }
    // Digits and signs typed at a key go into the field, as they would had it kept the focus.
    if (E_Eingabe->isEnabled() && !event->text().isEmpty() && event->text().front().isPrint()) {
        E_Eingabe->setFocus(Qt::OtherFocusReason);
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
        QApplication::sendEvent(E_Eingabe, &copy);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TF_Taschenrechner::PressTypedKey(std::string_view key) {
    if (key == "(") {
        B_KlammeraufClick();
    } else if (key == ")") {
        B_KlammerzuClick();
    } else if (key == "=") {
        B_GleichClick();
    } else if (key == "C") {
        P_ClearClick();
    } else if (key == "CE") {
        P_ClearAllClick();
    } else {
        for (QPushButton* op : {B_Plus, B_Minus, B_Mal, B_Durch, B_Potenz})
            if (QString(op->text()).remove(QLatin1Char('&')).toStdString() == key)
                B_PlusClick(op);
    }
    // The typing goes on in the field once it takes input again. While ")" keeps it disabled
    // the window itself takes the keystrokes: on the key the focus would move to, a blank
    // between the parts of the expression would press that key.
    if (E_Eingabe->isEnabled()) {
        if (!E_Eingabe->hasFocus())
            E_Eingabe->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}
