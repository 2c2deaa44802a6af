#include "Canvas.h"

#include "PanelWidgets.h"
#include "PredictionLayer.h"
#include "view/Describe.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTransform>

#include <bit>
#include <cmath>
#include <cstring>

namespace {

QString PointerTitle(int i, const TModelText& name) {
    if (name.Empty())
        return QStringLiteral("Zeiger %1").arg(i);
    return ModelToQString(name.View());
}

QString FieldTitle(int field, const TModelText& label) {
    if (label.Empty())
        return QStringLiteral("Nachfolger %1").arg(field);
    return ModelToQString(label.View());
}

// Heads and dots are buttons to a screen reader: pressing one is what Enter on it does.
class TPressableAccessible : public QAccessibleWidget {
public:
    explicit TPressableAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name != pressAction())
            return;
        QApplication::postEvent(widget(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    }
};

QAccessibleInterface* PressableFactory(const QString&, QObject* object) {
    if (dynamic_cast<THeadWidget*>(object) != nullptr ||
        dynamic_cast<TDotWidget*>(object) != nullptr)
        return new TPressableAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

bool IsPress(const QEvent* e) {
    return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
}

// A drag moves a head and its line, or a few lines at once.
constexpr int MostMovingLines = 4;

bool Within(const std::array<bool, HeadCount>& part, const std::array<bool, HeadCount>& whole) {
    for (std::size_t k = 0; k < part.size(); ++k)
        if (part[k] && !whole[k])
            return false;
    return true;
}

} // namespace

// While a head is dragged, the lines its steps leave as they are, as one bit per pixel: all lines
// are black, aliased and opaque, so a repaint sets their pixels directly, rather than having the
// toolkit draw each long line that crosses the band anew. The background too is filled directly:
// the toolkit hands a band of a thousand rows to its threads.
struct TStillLines {
    std::array<bool, HeadCount> MovingArrows{};
    bool Made = false;
    int Words = 0; // 64-bit words a row
    std::vector<std::uint64_t> Lines;
    quint32 Background = 0; // the background's pixel in the image painted on
};

TCanvas::TCanvas(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Zeigermodell"));
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&PressableFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // The canvas fills its background itself, in one go with what it draws on it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The canvas holds the focus while no content field is chosen, so that keys typed after a
    // dialog never land in a field the learner did not click.
    setFocusPolicy(Qt::ClickFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);

    // Stacking order is the drawing order: heads (made with the panels), move frame, arrows,
    // then the panels.
    Frame = new TMoveFrameWidget(this);
    Frame->setAccessibleName(QStringLiteral("Verschieberahmen"));
    Frame->hide();
    Arrows = std::make_unique<TArrowLayer>(this);
    CueLayer = new TCueLayer(this);
    Prediction = new TPredictionLayer(this);
    Prediction->setGeometry(rect());
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* from, QWidget* to) { FocusMoved(from, to); });
}

