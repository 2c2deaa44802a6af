#include "Toolbar.h"

#include "IconPixels.h"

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

constexpr int IconSize = 16;

QColor Rgb(TRgb c) {
    return QColor::fromRgb(static_cast<QRgb>(c));
}

// Draws a picture in a 16 x 16 grid, at the density of the sharpest screen only: a second
// density nobody sees costs the start time and memory.
QIcon DrawnIcon(const std::function<void(QPainter&)>& draw) {
    const int scale = qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
    QPixmap pm(IconSize * scale, IconSize * scale);
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return QIcon(pm);
}

void ArrowHead(QPainter& p, QPointF tip, QPointF from) {
    const QLineF back(tip, from);
    QLineF a = back;
    a.setLength(3.5);
    a.setAngle(back.angle() + 30);
    QLineF b = back;
    b.setLength(3.5);
    b.setAngle(back.angle() - 30);
    QPainterPath path(tip);
    path.lineTo(a.p2());
    path.lineTo(b.p2());
    path.closeSubpath();
    p.fillPath(path, Qt::black);
}

void Link(QPainter& p, QPointF from, QPointF to) {
    p.setPen(QPen(Qt::black, 1.2));
    p.drawLine(from, to);
    ArrowHead(p, to, from);
}

void Cell(QPainter& p, QRectF r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xFF, 0xFF, 0xE0));
    p.drawRect(r);
}

void Node(QPainter& p, QPointF centre) {
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(QColor(0x00, 0x00, 0x80));
    p.drawEllipse(centre, 1.9, 1.9);
}

// A list element: content on the left, the successor field on the right.
void Element(QPainter& p, QRectF r) {
    Cell(p, r);
    p.drawLine(QPointF(r.right() - 2, r.top()), QPointF(r.right() - 2, r.bottom()));
}

void DrawTree(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(8, 2.5), QPointF(3.5, 8));
    p.drawLine(QPointF(8, 2.5), QPointF(12.5, 8));
    p.drawLine(QPointF(3.5, 8), QPointF(1.5, 13.5));
    p.drawLine(QPointF(3.5, 8), QPointF(6, 13.5));
    p.drawLine(QPointF(12.5, 8), QPointF(14.5, 13.5));
    for (const QPointF c : {QPointF(8, 2.5), QPointF(3.5, 8), QPointF(12.5, 8), QPointF(1.5, 13.5),
                            QPointF(6, 13.5), QPointF(14.5, 13.5)})
        Node(p, c);
}

void DrawList(QPainter& p) {
    Element(p, QRectF(0.5, 5.5, 6, 5));
    Element(p, QRectF(9.5, 5.5, 6, 5));
    Link(p, {5.5, 8}, {9.5, 8});
}

void DrawQueue(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(3, 3.5), QPointF(13, 3.5));
    p.drawLine(QPointF(3, 12.5), QPointF(13, 12.5));
    Cell(p, QRectF(3.5, 5.5, 4, 5));
    Cell(p, QRectF(8.5, 5.5, 4, 5));
    Link(p, {16, 8}, {12.5, 8}); // in at the back
    Link(p, {3.5, 8}, {0, 8});   // out at the front
}

void DrawStack(QPainter& p) {
    for (const double y : {6.5, 9.5, 12.5})
        Cell(p, QRectF(3.5, y, 9, 2.5));
    Link(p, {8, 0.5}, {8, 5.5});
}

void DrawGeneralList(QPainter& p) {
    Cell(p, QRectF(0.5, 1.5, 4, 4));
    Cell(p, QRectF(11.5, 1.5, 4, 4));
    Cell(p, QRectF(6, 10.5, 4, 4));
    Link(p, {4.5, 3.5}, {11.5, 3.5});
    Link(p, {12.5, 5.5}, {9.5, 10.5});
    Link(p, {6.5, 10.5}, {3, 5.5});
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
    const QColor colour = Rgb(PointerColour(i));
    return DrawnIcon([colour](QPainter& p) {
        // The colour dot of a pointer panel with its arrow.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(colour);
        p.drawEllipse(QRectF(0.5, 3.5, 8, 8));
        Link(p, {8.5, 7.5}, {15.5, 7.5});
    });
}

namespace {

void (*KindFigure(TStructureKind k))(QPainter&) {
    switch (k) {
    case skTree:
        return DrawTree;
    case skList:
        return DrawList;
    case skQueue:
        return DrawQueue;
    case skStack:
        return DrawStack;
    default:
        return DrawGeneralList;
    }
}

} // namespace

QIcon StructureKindIcon(TStructureKind k) {
    return DrawnIcon(KindFigure(k));
}

QPixmap StructureKindPicture(TStructureKind k, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / double(IconSize), size / double(IconSize));
    KindFigure(k)(p);
    return pm;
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
