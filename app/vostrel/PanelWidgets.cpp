#include "PanelWidgets.h"

#include "SingleLine.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <QFocusEvent>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

QColor ToQColor(TRgb rgb, const QWidget* w) {
    return ToQColor(rgb, w->palette());
}

namespace {

int CircleRenders = 0;

// The circle drawn smooth at its full size.
QImage RenderCircle(int size, QColor fill, QColor outline, int outlineWidth) {
    ++CircleRenders;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    PaintCircle(p, QRectF(0, 0, size, size), fill, outline, outlineWidth);
    return img;
}

} // namespace

int TCircleWidget::Renders() {
    return CircleRenders;
}

const TCircleWidget::TLook& TCircleWidget::LookFor(int size, QColor fill, QColor outline,
                                                   int outlineWidth) {
    // A handful of looks in all: the six pointer colours and black, as heads and as dots.
    static QHash<QString, TLook> looks;
    const QString key = QStringLiteral("%1/%2/%3/%4")
                            .arg(size)
                            .arg(fill.rgba())
                            .arg(outline.rgba())
                            .arg(outlineWidth);
    auto found = looks.find(key);
    if (found == looks.end()) {
        TLook look;
        look.Picture = RenderCircle(size, fill, outline, outlineWidth);
        // Pixels the smooth edge barely touches stay out, so the corners remain the background's.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (qAlpha(look.Picture.pixel(x, y)) >= 48)
                    look.Area += QRect(x, y, 1, 1);
                else
                    look.Picture.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        found = looks.insert(key, look);
    }
    return *found;
}

TCircleWidget::TCircleWidget(int size, QColor fill, QColor outline, int outlineWidth,
                             QWidget* parent)
    : QWidget(parent), Look(&LookFor(size, fill, outline, outlineWidth)) {
    setFixedSize(size, size);
    setMask(Look->Area);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TCircleWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintAt(p, QPoint(0, 0));
}

void TCircleWidget::PaintAt(QPainter& p, QPoint at) const {
    // What lies outside the click area is transparent in the picture: the same pixels as the
    // widget clipped to its mask, without a clip.
    p.drawImage(at, Look->Picture);
}

THeadWidget::THeadWidget(int size, QColor fill, QColor outline, int outlineWidth, QWidget* parent)
    : TCircleWidget(size, fill, outline, outlineWidth, parent) {
    setUpdatesEnabled(false);
}

TRaisedPanel::TRaisedPanel(int width, int height, QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
    setFixedSize(width, height);
    setMouseTracking(true);
    SetFace(palette().color(QPalette::Button));
}