void TCanvas::MakePanels() {
    if (PanelsMade)
        return;
    PanelsMade = true;
    // The heads go beneath the move frame, each in turn just beneath it.
    for (int h = 0; h < HeadCount; ++h) {
        const bool pointer = IsPointerHead(h);
        const QColor fill =
            pointer ? ToQColor(PointerColour(HeadPointerNo(h)), this) : QColor(Qt::black);
        Heads[static_cast<std::size_t>(h)] =
            new THeadWidget(HeadSize, fill, Qt::black, pointer ? 2 : 1, this);
        Heads[static_cast<std::size_t>(h)]->hide();
        Heads[static_cast<std::size_t>(h)]->stackUnder(Frame);
        Watch(Heads[static_cast<std::size_t>(h)],
              pointer
                  ? TCanvasItem{TCanvasItemKind::PointerHead, HeadPointerNo(h), 0}
                  : TCanvasItem{TCanvasItemKind::SuccessorHead, HeadComponentNo(h), HeadField(h)});
        Heads[static_cast<std::size_t>(h)]->setObjectName(
            IsPointerHead(h) ? QStringLiteral("S_Z%1").arg(HeadPointerNo(h))
                             : QStringLiteral("S_K%1%2").arg(HeadComponentNo(h)).arg(HeadField(h)));
        // The keyboard reaches every head with Tab; clicks leave the focus to the canvas.
        Heads[static_cast<std::size_t>(h)]->setFocusPolicy(Qt::TabFocus);
        // What the keys do, for a screen reader to tell along with the element.
        Heads[static_cast<std::size_t>(h)]->setAccessibleDescription(
            QStringLiteral("Eingabetaste: Ziel wählen"));
    }
    // The panels go where they stood when the canvas made them at once: above the heads, the
    // frame and the layers, beneath what others have put on the canvas since (the toolbar).
    QWidget* above = nullptr;
    const QObjectList& kids = children();
    for (auto it = kids.begin() + kids.indexOf(Prediction) + 1; it != kids.end() && !above; ++it)
        above = qobject_cast<QWidget*>(*it);
    const auto stack = [above](QWidget* w) {
        if (above != nullptr)
            w->stackUnder(above);
    };

    for (int j = 1; j <= ComponentCount; ++j) {
        auto* p = new TComponentPanel(j, this);
        Components[static_cast<std::size_t>(j - 1)] = p;
        p->setObjectName(QStringLiteral("P_K%1").arg(j));
        p->Edit->setObjectName(QStringLiteral("Edit%1").arg(j));
        p->setAccessibleName(QStringLiteral("Komponente %1").arg(j));
        p->Edit->setAccessibleName(QStringLiteral("Inhalt von Komponente %1").arg(j));
        p->hide();
        stack(p);
        Watch(p, {TCanvasItemKind::ComponentPanel, j, 0});
        for (int f = 1; f <= 2; ++f) {
            TDotWidget* dot = f == 1 ? p->Dot1 : p->Dot2;
            Dots.insert(dot, {TCanvasItemKind::ComponentPanel, j, f});
            dot->installEventFilter(this);
        }
        connect(p->Edit, &QLineEdit::textEdited, this,
                [this, j](const QString& text) { emit ContentEdited(j, QStringToModel(text)); });
    }
    for (int i = 1; i <= PointerCount; ++i) {
        auto* p = new TPointerPanel(i, this);
        Pointers[static_cast<std::size_t>(i - 1)] = p;
        p->setObjectName(QStringLiteral("P_Z%1").arg(i));
        p->hide();
        stack(p);
        Watch(p, {TCanvasItemKind::PointerPanel, i, 0});
        Dots.insert(p->Dot, {TCanvasItemKind::PointerPanel, i, 0});
        p->Dot->installEventFilter(this);
        connect(p->Plus, &QPushButton::clicked, this, [this, i] {
            emit PlusClicked(i);
            FocusPointerTarget(i);
        });
        connect(p->Minus, &QPushButton::clicked, this, [this, i] { emit MinusClicked(i); });
    }
    Memory = new TMemoryPanel(this);
    Memory->setObjectName(QStringLiteral("P_Speicher"));
    Memory->Grid->setObjectName(QStringLiteral("SG_Speicher"));
    Memory->setAccessibleName(QStringLiteral("Speicher"));
    Memory->hide();
    stack(Memory);
    Watch(Memory, {TCanvasItemKind::MemoryPanel, 0, 0});

    // The keyboard reaches every panel and control with Tab; clicks leave the focus to the
    // canvas as before.
    for (TPointerPanel* p : Pointers) {
        p->setFocusPolicy(Qt::TabFocus);
        p->Dot->setFocusPolicy(Qt::TabFocus);
    }
    for (TComponentPanel* p : Components) {
        p->setFocusPolicy(Qt::TabFocus);
        p->Dot1->setFocusPolicy(Qt::TabFocus);
        p->Dot2->setFocusPolicy(Qt::TabFocus);
    }
    Memory->setFocusPolicy(Qt::TabFocus);
    Memory->Grid->setFocusPolicy(Qt::TabFocus);
    SetTabChain();
    for (TPointerPanel* p : Pointers)
        p->setAccessibleDescription(
            QStringLiteral("Pfeiltasten: verschieben, mit Strg samt Struktur; "
                           "+: neue Komponente; -: Komponente freigeben; Menütaste: Operationen"));
    for (TComponentPanel* p : Components)
        p->setAccessibleDescription(QStringLiteral(
            "Pfeiltasten: verschieben, mit Strg samt Struktur; Eingabetaste: Inhalt bearbeiten"));

    // The heads and panels show what has been applied so far (none of them visible), with the
    // texts that depend on nothing shown.
    std::vector<QRect> unseen;
    ApplyHeads(Shown, true, unseen);
    for (int i = 1; i <= PointerCount; ++i)
        ApplyPointer(i, Shown.Pointer(i), true);
    for (int j = 1; j <= ComponentCount; ++j)
        ApplyComponent(j, Shown.Component(j), true);
    ApplyMemory(Shown, true);
    if (!Fresh)
        ApplySentences(Shown, true);
    emit PanelsAdded();
}

TCanvas& TCanvas::WithPanels() const {
    // Only the accessors are const; the canvas itself is never a const object.
    auto& self = const_cast<TCanvas&>(*this);
    self.MakePanels();
    return self;
}

bool TCanvas::NeedsPanels(const TScreen& s) {
    if (s.MemoryPanel.Visible)
        return true;
    for (int i = 1; i <= PointerCount; ++i)
        if (s.Pointer(i).Visible)
            return true;
    for (int j = 1; j <= ComponentCount; ++j)
        if (s.Component(j).Visible)
            return true;
    for (int h = 0; h < HeadCount; ++h)
        if (s.Head(h).Visible)
            return true;
    return false;
}

TCanvas::~TCanvas() {
    // The children go after this body; the focus they hand on must not reach a canvas that is
    // no longer one.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TCanvas::Watch(QWidget* w, const TCanvasItem& item) {
    Items.insert(w, item);
    w->installEventFilter(this);
}

void TCanvas::SetShown(QWidget* w, bool shown) {
    if (w == Collapsed) {
        if (!shown)
            return;
        w->setFixedSize(CollapsedSize);
        Collapsed = nullptr;
    }
    if (!shown && w == PressedWidget && !w->isHidden()) {
        Collapsed = w;
        CollapsedSize = w->size();
        w->setMinimumSize(0, 0);
        w->resize(0, 0);
        return;
    }
    w->setVisible(shown);
}

void TCanvas::EndPress() {
    PressedWidget = nullptr;
    if (Collapsed != nullptr) {
        QWidget* w = Collapsed;
        Collapsed = nullptr;
        w->hide();
        w->setFixedSize(CollapsedSize);
    }
}

// --- Apply ---------------------------------------------------------------------------------

