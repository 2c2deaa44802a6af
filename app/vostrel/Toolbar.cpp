#include "Toolbar.h"

#include "IconPixels.h"
#include "ToolbarPictures.h"

#include "view/ScreenModel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

constexpr int IconSize = ToolbarPictureSize;

// A picture at the density of the sharpest screen only: a second density nobody sees costs the
// start time and memory. At single density it was drawn when the program was built.
QIcon DrawnIcon(const std::string& name, const std::function<QPixmap(int scale)>& draw) {
    const int scale = qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
    if (scale == 1)
        if (const QImage drawn = IconPixels(name, IconSize); !drawn.isNull())
            return QIcon(QPixmap::fromImage(drawn));
    return QIcon(draw(scale));
}

// The desktop's icon of that name, else the style's. Without a desktop icon theme (none, or the
// toolkit's default "hicolor", which holds programs' own icons only) the style falls back to the
// toolkit's own pictures, builtIn, after searching the theme for each name it knows: a tenth of
// the start. Those pictures are then taken from the pixels made of them when the program was
// built (IconPixels), at the sizes the toolbar draws: decoding them was another tenth.
QIcon StandardIcon(const char* themeName, const char* builtIn, QStyle::StandardPixmap fallback) {
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QStringLiteral("hicolor")) {
        QIcon icon;
        for (const int size : {IconSize, 2 * IconSize})
            if (const QImage picture = IconPixels(builtIn, size); !picture.isNull())
                icon.addPixmap(QPixmap::fromImage(picture));
        if (icon.availableSizes().size() == 2)
            return icon;
    }
    return QIcon::fromTheme(QString::fromLatin1(themeName),
                            QApplication::style()->standardIcon(fallback));
}

} // namespace

QIcon PointerIcon(int i) {
    return DrawnIcon(PointerPictureName(i), [i](int scale) { return PointerPixmap(i, scale); });
}

QIcon StructureKindIcon(TStructureKind k) {
    return DrawnIcon(StructureKindPictureName(k),
                     [k](int scale) { return StructureKindPixmap(k, scale); });
}

namespace {

// Flat buttons show little of the keyboard focus; this frame lies over the focused one.
class TFocusMark : public QWidget {
public:
    explicit TFocusMark(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(Qt::black), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

} // namespace

TToolbar::~TToolbar() {
    // The buttons go after this body; the focus they hand on must not reach the mark.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TToolbar::FocusMoved(QWidget* to) {
    auto* button = qobject_cast<QToolButton*>(to);
    if (button == nullptr || button->parentWidget() != this) {
        Mark->hide();
        return;
    }
    Mark->setGeometry(button->geometry());
    Mark->raise();
    Mark->show();
}

TToolbar::TToolbar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("P_Symbolleiste"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    setFixedHeight(ToolbarHeight);
    setAccessibleName(QStringLiteral("Symbolleiste"));

    SB_Neu = MakeButton("SB_Neu", 0, QStringLiteral("Neu"),
                        StandardIcon("document-new", "file", QStyle::SP_FileIcon));
    SB_Load = MakeButton(
        "SB_Load", 23, QStringLiteral("Öffnen"),
        StandardIcon("document-open", "standardbutton-open", QStyle::SP_DialogOpenButton));
    SB_Save = MakeButton(
        "SB_Save", 46, QStringLiteral("Speichern"),
        StandardIcon("document-save", "standardbutton-save", QStyle::SP_DialogSaveButton));
    SB_Undo = MakeButton("SB_Undo", 78, QStringLiteral("Rückgängig"),
                         StandardIcon("edit-undo", "left", QStyle::SP_ArrowBack));
    SB_Do = MakeButton("SB_Do", 101, QStringLiteral("Wiederherstellen"),
                       StandardIcon("edit-redo", "right", QStyle::SP_ArrowForward));

    static constexpr std::array<const char*, PointerCount> PointerNames = {
        "SB_Anf", "SB_End", "SB_Akt", "SB_Hilf1", "SB_Hilf2", "SB_Hilf3"};
    static constexpr std::array<int, PointerCount> PointerX = {133, 156, 179, 211, 234, 257};
    for (int i = 1; i <= PointerCount; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        QToolButton* b = MakeButton(PointerNames[k], PointerX[k],
                                    QStringLiteral("Zeiger un-/sichtbar"), PointerIcon(i));
        b->setCheckable(true);
        b->setAccessibleDescription(QStringLiteral("Zeiger %1").arg(i));
        PointerButtons[k] = b;
    }
    SB_Anf = PointerButtons[0];
    SB_End = PointerButtons[1];
    SB_Akt = PointerButtons[2];
    SB_Hilf1 = PointerButtons[3];
    SB_Hilf2 = PointerButtons[4];
    SB_Hilf3 = PointerButtons[5];

    struct TKindButton {
        const char* Name;
        int X;
        const char* Hint;
    };
    static constexpr std::array<TKindButton, 5> Kinds = {{
        {"SB_Baum", 290, "Datenstruktur Baum"},
        {"SB_Liste", 313, "Datenstruktur Liste"},
        {"SB_Queue", 336, "Datenstruktur Schlange"},
        {"SB_Stack", 359, "Datenstruktur Stapel"},
        {"SB_NoTyp", 382, "Datenstruktur Liste allgemein"},
    }};
    KindGroup = new QButtonGroup(this);
    KindGroup->setExclusive(true);
    for (int k = skTree; k <= skGeneralList; ++k) {
        const TKindButton& d = Kinds[static_cast<std::size_t>(k - 1)];
        QToolButton* b = MakeButton(d.Name, d.X, QString::fromUtf8(d.Hint), StructureKindIcon(k));
        b->setCheckable(true);
        KindGroup->addButton(b, k);
        KindButtons[static_cast<std::size_t>(k - 1)] = b;
    }
    // Qt keeps the group's one tab stop at the button focused last; clicks and the menu never
    // focus these buttons, so the stop is handed back to the kind in force.
    connect(KindGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            KindTabStopToChecked();
    });
    for (QToolButton* b : KindButtons)
        b->installEventFilter(this);
    SB_Baum = KindButtons[0];
    SB_Liste = KindButtons[1];
    SB_Queue = KindButtons[2];
    SB_Stack = KindButtons[3];
    SB_NoTyp = KindButtons[4];