void TRaisedPanel::SetFace(QColor colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

void TRaisedPanel::PaintFace(QPainter& p) {
    p.fillRect(rect(), palette().brush(QPalette::Window));
}

void TRaisedPanel::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void TRaisedPanel::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

void TRaisedPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintFace(p);
    if (hasFocus()) {
        p.setPen(QPen(QColor(Qt::black), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
    if (const QWidget* focus = focusWidget(); focus != nullptr && focus->parentWidget() == this &&
                                              focus->hasFocus() &&
                                              dynamic_cast<const TDotWidget*>(focus) != nullptr) {
        p.setPen(QPen(QColor(Qt::black), 1, Qt::DotLine));
        p.drawEllipse(focus->geometry().adjusted(-2, -2, 1, 1));
    }
    PaintRaisedEdge(p, width(), height());
}

namespace {

QLabel* PassiveLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

void UseSmallFont(QWidget* w) {
    w->setFont(SuccessorLabelFont(w->font()));
}

QPushButton* SmallButton(const QString& caption, const QRect& r, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(r);
    b->setFixedSize(r.size());
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TPointerPanel::TPointerPanel(int i, QWidget* parent)
    : TRaisedPanel(PointerPanelWidth, PointerPanelHeight, parent) {
    const QColor colour = ToQColor(PointerColour(i), this);
    Name = PassiveLabel(this);
    Name->setGeometry(PointerNameRect);
    Dot = new TDotWidget(DotSize, colour, colour, 1, this);
    Dot->move(PointerDotX, PointerDotY);
    Plus = SmallButton(QStringLiteral("+"), PlusButtonRect, this);
    Minus = SmallButton(QStringLiteral("-"), MinusButtonRect, this);
}

TContentEdit::TContentEdit(QWidget* parent) : QLineEdit(parent) {
    KeepOnOneLine(*this);
    KeepReadable();
}

void TContentEdit::KeepReadable() {
    // Disabled, the field only refuses the keys: its content is still read on the panel.
    const QPalette readable = WithReadableDisabledText(palette());
    if (readable.color(QPalette::Disabled, QPalette::Text) !=
        palette().color(QPalette::Disabled, QPalette::Text))
        setPalette(readable);
}

void TContentEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // The style's palette arrives when the field is polished, the canvas's through its parents.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        KeepReadable();
}

int TContentEdit::TextRoom() const {
    // As the field lays out its line: the contents rectangle without the text margins and the
    // field's own two pixels at either side; the cursor takes one more.
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QMargins m = textMargins();
    return r.width() - m.left() - m.right() - 2 * 2 - 1;
}

void TContentEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup (the field's own context menu) leaves the learner in the middle of the text.
    if (event->reason() != Qt::PopupFocusReason)
        setCursorPosition(0);
}

const QStringList& WidestContents() {
    static const QStringList texts = {QStringLiteral("Mittelwert"), QStringLiteral("abcdefghij"),
                                      QStringLiteral("Wohnzimmer"), QStringLiteral("Zimmermann"),
                                      QStringLiteral("Schwimmbad"), QStringLiteral("Maßnahmen"),
                                      QStringLiteral("Wurzelwert"), QStringLiteral("Würmchen10"),
                                      QStringLiteral("0123456789"), QStringLiteral("-123456789")};
    return texts;
}

namespace {

QFont FindContentFieldFont(QFont f, int room) {
    f.setFamilies({QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                   QStringLiteral("Nimbus Sans Narrow"), f.family()});
    const auto fits = [&] {
        const QFontMetricsF fm(f);
        qreal widest = 0;
        for (const QString& t : WidestContents())
            widest = std::max(widest, fm.horizontalAdvance(t));
        return widest + 1 <= room; // the cursor after the last character
    };
    // Height matters more to legibility than width: the letters are narrowed before the face
    // gets smaller, down to two thirds of their width.
    for (int px = 10; px >= 8; --px) {
        f.setPixelSize(px);
        for (int stretch = 100; stretch >= 65; stretch -= 5) {
            f.setStretch(stretch);
            if (fits())
                return f;
        }
    }
    return f;
}

} // namespace

QFont ContentFieldFont(const TContentEdit& field) {
    // Every content field has the same face and room: the search, which measures each candidate
    // face and size, runs once for all of them.
    static QHash<QString, QFont> found;
    const int room = field.TextRoom();
    const QString key = field.font().key() + QLatin1Char('/') + QString::number(room);
    if (const auto known = found.constFind(key); known != found.constEnd())
        return *known;
    const QFont f = FindContentFieldFont(field.font(), room);
    found.insert(key, f);
    return f;
}

TComponentPanel::TComponentPanel(int j, QWidget* parent)
    : TRaisedPanel(ComponentPanelWidth, ComponentPanelHeight, parent) {
    Q_UNUSED(j);
    Edit = new TContentEdit(this);
    Edit->setGeometry(ContentFieldRect);
    Edit->setMaxLength(static_cast<int>(TextLength));
    Edit->setTextMargins(0, 0, 0, 0);
    Edit->setFont(ContentFieldFont(*Edit));
    // Right-aligned so that its text ends at x = 67, like the dot beneath it.
    Label1 = PassiveLabel(this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label2 = PassiveLabel(this);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    UseSmallFont(Label1);
    UseSmallFont(Label2);
    SetSuccessorLabels(QString(), QString(), true);
    Dot1 = new TDotWidget(DotSize, Qt::black, Qt::black, 1, this);
    Dot1->move(Successor1DotX, SuccessorDotY);
    Dot2 = new TDotWidget(DotSize, Qt::black, Qt::black, 1, this);
    Dot2->move(Successor2DotX, SuccessorDotY);
}

void TComponentPanel::SetSuccessorLabels(const QString& name1, const QString& name2, bool both) {
    const TSuccessorLabels layout = LayoutSuccessorLabels(Label1->font(), name1, name2, both);
    Labels = layout;
    Label1->setFont(layout.Font);
    Label2->setFont(layout.Font);
    const auto place = [](QLabel* l, const QString& name, const QRect& r, const QString& shown) {
        l->setGeometry(r);
        l->setText(shown);
        l->setToolTip(shown == name ? QString() : name);
        l->setAccessibleName(name);
    };
    place(Label1, name1, layout.Rect1, layout.Text1);
    place(Label2, name2, layout.Rect2, layout.Text2);
    // A tooltip needs the mouse, which passive labels let through to the panel.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents, Label1->toolTip().isEmpty());
    Label2->setAttribute(Qt::WA_TransparentForMouseEvents, Label2->toolTip().isEmpty());
    if (IsLost)
        update(); // the hatch leaves the names out
}

void TComponentPanel::SetLost(bool lost) {
    if (lost == IsLost)
        return;
    IsLost = lost;
    update();
}

void TComponentPanel::PaintFace(QPainter& p) {
    TRaisedPanel::PaintFace(p);
    if (IsLost) {
        p.save();
        p.setClipRegion(LostHatchArea(Labels, !Label1->isHidden(), !Label2->isHidden()),
                        Qt::IntersectClip);
        PaintLostHatch(p, width(), height());
        p.restore();
    }
}

namespace {

// Draws the memory table's cells: headings raised like the panels, every text whole. A text wider
// than its cell (the blot of lost memory, a long content) is squeezed to the cell's width.
class TMemoryCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        PaintMemoryCell(*p, option.rect, index.data(Qt::DisplayRole).toString(), index.row(),
                        index.column(), option.state.testFlag(QStyle::State_Selected),
                        option.palette, option.font, GridLineColour(option));
        // The cell the arrow keys are on, while the table has the keyboard: a black frame with
        // a white one inside shows on every cell colour.
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            p->save();
            p->setPen(QPen(Qt::black, 1));
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
            p->setPen(QPen(Qt::white, 1));
            p->drawRect(option.rect.adjusted(1, 1, -2, -2));
            p->restore();
        }
    }

private:
    static QColor GridLineColour(const QStyleOptionViewItem& option) {
        const QWidget* w = option.widget;
        return QColor::fromRgba(
            static_cast<QRgb>(w->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, w)));
    }
};

// The table is one stop of the Tab chain: Tab and Ctrl+Tab (with Shift, backwards) go on to the
// next control, the arrow keys move between the cells, Escape leads back to the memory panel.
class TMemoryGrid : public QTableWidget {
public:
    TMemoryGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {
        setTabKeyNavigation(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
        if (event->key() == Qt::Key_Escape && parentWidget() != nullptr) {
            parentWidget()->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
            const bool back =
                event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
            focusNextPrevChild(!back);
            return;
        }
        QTableWidget::keyPressEvent(event);
    }
};

} // namespace

TMemoryPanel::TMemoryPanel(QWidget* parent)
    : TRaisedPanel(MemoryPanelWidth, MemoryPanelHeight, parent) {
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    // A narrow face where there is one, so that the cells need little squeezing.
    const QFont gridFont = MemoryGridFont(f);
    Caption = PassiveLabel(this);
    Caption->setText(QStringLiteral("Speicher:"));
    Caption->move(MemoryCaptionX, MemoryCaptionY);
    Caption->adjustSize();

    Grid = new TMemoryGrid(MemoryRows, MemoryColumns, this);
    Grid->setGeometry(MemoryGridX, MemoryGridY, MemoryGridWidth, MemoryGridHeight);
    Grid->setFrameShape(QFrame::NoFrame);
    Grid->setFont(gridFont);
    Grid->setItemDelegate(new TMemoryCellDelegate(Grid));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setMinimumSectionSize(1);
    Grid->verticalHeader()->setMinimumSectionSize(1);
    Grid->verticalHeader()->setDefaultSectionSize(MemoryRowPitch);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < MemoryColumns; ++c)
        Grid->setColumnWidth(c, MemoryColumnWidths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < MemoryRows; ++r)
        Grid->setRowHeight(r, MemoryRowPitch);
    // The headings' row also holds the outer line above them.
    Grid->setRowHeight(0, MemoryGridHeight - (MemoryRows - 1) * MemoryRowPitch);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setShowGrid(true);
    Grid->setWordWrap(false);
    Grid->setTextElideMode(Qt::ElideNone);
    Grid->setAccessibleName(QStringLiteral("Speichertabelle"));
    // The headers stay hidden (row 0 shows the headings), but a screen reader takes the column
    // and row names from them.
    Grid->setHorizontalHeaderLabels({QStringLiteral("Adr."), QStringLiteral("Use"),
                                     QStringLiteral("Inhalt"), QStringLiteral("L | R")});
    QStringList rows{QStringLiteral("Überschrift")};
    for (int r = 1; r < MemoryRows; ++r)
        rows << QStringLiteral("Komponente %1").arg(r);
    Grid->setVerticalHeaderLabels(rows);

    for (int r = 0; r < MemoryRows; ++r) {
        for (int c = 0; c < MemoryColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(r == 0 || c == 0 ? Qt::ItemIsEnabled
                                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            Grid->setItem(r, c, item);
        }
    }
}

namespace {

QRect ArrowBox(const TArrowView& a) {
    return ToQRect(LineBox(a));
}

} // namespace

bool Meets(const QRegion& region, const QRect& r) {
    if (!region.boundingRect().intersects(r))
        return false;
    const QRect* first = region.begin();
    const QRect* last = region.end();
    first = std::lower_bound(first, last, r.top(),
                             [](const QRect& band, int top) { return band.bottom() < top; });
    for (; first != last && first->top() <= r.bottom(); ++first)
        if (first->intersects(r))
            return true;
    return false;
}

// Whether line a may paint a pixel of the region: its box meets it, and so does the box of one of
// its pieces, each some 32 pixels along the line. A short line crossing a long band is drawn; one
// whose box merely overlaps the band is not.
namespace {

bool LineMeets(const QRegion& region, const TArrowView& a) {
    if (!Meets(region, ArrowBox(a)))
        return false;
    const int dx = a.X2 - a.X1;
    const int dy = a.Y2 - a.Y1;
    const int n = std::max(std::abs(dx), std::abs(dy)) / 32;
    if (n <= 1)
        return true;
    const int pad = a.Width / 2 + 2;
    for (int k = 0; k < n; ++k) {
        // Neighbouring pieces share their integer end points.
        const QPoint from(a.X1 + dx * k / n, a.Y1 + dy * k / n);
        const QPoint to(a.X1 + dx * (k + 1) / n, a.Y1 + dy * (k + 1) / n);
        if (Meets(region, QRect(from, to).normalized().adjusted(-pad, -pad, pad, pad)))
            return true;
    }
    return false;
}

// With more lines changed at once (a new arrangement, a structure moved) their boxes are repainted:
// bands would save little there. A drag step of one head changes one line, or two.
constexpr int MaxBandLines = 4;

} // namespace

TArrowLayer::TArrowLayer(const QWidget* canvas) : Canvas(canvas) {}

QRect TArrowLayer::MarkBounds(const TMarkView& m) const {
    // The same bounds as the picture's; the size of each text is measured once.
    if (!(MarkFont == Canvas->font())) {
        MarkFont = Canvas->font();
        MarkSizes.clear();
    }
    for (const auto& [text, size] : MarkSizes)
        if (text == m.Text)
            return QRect(QPoint(m.X, m.Y), size);
    const QSize size = ::MarkBounds(TMarkView{true, 0, 0, m.Text}, MarkFont).size();
    MarkSizes.emplace_back(m.Text, size);
    return QRect(QPoint(m.X, m.Y), size);
}

void TArrowLayer::SetArrows(const std::array<TArrowView, HeadCount>& arrows,
                            const std::array<TMarkView, HeadCount>& marks, TRepaintArea& area) {
    // Only along the lines and around the marks that changed.
    int changed = 0;
    for (std::size_t k = 0; k < arrows.size(); ++k)
        changed += arrows[k] == Arrows[k] ? 0 : 1;
    const bool band = changed <= MaxBandLines;
    const auto add = [&](const TArrowView& a) {
        if (!a.Visible)
            return;
        if (band)
            area.AddLine(a);
        else
            area.AddRect(LineBox(a));
    };
    for (std::size_t k = 0; k < arrows.size(); ++k) {
        if (arrows[k] == Arrows[k])
            continue;
        add(Arrows[k]);
        add(arrows[k]);
    }
    for (std::size_t k = 0; k < marks.size(); ++k) {
        if (marks[k] == Marks[k])
            continue;
        if (Marks[k].Visible)
            area.AddRect(ToPixelRect(MarkBounds(Marks[k])));
        if (marks[k].Visible)
            area.AddRect(ToPixelRect(MarkBounds(marks[k])));
    }
    Arrows = arrows;
    Marks = marks;
}

QRegion ToRegion(const std::vector<TPixelRect>& rects) {
    std::vector<QRect> q;
    q.reserve(rects.size());
    for (const TPixelRect& r : rects)
        q.push_back(ToQRect(r));
    QRegion region;
    if (!q.empty())
        region.setRects(q.data(), static_cast<int>(q.size()));
    return region;
}

QRect ToQRect(const TPixelRect& r) {
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
}

TPixelRect ToPixelRect(const QRect& r) {
    return {r.left(), r.top(), r.right(), r.bottom()};
}

void TArrowLayer::Paint(QPainter& p, const QRegion& region) const {
    // Only what meets the region is drawn; the painter clips to it anyway.
    PaintArrows(
        p, Arrows, Marks, Canvas->font(), Canvas->palette().brush(QPalette::Window),
        [&](const TArrowView& a) { return LineMeets(region, a); },
        [&](const TMarkView& m) { return Meets(region, MarkBounds(m)); });
}

void TArrowLayer::PaintLines(QPainter& p, const QRegion& region,
                             const std::array<bool, HeadCount>& picked) const {
    std::array<TArrowView, HeadCount> lines = Arrows;
    for (std::size_t k = 0; k < lines.size(); ++k)
        lines[k].Visible = lines[k].Visible && picked[k];
    PaintArrows(p, lines, {}, Canvas->font(), Canvas->palette().brush(QPalette::Window),
                [&](const TArrowView& a) { return LineMeets(region, a); });
}

void TArrowLayer::PaintMarks(QPainter& p, const QRegion& region) const {
    PaintArrows(p, {}, Marks, Canvas->font(), Canvas->palette().brush(QPalette::Window), {},
                [&](const TMarkView& m) { return Meets(region, MarkBounds(m)); });
}

void TArrowLayer::PaintLinesExcept(QPainter& p, const std::array<bool, HeadCount>& left) const {
    std::array<TArrowView, HeadCount> lines = Arrows;
    for (std::size_t k = 0; k < lines.size(); ++k)
        lines[k].Visible = lines[k].Visible && !left[k];
    PaintArrows(p, lines, {}, Canvas->font(), Canvas->palette().brush(QPalette::Window));
}

namespace {

QRect RingBounds(QRect head) {
    return head.isEmpty() ? QRect() : head.adjusted(-4, -4, 4, 4);
}

QRect PanelRingBounds(QRect panel) {
    return panel.adjusted(-2, -2, 2, 2);
}

// See-through, and hidden while it shows nothing: showing, hiding or moving a see-through widget
// repaints the canvas beneath all of it.
void MakeCue(QWidget* w) {
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setAttribute(Qt::WA_NoSystemBackground);
    w->hide();
}

} // namespace

// The ring around one head, the hover or the focus cue, as large as the ring: moving it repaints
// where it was and where it is, however far the step's outlines lie.
class TRingCue : public QWidget {
public:
    TRingCue(QWidget* canvas, bool focus) : QWidget(canvas), Focus(focus) { MakeCue(this); }

    void SetHead(QRect head) {
        Head = head;
        if (head.isEmpty()) {
            hide();
            return;
        }
        const QRect area = RingBounds(head);
        if (area != geometry())
            setGeometry(area);
        else
            update();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.translate(-pos()); // the head is the canvas's coordinates
        p.setBrush(Qt::NoBrush);
        if (Focus) {
            p.setPen(QPen(QColor(Qt::black), 1, Qt::DotLine));
            p.drawRect(Head.adjusted(-3, -3, 2, 2));
        } else {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(TCueLayer::HoverColour(), 2));
            p.drawEllipse(QRectF(Head).adjusted(-2.5, -2.5, 2.5, 2.5));
        }
    }

private:
    bool Focus;
    QRect Head;
};

TCueLayer::TCueLayer(QWidget* parent)
    : QWidget(parent), HoverRing(new TRingCue(parent, false)),
      FocusRing(new TRingCue(parent, true)) {
    MakeCue(this);
}

bool TCueLayer::IsCue(const QObject* w) const {
    return w == this || w == HoverRing || w == FocusRing;
}

void TCueLayer::SetHoverHead(QRect head) {
    if (head == Hover)
        return;
    Hover = head;
    HoverRing->SetHead(head);
}

void TCueLayer::SetFocusHead(QRect head) {
    if (head == Focus)
        return;
    Focus = head;
    FocusRing->SetHead(head);
}

void TCueLayer::SetStepOutlines(const QList<QRect>& panels, const QList<QRect>& heads) {
    if (panels == Panels && heads == Heads)
        return;
    QRegion dirty;
    for (const QRect& r : Panels)
        dirty += PanelRingBounds(r);
    for (const QRect& r : Heads)
        dirty += RingBounds(r);
    Panels = panels;
    Heads = heads;
    for (const QRect& r : Panels)
        dirty += PanelRingBounds(r);
    for (const QRect& r : Heads)
        dirty += RingBounds(r);
    Show(dirty);
}

void TCueLayer::Show(const QRegion& dirty) {
    // The layer covers the outlines only: as large as the canvas, it would repaint the whole
    // canvas whenever the first outline comes or the last one goes.
    QRect area;
    for (const QRect& r : Panels)
        area |= PanelRingBounds(r);
    for (const QRect& r : Heads)
        area |= RingBounds(r);
    if (area.isEmpty()) {
        hide();
        return;
    }
    if (area != geometry())
        setGeometry(area); // repaints where it was and where it is
    else if (isVisible())
        update(dirty.translated(-area.topLeft()));
    show();
}

void TCueLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.translate(-pos()); // the outlines are the canvas's coordinates
    p.setBrush(Qt::NoBrush);
    // The step outline fills the 2-pixel gap around a panel exactly, so it never covers a head.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen step(StepColour(), 2);
    step.setJoinStyle(Qt::MiterJoin);
    p.setPen(step);
    for (const QRect& r : Panels)
        p.drawRect(QRectF(r).adjusted(-1, -1, 1, 1));
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const QRect& r : Heads)
        p.drawEllipse(QRectF(r).adjusted(-2, -2, 2, 2));
}

TMoveFrameWidget::TMoveFrameWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setUpdatesEnabled(false);
}

void PaintMoveFrame(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
    p.restore();
}

QRegion MoveFrameOutline(const QRect& r) {
    if (r.isEmpty())
        return {};
    return QRegion(r).subtracted(r.adjusted(1, 1, -1, -1));
}