void TCanvas::Apply(const TScreen& s) {
    const bool force = Fresh;
    if (!PanelsMade && NeedsPanels(s))
        MakePanels();
    if (PanelsMade) {
        for (int i = 1; i <= PointerCount; ++i)
            ApplyPointer(i, s.Pointer(i), force);
        for (int j = 1; j <= ComponentCount; ++j)
            ApplyComponent(j, s.Component(j), force);
    }
    // What the canvas itself must draw anew: heads and the frame where they were and are, the
    // bands of the lines that changed.
    Repaint.Reset({0, 0, width() - 1, height() - 1});
    std::vector<QRect> dirty;
    if (PanelsMade)
        ApplyHeads(s, force, dirty);
    if (force || s.Arrows != Shown.Arrows || s.Marks != Shown.Marks) {
        Arrows->SetArrows(s.Arrows, s.Marks, Repaint);
        ++ArrowUpdateCount;
    }
    if (PanelsMade) {
        ApplyMemory(s, force);
        ApplySentences(s, force);
    }
    ApplyStepOutlines(s);
    if (force || s.MoveFrame != Shown.MoveFrame) {
        const auto frameRect = [](const TMoveFrameView& f) {
            return f.Visible ? QRect(f.X, f.Y, f.Width, f.Height) : QRect();
        };
        for (const QRect& r : MoveFrameOutline(frameRect(Shown.MoveFrame)))
            dirty.push_back(r);
        for (const QRect& r : MoveFrameOutline(frameRect(s.MoveFrame)))
            dirty.push_back(r);
        Frame->setGeometry(s.MoveFrame.X, s.MoveFrame.Y, s.MoveFrame.Width, s.MoveFrame.Height);
        Frame->setVisible(s.MoveFrame.Visible);
    }
    if (force) {
        update();
    } else {
        for (const QRect& r : dirty)
            Repaint.AddRect(ToPixelRect(r));
        // What lies beneath a panel stays as it is, so neither the panel nor the toolkit's
        // repaint has to deal with it.
        if (!Repaint.Empty())
            update(ToRegion(Repaint.Rects(PanelCover(s))));
    }
    TrackStill(s, force);
    Shown = s;
    Fresh = false;
    UpdateHeadCues();
}

const std::vector<TPixelRect>& TCanvas::PanelCover(const TScreen& s) {
    bool moved = CoverStale;
    for (int i = 1; i <= PointerCount && !moved; ++i) {
        const TPointerView& v = s.Pointer(i);
        const TPointerView& old = Shown.Pointer(i);
        moved = v.Visible != old.Visible || v.X != old.X || v.Y != old.Y;
    }
    for (int j = 1; j <= ComponentCount && !moved; ++j) {
        const TComponentView& v = s.Component(j);
        const TComponentView& old = Shown.Component(j);
        moved = v.Visible != old.Visible || v.X != old.X || v.Y != old.Y;
    }
    moved = moved || s.MemoryPanel.Visible != Shown.MemoryPanel.Visible ||
            s.MemoryPanel.X != Shown.MemoryPanel.X || s.MemoryPanel.Y != Shown.MemoryPanel.Y;
    if (!moved)
        return Cover;
    ::PanelCover(s, Cover);
    CoverStale = false;
    return Cover;
}

void TCanvas::paintEvent(QPaintEvent* event) {
    const QRegion& region = event->region();
    const QRect bounds = region.boundingRect();
    QPainter p(this);
    if (Still != nullptr && PaintOnStill(p, region, bounds))
        return;
    p.fillRect(bounds, palette().brush(QPalette::Window));
    // Bottom to top as in a picture: the heads in their order, the move frame, the lines.
    PaintHeadsAndFrame(p, region);
    Arrows->Paint(p, region);
}

void TCanvas::PaintHeadsAndFrame(QPainter& p, const QRegion& region) const {
    for (const std::uint8_t h : Shown.HeadOrder) {
        const THeadView& v = Shown.Head(h);
        const QRect box(v.X, v.Y, HeadSize, HeadSize);
        if (v.Visible && Meets(region, box))
            Heads[h]->PaintAt(p, box.topLeft());
    }
    const TMoveFrameView& f = Shown.MoveFrame;
    if (f.Visible)
        PaintMoveFrame(p, QRect(f.X, f.Y, f.Width, f.Height));
}

void TCanvas::TrackStill(const TScreen& s, bool force) {
    std::array<bool, HeadCount> arrows{};
    int movedArrows = 0;
    for (std::size_t k = 0; k < arrows.size(); ++k) {
        arrows[k] = !(s.Arrows[k] == Shown.Arrows[k]);
        movedArrows += arrows[k] ? 1 : 0;
    }
    // Another line that changes ends the picture, and so does anything that is not a drag of
    // heads: a new order of the heads, a move frame.
    const bool others = force || s.HeadOrder != Shown.HeadOrder ||
                        !(s.MoveFrame == Shown.MoveFrame) || s.MoveFrame.Visible;
    if (Still != nullptr && (others || !Within(arrows, Still->MovingArrows)))
        Still.reset();
    if (Still != nullptr)
        return;
    // The picture is made at the second step in a row that moves the same lines: a single change
    // (a drop, an undo) never makes it.
    const bool dragStep = !others && movedArrows > 0 && movedArrows <= MostMovingLines;
    SameMoves = !dragStep ? 0 : arrows == LastMovedArrows ? SameMoves + 1 : 1;
    LastMovedArrows = arrows;
    if (SameMoves >= 2) {
        Still = std::make_unique<TStillLines>();
        Still->MovingArrows = arrows;
    }
}

namespace {

// The image a painter paints on when a drag step may write its pixels itself: 32 bits a pixel as
// 0xAARRGGBB, not shared, no scaling; with the offset of the painter's coordinates in it.
QImage* PlainTarget(QPainter& p, QPoint& offset) {
    QPaintDevice* device = p.paintEngine() != nullptr ? p.paintEngine()->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QTransform t = p.deviceTransform();
    if ((image->format() != QImage::Format_RGB32 &&
         image->format() != QImage::Format_ARGB32_Premultiplied) ||
        !image->isDetached() || image->devicePixelRatio() != 1.0 ||
        t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) ||
        t.dy() != std::round(t.dy()))
        return nullptr;
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return image;
}