    Mark = new TFocusMark(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* to) { FocusMoved(to); });

    if (parent != nullptr) {
        parent->installEventFilter(this);
        FollowParentWidth();
    }
}

TStructureKind TToolbar::DownKind() const {
    const int id = KindGroup->checkedId();
    return IsKnownKind(static_cast<TStructureKind>(id)) ? static_cast<TStructureKind>(id) : 0;
}

QToolButton* TToolbar::MakeButton(const char* name, int x, const QString& hint, const QIcon& icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    // Reached with Tab, never taken by a click: keys after a click stay where they were.
    b->setFocusPolicy(Qt::TabFocus);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setIcon(icon);
    b->setIconSize(QSize(IconSize, IconSize));
    // Positions count from the inside of the border.
    b->setGeometry(frameWidth() + x, frameWidth(), ButtonSize, ButtonSize);
    return b;
}

void TToolbar::FollowParentWidth() {
    setGeometry(0, 0, parentWidget()->width(), ToolbarHeight);
}

void TToolbar::KindTabStopToChecked() {
    QAbstractButton* checked = KindGroup->checkedButton();
    if (checked == nullptr || checked->isHidden())
        return;
    for (QToolButton* b : KindButtons)
        b->setFocusPolicy(b == checked ? Qt::TabFocus : Qt::NoFocus);
}

bool TToolbar::KindArrowKey(QToolButton* from, int key) {
    int step = 0;
    if (key == Qt::Key_Left || key == Qt::Key_Up)
        step = -1;
    else if (key == Qt::Key_Right || key == Qt::Key_Down)
        step = 1;
    else
        return false;
    const auto at = std::find(KindButtons.begin(), KindButtons.end(), from);
    for (auto k = at - KindButtons.begin() + step; k >= 0 && k < std::ssize(KindButtons);
         k += step) {
        QToolButton* b = KindButtons[static_cast<std::size_t>(k)];
        if (!b->isHidden() && b->isEnabled()) {
            b->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    return true;
}

bool TToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        FollowParentWidth();
    auto* kind = qobject_cast<QToolButton*>(watched);
    if (kind != nullptr && kind->group() == KindGroup) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
            KindArrowKey(kind, static_cast<QKeyEvent*>(event)->key()))
            return true;
        if (event->type() == QEvent::FocusOut)
            KindTabStopToChecked();
    }
    return QFrame::eventFilter(watched, event);
}