// Four pixels a store: the rows of a band are short, and a plain fill loop stays one pixel a
// store at our optimisation level.
void FillPixels(quint32* to, int count, quint32 pixel) {
    const std::uint64_t two = (std::uint64_t{pixel} << 32) | pixel;
    const std::array<std::uint64_t, 2> four{two, two};
    int k = 0;
    for (; k + 4 <= count; k += 4)
        std::memcpy(to + k, four.data(), sizeof four);
    for (; k < count; ++k)
        to[k] = pixel;
}

} // namespace

bool TCanvas::MakeStill(const QImage& target) {
    TStillLines& still = *Still;
    // The pixel a fill of the background leaves, found by one.
    const QBrush background = palette().brush(QPalette::Window);
    if (background.style() != Qt::SolidPattern || !background.isOpaque())
        return false;
    QImage probe(1, 1, target.format());
    QPainter(&probe).fillRect(probe.rect(), background);
    still.Background = reinterpret_cast<const quint32*>(probe.constScanLine(0))[0];
    // The lines that stay, drawn once as coverage (the same pixels in any format: they are
    // aliased), then kept as the bits of the pixels they cover.
    QImage lines(size(), QImage::Format_Alpha8);
    lines.fill(0);
    QPainter painter(&lines);
    Arrows->PaintLinesExcept(painter, still.MovingArrows);
    painter.end();
    still.Words = (width() + 63) / 64;
    still.Lines.assign(static_cast<std::size_t>(still.Words) * static_cast<std::size_t>(height()),
                       0);
    for (int y = 0; y < height(); ++y) {
        const uchar* row = lines.constScanLine(y);
        std::uint64_t* bits = still.Lines.data() + static_cast<std::ptrdiff_t>(y) * still.Words;
        for (int x = 0; x < width(); ++x) {
            if (x % 8 == 0 && x + 8 <= width()) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, row + x, sizeof eight);
                if (eight == 0) {
                    x += 7; // most of the canvas holds no line
                    continue;
                }
            }
            if (row[x] == 0)
                continue;
            if (row[x] != 0xFF)
                return false; // not the opaque pen of the lines
            bits[x / 64] |= std::uint64_t{1} << (x % 64);
        }
    }
    still.Made = true;
    return true;
}

bool TCanvas::PaintOnStill(QPainter& p, const QRegion& region, const QRect& bounds) {
    QPoint offset;
    QImage* target = PlainTarget(p, offset);
    if (target == nullptr || !target->rect().contains(bounds.translated(offset)))
        return false;
    if (!Still->Made && !MakeStill(*target)) {
        Still.reset();
        return false;
    }
    const TStillLines& still = *Still;
    uchar* bits = target->bits();
    const qsizetype stride = target->bytesPerLine();
    const auto row = [&](int y) {
        return reinterpret_cast<quint32*>(bits + (y + offset.y()) * stride) + offset.x();
    };
    // Each row of the band lies in other cache lines: asking for those a few rows ahead lets the
    // memory work on them while these are filled.
    constexpr int Ahead = 4;
    const QRect* rects = region.begin();
    const qsizetype count = region.end() - region.begin();
    qsizetype next = 0;
    int nextY = count > 0 ? rects[0].top() : 0;
    const auto prefetch = [&] {
        if (next >= count)
            return;
        const QRect& r = rects[next];
        __builtin_prefetch(row(nextY) + r.left(), 1);
        __builtin_prefetch(row(nextY) + r.right(), 1);
        if (++nextY > r.bottom() && ++next < count)
            nextY = rects[next].top();
    };
    for (int k = 0; k < Ahead; ++k)
        prefetch();
    for (const QRect& r : region)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            prefetch();
            FillPixels(row(y) + r.left(), r.width(), still.Background);
        }
    // Bottom to top as in a full paint: the heads in their order, the move frame, the lines.
    PaintHeadsAndFrame(p, region);
    Arrows->PaintLines(p, region, still.MovingArrows);
    for (const QRect& r : region)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            quint32* to = row(y);
            const std::uint64_t* from =
                still.Lines.data() + static_cast<std::ptrdiff_t>(y) * still.Words;
            for (int k = r.left() / 64; k <= r.right() / 64; ++k) {
                std::uint64_t word = from[k];
                const int first = k * 64;
                if (first < r.left())
                    word &= ~std::uint64_t{0} << (r.left() - first);
                if (first + 63 > r.right())
                    word &= ~std::uint64_t{0} >> (first + 63 - r.right());
                for (; word != 0; word &= word - 1)
                    to[first + std::countr_zero(word)] = 0xFF000000u;
            }
        }
    Arrows->PaintMarks(p, region);
    return true;
}

bool TCanvas::SetsStillLinesItself() const {
    return Still != nullptr && Still->Made;
}

void TCanvas::changeEvent(QEvent* event) {
    // A background pixel found in the old colours would show them.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange)
        Still.reset();
    QWidget::changeEvent(event);
}

void TCanvas::ApplySentences(const TScreen& s, bool force) {
    // What a screen reader reads for each panel and head: the element with its state.
    const auto set = [](QWidget* w, const std::string& cp1252) {
        const QString text = ModelToQString(cp1252);
        if (w->accessibleName() != text)
            w->setAccessibleName(text);
    };
    const auto refChanged = [&](int h) { return s.Head(h).Ref != Shown.Head(h).Ref; };
    for (int i = 1; i <= PointerCount; ++i) {
        const int h = PointerHeadIndex(i);
        if (force || !(s.Pointer(i) == Shown.Pointer(i)) || refChanged(h)) {
            set(Pointers[static_cast<std::size_t>(i - 1)], PointerSentence(s, i));
            set(Heads[static_cast<std::size_t>(h)], HeadSentence(s, h));
        }
    }
    for (int j = 1; j <= ComponentCount; ++j) {
        const int h1 = SuccessorHeadIndex(j, 1);
        const int h2 = SuccessorHeadIndex(j, 2);
        if (force || !(s.Component(j) == Shown.Component(j)) || refChanged(h1) || refChanged(h2)) {
            set(Components[static_cast<std::size_t>(j - 1)], ComponentSentence(s, j));
            set(Heads[static_cast<std::size_t>(h1)], HeadSentence(s, h1));
            set(Heads[static_cast<std::size_t>(h2)], HeadSentence(s, h2));
        }
    }
}

void TCanvas::ApplyStepOutlines(const TScreen& s) {
    // Mostly there is nothing to outline, also while dragging.
    if (s.Highlight == THighlightView{} && CueLayer->StepPanels().isEmpty() &&
        CueLayer->StepHeads().isEmpty())
        return;
    QList<QRect> panels;
    QList<QRect> heads;
    for (int j = 1; j <= ComponentCount; ++j)
        if (s.Highlight.Components[static_cast<std::size_t>(j - 1)])
            panels.append(QRect(s.Component(j).X, s.Component(j).Y, ComponentPanelWidth,
                                ComponentPanelHeight));
    for (int h = 0; h < HeadCount; ++h)
        if (s.Highlight.Heads[static_cast<std::size_t>(h)])
            heads.append(QRect(s.Head(h).X, s.Head(h).Y, HeadSize, HeadSize));
    CueLayer->SetStepOutlines(panels, heads);
}

void TCanvas::ApplyPrediction(const TPredictionView& v) {
    Prediction->Apply(v);
}

bool TCanvas::Pickable(int head) const {
    if (head < 0 || head >= HeadCount || !Shown.Head(head).Visible)
        return false;
    // A successor head moves only for a component a pointer variable refers to directly.
    return IsPointerHead(head) ||
           Shown.Component(HeadComponentNo(head)).State == TComponentState::Direct;
}

int TCanvas::HeadNumberOf(const QObject* w) const {
    for (int h = 0; h < HeadCount; ++h)
        if (w != nullptr && Heads[static_cast<std::size_t>(h)] == w)
            return h;
    return -1;
}

void TCanvas::UpdateHeadCues() {
    if (Hovered >= 0 && !Heads[static_cast<std::size_t>(Hovered)]->underMouse())
        Hovered = -1;
    const auto box = [this](int h) {
        return QRect(Shown.Head(h).X, Shown.Head(h).Y, HeadSize, HeadSize);
    };
    // While a button is held the drag shows itself; the outline is for the mouse at rest.
    const bool resting = QApplication::mouseButtons() == Qt::NoButton;
    CueLayer->SetHoverHead(resting && Pickable(Hovered) ? box(Hovered) : QRect());
    const int focused = HeadNumberOf(QApplication::focusWidget());
    CueLayer->SetFocusHead(focused >= 0 && Shown.Head(focused).Visible ? box(focused) : QRect());
}

void TCanvas::FocusMoved(QWidget* from, QWidget* to) {
    // A panel draws the focus of its dots.
    for (QWidget* w : {from, to})
        if (w != nullptr && Dots.contains(w) && w->parentWidget() != nullptr)
            w->parentWidget()->update();
    UpdateHeadCues();
}

void TCanvas::SetTabChain() {
    // Right after the canvas itself, where the panels stand in the window's Tab order also when
    // docks were made before them.
    const QList<QWidget*> chain = QList<QWidget*>{this} + TabChain();
    for (qsizetype k = 1; k < chain.size(); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);
}

QList<QWidget*> TCanvas::TabChain() const {
    // Pointers, then components, each panel followed by its controls from left to right and its
    // heads; the memory table last.
    WithPanels();
    QList<QWidget*> chain;
    for (int i = 1; i <= PointerCount; ++i) {
        TPointerPanel* p = Pointers[static_cast<std::size_t>(i - 1)];
        chain << p << p->Plus << p->Dot << p->Minus
              << Heads[static_cast<std::size_t>(PointerHeadIndex(i))];
    }
    for (int j = 1; j <= ComponentCount; ++j) {
        TComponentPanel* p = Components[static_cast<std::size_t>(j - 1)];
        chain << p << p->Edit << p->Dot2 << p->Dot1
              << Heads[static_cast<std::size_t>(SuccessorHeadIndex(j, 2))]
              << Heads[static_cast<std::size_t>(SuccessorHeadIndex(j, 1))];
    }
    chain << Memory << Memory->Grid;
    return chain;
}

void TCanvas::FocusPointerTarget(int i) {
    const TComponentRef target = Shown.Head(PointerHeadIndex(i)).Ref;
    if (!IsValidRef(target))
        return;
    const TComponentView& v = Shown.Component(target);
    if (v.Visible && v.ContentVisible && v.ContentEnabled)
        ContentField(target)->setFocus(Qt::OtherFocusReason);
}

void TCanvas::ReleaseFocus(QWidget* leaving) {
    // Left to itself the focus would wander on to the next field, maybe another component's,
    // where the learner's next keys would change a content unasked.
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (focus == leaving || leaving->isAncestorOf(focus)))
        setFocus(Qt::OtherFocusReason);
}

void TCanvas::ApplyPointer(int i, const TPointerView& v, bool force) {
    const TPointerView& old = Shown.Pointer(i);
    TPointerPanel* p = Pointers[static_cast<std::size_t>(i - 1)];
    if (force || v.X != old.X || v.Y != old.Y)
        p->move(v.X, v.Y);
    if (force || !(v.Name == old.Name)) {
        const QString title = PointerTitle(i, v.Name);
        p->Name->setText(ModelToQString(v.Name.View()));
        p->Dot->setAccessibleName(QStringLiteral("Punkt von Zeiger %1").arg(title));
        p->Dot->setAccessibleDescription(QStringLiteral("Ein Klick setzt den Zeiger auf NIL"));
        p->Plus->setAccessibleName(QStringLiteral("Neue Komponente für Zeiger %1").arg(title));
        p->Minus->setAccessibleName(
            QStringLiteral("Komponente von Zeiger %1 freigeben").arg(title));
    }
    if (!v.Visible)
        ReleaseFocus(p);
    if (force || v.Visible != old.Visible)
        SetShown(p, v.Visible);
}

void TCanvas::ApplyComponent(int j, const TComponentView& v, bool force) {
    const TComponentView& old = Shown.Component(j);
    TComponentPanel* p = Components[static_cast<std::size_t>(j - 1)];
    if (force || v.X != old.X || v.Y != old.Y)
        p->move(v.X, v.Y);
    if (force || v.Colour != old.Colour)
        p->SetFace(ToQColor(v.Colour, this));
    p->SetLost(v.State == TComponentState::Lost);
    // Compared with the field itself: typing may have left it apart from the last shown text.
    // Only typing does, and it marks the field modified until the next setText, so a field
    // whose content stays and that nobody typed in holds the shown text still.
    if (force || !(v.Content == old.Content) || p->Edit->isModified()) {
        const QString content = ModelToQString(v.Content.View());
        if (p->Edit->text() != content) {
            p->Edit->setText(content);
            if (!p->Edit->hasFocus())
                p->Edit->setCursorPosition(0);
        }
    }
    if (!v.Visible || !v.ContentEnabled || !v.ContentVisible)
        ReleaseFocus(p);
    if (force || v.ContentEnabled != old.ContentEnabled)
        p->Edit->setEnabled(v.ContentEnabled);
    if (force || v.ContentVisible != old.ContentVisible)
        p->Edit->setVisible(v.ContentVisible);
    if (force || !(v.Label1 == old.Label1) || !(v.Label2 == old.Label2) ||
        v.Field2Visible != old.Field2Visible)
        p->SetSuccessorLabels(ModelToQString(v.Label1.View()), ModelToQString(v.Label2.View()),
                              v.Field2Visible);
    if (force || !(v.Label1 == old.Label1) || !(v.Label2 == old.Label2)) {
        for (int f = 1; f <= 2; ++f) {
            const QString field = FieldTitle(f, f == 1 ? v.Label1 : v.Label2);
            (f == 1 ? p->Dot1 : p->Dot2)
                ->setAccessibleName(QStringLiteral("Punkt %1 von Komponente %2").arg(field).arg(j));
        }
    }
    // A dot or head that goes while it has the focus hands it to the canvas, not on to the next
    // field, where the learner's keys would land unasked.
    if (!v.Field1Visible)
        ReleaseFocus(p->Dot1);
    if (!v.Field2Visible)
        ReleaseFocus(p->Dot2);
    if (force || v.Field1Visible != old.Field1Visible) {
        p->Dot1->setVisible(v.Field1Visible);
        p->Label1->setVisible(v.Field1Visible);
    }
    if (force || v.Field2Visible != old.Field2Visible) {
        p->Dot2->setVisible(v.Field2Visible);
        p->Label2->setVisible(v.Field2Visible);
    }
    if (force || v.Visible != old.Visible)
        SetShown(p, v.Visible);
}

void TCanvas::ApplyHeads(const TScreen& s, bool force, std::vector<QRect>& dirty) {
    const auto box = [](const THeadView& v) { return QRect(v.X, v.Y, HeadSize, HeadSize); };
    const bool reordered = force || s.HeadOrder != Shown.HeadOrder;
    for (int h = 0; h < HeadCount; ++h) {
        const THeadView& v = s.Head(h);
        const THeadView& old = Shown.Head(h);
        THeadWidget* w = Heads[static_cast<std::size_t>(h)];
        const bool moved = force || v.X != old.X || v.Y != old.Y;
        if (moved)
            w->move(v.X, v.Y);
        if (!v.Visible)
            ReleaseFocus(w);
        if (force || v.Visible != old.Visible)
            SetShown(w, v.Visible);
        // The canvas draws the heads: where one was and where it is now are drawn anew.
        if (moved || v.Visible != old.Visible || (reordered && v.Visible)) {
            if (old.Visible)
                dirty.push_back(box(old));
            if (v.Visible)
                dirty.push_back(box(v));
        }
    }
    if (reordered) {
        // Each head in turn goes just beneath the move frame, so the last is the topmost.
        for (const std::uint8_t h : s.HeadOrder)
            Heads[h]->stackUnder(Frame);
    }
}

void TCanvas::ApplyMemory(const TScreen& s, bool force) {
    for (int r = 0; r < MemoryRows; ++r) {
        const auto& row = s.Memory.Cells[static_cast<std::size_t>(r)];
        const auto& oldRow = Shown.Memory.Cells[static_cast<std::size_t>(r)];
        for (int c = 0; c < MemoryColumns; ++c) {
            const TCellText& cell = row[static_cast<std::size_t>(c)];
            if (force || !(cell == oldRow[static_cast<std::size_t>(c)])) {
                Memory->Grid->item(r, c)->setText(ModelToQString(cell.View()));
                if (r == 0)
                    Memory->Grid->horizontalHeaderItem(c)->setText(ModelToQString(cell.View()));
            }
        }
        const bool blotted = s.Memory.Blotted[static_cast<std::size_t>(r)];
        if (force || blotted != Shown.Memory.Blotted[static_cast<std::size_t>(r)]) {
            // A screen reader says what the blot means instead of spelling out its characters.
            for (int c = 2; c < MemoryColumns; ++c) {
                QTableWidgetItem* item = Memory->Grid->item(r, c);
                item->setData(Qt::AccessibleDescriptionRole,
                              blotted ? QStringLiteral("verlorener Speicher") : QString());
                item->setData(Qt::AccessibleTextRole,
                              blotted ? QStringLiteral("verloren") : QVariant());
            }
        }
    }
    const TMemoryPanelView& panel = s.MemoryPanel;
    if (force || panel.X != Shown.MemoryPanel.X || panel.Y != Shown.MemoryPanel.Y)
        Memory->move(panel.X, panel.Y);
    if (force || panel.Visible != Shown.MemoryPanel.Visible)
        SetShown(Memory, panel.Visible);
}

TScreenLook TCanvas::Look() const {
    TScreenLook look;
    look.Palette = palette();
    look.Font = font();
    look.ContentFont = ContentField(1)->font();
    look.LabelFont = SuccessorLabelFont(font());
    look.GridFont = MemoryGrid()->font();
    look.Style = style();
    return look;
}

// --- Hit testing ---------------------------------------------------------------------------

TCanvasItem TCanvas::ItemAt(QPoint canvasPos, int ignoreHead) const {
    const QObjectList& kids = children();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (w == nullptr || CueLayer->IsCue(w) || w == Prediction || !w->isVisibleTo(this) ||
            !w->geometry().contains(canvasPos))
            continue;
        if (w == Frame)
            return {TCanvasItemKind::MoveFrame, 0, 0};
        const QPoint local = canvasPos - w->pos();
        if (!w->mask().isEmpty() && !w->mask().contains(local))
            continue;
        const auto found = Items.constFind(w);
        if (found == Items.constEnd())
            return {TCanvasItemKind::Other, 0, 0};
        if (ignoreHead >= 0 && w == Heads[static_cast<std::size_t>(ignoreHead)])
            continue;
        return *found;
    }
    return {TCanvasItemKind::Background, 0, 0};
}

// --- Input ---------------------------------------------------------------------------------

bool TCanvas::eventFilter(QObject* watched, QEvent* event) {
    const auto dot = Dots.constFind(watched);
    if (dot != Dots.constEnd())
        return FilterDotEvent(*dot, event);
    const auto item = Items.constFind(watched);
    if (item != Items.constEnd())
        return FilterItemEvent(static_cast<QWidget*>(watched), *item, event);
    return QWidget::eventFilter(watched, event);
}

bool TCanvas::FilterDotEvent(const TCanvasItem& dot, QEvent* event) {
    bool activated = IsPress(event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        activated = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        if (!activated)
            return false;
    }
    if (activated) {
        if (dot.Kind == TCanvasItemKind::PointerPanel)
            emit PointerDotPressed(dot.No);
        else
            emit SuccessorDotPressed(dot.No, dot.Field);
        return true;
    }
    // A dot answers every button itself; no operations menu on top of the click.
    return event->type() == QEvent::ContextMenu || event->type() == QEvent::MouseButtonRelease;
}

bool TCanvas::FilterItemEvent(QWidget* w, const TCanvasItem& item, QEvent* event) {
    const bool panel = item.Kind == TCanvasItemKind::PointerPanel ||
                       item.Kind == TCanvasItemKind::ComponentPanel ||
                       item.Kind == TCanvasItemKind::MemoryPanel;
    auto hover = [&] {
        if (item.Kind == TCanvasItemKind::PointerPanel)
            emit PointerPanelHovered(item.No);
        else if (item.Kind == TCanvasItemKind::ComponentPanel)
            emit ComponentPanelHovered(item.No);
        else if (item.Kind == TCanvasItemKind::MemoryPanel)
            emit MemoryPanelHovered();
    };
    const bool head =
        item.Kind == TCanvasItemKind::PointerHead || item.Kind == TCanvasItemKind::SuccessorHead;
    switch (event->type()) {
    case QEvent::Enter:
        if (panel)
            hover();
        if (head) {
            Hovered = HeadNumberOf(w);
            UpdateHeadCues();
        }
        return false;
    case QEvent::Leave:
        if (head && Hovered == HeadNumberOf(w)) {
            Hovered = -1;
            UpdateHeadCues();
        }
        return false;
    case QEvent::KeyPress:
        return FilterKey(w, item, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        PressedWidget = w;
        Pressed = item;
        emit ItemPressed(item, w->mapTo(this, e->position().toPoint()), e->button(),
                         e->modifiers());
        UpdateHeadCues();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->buttons() == Qt::NoButton) {
            if (panel)
                hover();
            return false;
        }
        emit ItemMoved(item, w->mapTo(this, e->position().toPoint()), e->buttons(), e->modifiers());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint pos = w->mapTo(this, e->position().toPoint());
        if (e->buttons() == Qt::NoButton)
            PressedWidget = nullptr; // the gesture ends here; handlers may hide it now
        emit ItemReleased(item, pos, e->button(), e->modifiers());
        if (e->buttons() == Qt::NoButton)
            EndPress();
        UpdateHeadCues();
        return true;
    }
    case QEvent::ContextMenu:
        if (item.Kind == TCanvasItemKind::PointerPanel) {
            emit PointerPanelContextMenu(item.No,
                                         static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TCanvas::FilterKey(QWidget* w, const TCanvasItem& item, QKeyEvent* e) {
    const int key = e->key();
    const bool ctrl = (e->modifiers() & Qt::ControlModifier) != 0;
    switch (item.Kind) {
    case TCanvasItemKind::PointerHead:
    case TCanvasItemKind::SuccessorHead:
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            emit HeadActivated(HeadNumberOf(w));
            return true;
        }
        return false;
    case TCanvasItemKind::PointerPanel:
    case TCanvasItemKind::ComponentPanel:
    case TCanvasItemKind::MemoryPanel:
        break;
    default:
        return false;
    }
    // Keys that reach a panel: its own, or those its buttons and dots leave unused. The content
    // field keeps its arrows; Escape there goes back to the panel.
    if (item.Kind == TCanvasItemKind::ComponentPanel &&
        QApplication::focusWidget() == Components[static_cast<std::size_t>(item.No - 1)]->Edit) {
        if (key != Qt::Key_Escape)
            return false;
        w->setFocus(Qt::OtherFocusReason);
        return true;
    }
    int dx = 0;
    int dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        break;
    }
    if (dx != 0 || dy != 0) {
        emit PanelKeyMove(item, dx, dy, ctrl);
        return true;
    }
    if (item.Kind == TCanvasItemKind::PointerPanel && !ctrl) {
        TPointerPanel* p = Pointers[static_cast<std::size_t>(item.No - 1)];
        if (e->text() == QStringLiteral("+")) {
            p->Plus->click();
            return true;
        }
        if (e->text() == QStringLiteral("-")) {
            p->Minus->click();
            return true;
        }
    }
    if (item.Kind == TCanvasItemKind::ComponentPanel &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2)) {
        QLineEdit* field = Components[static_cast<std::size_t>(item.No - 1)]->Edit;
        if (field->isVisible() && field->isEnabled())
            field->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void TCanvas::mousePressEvent(QMouseEvent* e) {
    PressedWidget = this;
    Pressed = {TCanvasItemKind::Background, 0, 0};
    emit ItemPressed(Pressed, e->position().toPoint(), e->button(), e->modifiers());
}

void TCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() != Qt::NoButton)
        emit ItemMoved({TCanvasItemKind::Background, 0, 0}, e->position().toPoint(), e->buttons(),
                       e->modifiers());
}

void TCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->buttons() == Qt::NoButton)
        PressedWidget = nullptr;
    emit ItemReleased({TCanvasItemKind::Background, 0, 0}, e->position().toPoint(), e->button(),
                      e->modifiers());
    if (e->buttons() == Qt::NoButton)
        EndPress();
}

void TCanvas::resizeEvent(QResizeEvent* e) {
    Still.reset();
    Prediction->setGeometry(0, 0, e->size().width(), e->size().height());
    QWidget::resizeEvent(e);
}

// --- Widget access -------------------------------------------------------------------------

QWidget* TCanvas::PointerPanel(int i) const {
    return WithPanels().Pointers[static_cast<std::size_t>(i - 1)];
}
QWidget* TCanvas::ComponentPanel(int j) const {
    return WithPanels().Components[static_cast<std::size_t>(j - 1)];
}
QWidget* TCanvas::MemoryPanel() const {
    return WithPanels().Memory;
}
QTableWidget* TCanvas::MemoryGrid() const {
    return WithPanels().Memory->Grid;
}
QLabel* TCanvas::PointerNameLabel(int i) const {
    return WithPanels().Pointers[static_cast<std::size_t>(i - 1)]->Name;
}
QAbstractButton* TCanvas::PlusButton(int i) const {
    return WithPanels().Pointers[static_cast<std::size_t>(i - 1)]->Plus;
}
QAbstractButton* TCanvas::MinusButton(int i) const {
    return WithPanels().Pointers[static_cast<std::size_t>(i - 1)]->Minus;
}
QWidget* TCanvas::PointerDot(int i) const {
    return WithPanels().Pointers[static_cast<std::size_t>(i - 1)]->Dot;
}
QLineEdit* TCanvas::ContentField(int j) const {
    return WithPanels().Components[static_cast<std::size_t>(j - 1)]->Edit;
}
QLabel* TCanvas::SuccessorLabel(int j, int field) const {
    TComponentPanel* p = WithPanels().Components[static_cast<std::size_t>(j - 1)];
    return field == 1 ? p->Label1 : p->Label2;
}
QWidget* TCanvas::SuccessorDot(int j, int field) const {
    TComponentPanel* p = WithPanels().Components[static_cast<std::size_t>(j - 1)];
    return field == 1 ? p->Dot1 : p->Dot2;
}
QWidget* TCanvas::Head(int head) const {
    return WithPanels().Heads[static_cast<std::size_t>(head)];
}
int WidgetsAbove(const QWidget* w) {
    const QObjectList& siblings = w->parentWidget()->children();
    int above = 0;
    for (auto k = siblings.size(); k-- > 0 && siblings[k] != w;)
        above += siblings[k]->isWidgetType() ? 1 : 0;
    return above;
}

QWidget* TCanvas::MoveFrame() const {
    return Frame;
}
