/*
 * Draws the canvas elements from a screen model, using the palette, fonts and style of a look.
 * PaintScreen sets the stacking order; heads, arrows and marks are painted in canvas coordinates,
 * while each panel moves the painter's origin to its own corner and lays out its controls from
 * there. Pieces that change pen, clip or origin do so between save and restore, so the next piece
 * finds the painter as it was. Label widths are measured first, because both the eliding and the
 * gaps in the stripes depend on them. DrawnArea visits the same elements as PaintScreen and unites
 * their rectangles, so a new element has to be added to both.
 */
#include "ScreenPainter.h"

#include "ModelText.h"
#include "view/Contrast.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

QFont SuccessorLabelFont(const QFont& canvasFont) {
    // The successor labels are tight: two names in a 73-pixel panel.
    QFont f = canvasFont;
    // The families are tried in this order. The canvas font's own family comes last, so a system
    // without a narrow face still gets a known one.
    f.setFamilies({QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                   canvasFont.family()});
    // The size is fixed whatever the canvas font's size is, because the label rectangles are a
    // fixed 13 pixels high.
    f.setPixelSize(10);
    return f;
}

TSuccessorLabels LayoutSuccessorLabels(const QFont& base, const QString& name1,
                                       const QString& name2, bool both) {
    // This gives 67 - 3 = 64 pixels for a single name, and 64 - 4 = 60 pixels to share when two
    // names need a gap between them.
    const int room = SuccessorLabelsRight - SuccessorLabelsLeft;
    const int share = room - SuccessorLabelGap;
    // Two long names are narrowed first (down to 70 % of their width); only names that still
    // collide are elided.
    QFont f = base;
    // Tries 100, 90, 80 and 70 percent and stops at the first stretch that fits. If none does, f
    // keeps 70 percent and the widths below decide what is elided.
    for (int stretch = 100; stretch >= 70; stretch -= 10) {
        f.setStretch(stretch);
        const QFontMetrics probe(f);
        const int need =
            probe.horizontalAdvance(name1) + (both ? probe.horizontalAdvance(name2) : 0);
        if (need <= (both ? share : room))
            break;
    }
    // Measured again after the loop, so that the widths and the eliding use the stretch that was
    // finally chosen.
    const QFontMetrics fm(f);
    int w1 = room;
    int w2 = 0;
    if (both) {
        // Each name keeps what it needs when the other leaves it the room; otherwise halves.
        // One pixel over the rounded advance, which may fall short of the exact width.
        const int need1 = fm.horizontalAdvance(name1) + 1;
        const int need2 = fm.horizontalAdvance(name2) + 1;
        // Both fit: name 2 gets its need and name 1 all the rest. With needs of 20 and 25, w2 is
        // 25 and w1 is 35; the spare pixels lie left of the right-aligned name 1, where they do
        // not show.
        if (need1 + need2 <= share) {
            w1 = share - need2;
            w2 = need2;
        } else if (need1 <= share / 2) {
            // Only name 1 fits in its half, so name 2 takes what is left. Needs of 20 and 50 give
            // widths of 20 and 40, and only name 2 is elided. The next branch is the mirror case.
            w1 = need1;
            w2 = share - need1;
        } else if (need2 <= share / 2) {
            w2 = need2;
            w1 = share - need2;
        } else {
            // Both names need more than half: each gets 30 of the 60 pixels. Taking w1 as the
            // remainder keeps the sum at share even if share becomes odd.
            w2 = share / 2;
            w1 = share - w2;
        }
    }
    w1 = std::max(w1, 1);
    // Without a second name w2 is still 0 here; the clamp keeps its rectangle from being empty.
    // The caller decides by its own flag whether to draw that label.
    w2 = std::max(w2, 1);
    TSuccessorLabels l;
    l.Font = f;
    // Name 1 is anchored at the right end and grows to the left, name 2 at the left end and grows
    // to the right. With widths of 35 and 25 they cover x = 32 to 66 and 3 to 27, which leaves the
    // gap of 4 pixels.
    l.Rect1 = QRect(SuccessorLabelsRight - w1, SuccessorLabelsY, w1, SuccessorLabelHeight);
    l.Text1 = fm.elidedText(name1, Qt::ElideRight, w1);
    l.Rect2 = QRect(SuccessorLabelsLeft, SuccessorLabelsY, w2, SuccessorLabelHeight);
    l.Text2 = fm.elidedText(name2, Qt::ElideRight, w2);
    return l;
}

// Cuts out the width of the elided text, not the whole label rectangle, so the stripes run up
// close to the letters. The result is in panel coordinates and must be used after the origin has
// moved to the panel.
QRegion LostHatchArea(const TSuccessorLabels& labels, bool show1, bool show2) {
    QRegion area(0, 0, ComponentPanelWidth, ComponentPanelHeight);
    const QFontMetrics fm(labels.Font);
    if (show1 && !labels.Text1.isEmpty()) {
        const int w = fm.horizontalAdvance(labels.Text1);
        // One pixel is kept free on each side. Rect1 ends at x = 66, so a text 20 wide covers 47
        // to 66 and the cut covers 46 to 67.
        area -= QRect(labels.Rect1.right() - w, labels.Rect1.y(), w + 2, labels.Rect1.height());
    }
    if (show2 && !labels.Text2.isEmpty())
        area -= QRect(labels.Rect2.x() - 1, labels.Rect2.y(),
                      fm.horizontalAdvance(labels.Text2) + 2, labels.Rect2.height());
    return area;
}

void PaintLostHatch(QPainter& p, int width, int height) {
    // Light diagonal stripes over the red: a texture that needs no colour vision, and a face
    // clearly lighter than the grey of reachable components.
    p.save();
    // The inset of 2 pixels spares the two rings of the raised edge. Intersecting, rather than
    // replacing, keeps the caller's clip, which holds the stripes off the successor names.
    p.setClipRect(QRect(0, 0, width, height).adjusted(2, 2, -2, -2), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(Qt::white), 2));
    // Each stripe climbs from the bottom edge to the top edge, height pixels further right.
    // Starting at -height lets the first one end at the top left corner; a start at 0 would leave
    // the upper left triangle bare.
    for (int k = -height; k < width; k += 6)
        p.drawLine(k, height, k + height, 0);
    p.restore();
}

QFont MemoryGridFont(const QFont& panelFont) {
    // A narrow face where there is one, so that the cells need little squeezing.
    QFont f = panelFont;
    f.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
                   panelFont.family()});
    // Unlike the successor labels, the grid keeps the size of the font it is given; only the
    // family changes.
    return f;
}

// The value for the button face is a marker and is compared whole, before the mask cuts the number
// down to its 24 colour bits. fromRgb ignores alpha, so the other colours come out opaque.
QColor ToQColor(TRgb rgb, const QPalette& palette) {
    if (rgb == ColourButtonFace)
        return palette.color(QPalette::Button);
    return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu));
}

QPalette WithReadableDisabledText(QPalette palette) {
    // The field is filled with its base. Smoothed glyphs never quite reach their colour at their
    // darkest pixels: a margin keeps even those at the minimum.
    constexpr double DrawnMargin = 1.0;
    const TRgb text =
        ReadableOn(palette.color(QPalette::Disabled, QPalette::Base).rgb() & 0xFFFFFFu,
                   palette.color(QPalette::Disabled, QPalette::Text).rgb() & 0xFFFFFFu,
                   MinTextContrast + DrawnMargin);
    // Only the disabled group is changed, and only in this copy, so enabled fields drawn with the
    // same palette keep their text colour.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgb(static_cast<QRgb>(text)));
    return palette;
}

void PaintCircle(QPainter& p, const QRectF& box, QColor fill, QColor outline, int outlineWidth) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    if (outlineWidth > 0) {
        // The ring is made of two filled ellipses, not a stroked one: a pen is centred on its path
        // and would spill half its width outside the box. A box of 10 with an outline of 2 leaves
        // an inner circle of 6.
        p.setBrush(outline);
        p.drawEllipse(box);
        p.setBrush(fill);
        p.drawEllipse(box.adjusted(outlineWidth, outlineWidth, -outlineWidth, -outlineWidth));
    } else {
        p.setBrush(fill);
        p.drawEllipse(box);
    }
    p.restore();
}

void PaintRaisedEdge(QPainter& p, int width, int height) {
    // Two rings, so that the edge stands out also on the light face of current platforms.
    const int r = width - 1;
    const int b = height - 1;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(Qt::white));
    // The light lines stop one pixel short, so the top right and bottom left corners belong to the
    // dark lines drawn next.
    p.drawLine(0, 0, r - 1, 0);
    p.drawLine(0, 0, 0, b - 1);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    // The second ring exists only at the bottom and right. It starts at 1 and ends at r - 1 and b
    // - 1, inside the dark lines.
    p.drawLine(1, b - 1, r - 1, b - 1);
    p.drawLine(r - 1, 1, r - 1, b - 1);
    p.restore();
}

void PaintArrows(QPainter& p, const std::array<TArrowView, HeadCount>& arrows,
                 const std::array<TMarkView, HeadCount>& marks, const QFont& font,
                 const QBrush& background,
                 const std::function<bool(const TArrowView&)>& arrowWanted,
                 const std::function<bool(const TMarkView&)>& markWanted) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const TArrowView& a : arrows) {
        // An empty test lets everything through; it must be checked before the call, since calling
        // an empty std::function throws.
        if (!a.Visible || (arrowWanted && !arrowWanted(a)))
            continue;
        QPen pen(Qt::black, a.Width);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(a.X1, a.Y1, a.X2, a.Y2);
    }
    // Marks black on the background's face, over any line beneath them.
    p.setFont(font);
    p.setPen(Qt::black);
    // Opaque mode makes drawText fill the area behind the letters with the background brush, which
    // hides a line that runs under a mark. It works only because the marks are drawn after all the
    // lines.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(background);
    const QFontMetrics fm(font);
    for (const TMarkView& m : marks) {
        if (!m.Visible || (markWanted && !markWanted(m)))
            continue;
        // drawText places the baseline, while a mark's Y is the top of its text; the ascent makes
        // up the difference.
        p.drawText(QPoint(m.X, m.Y + fm.ascent()), ModelToQString(m.Text.View()));
    }
    p.restore();
}

// The font must be the one PaintArrows gets, or the box will not match the drawn text. The extra 2
// and 1 pixels leave a little slack at the right and below.
QRect MarkBounds(const TMarkView& m, const QFont& font) {
    const QFontMetrics fm(font);
    return QRect(m.X, m.Y, fm.horizontalAdvance(ModelToQString(m.Text.View())) + 2,
                 fm.height() + 1);
}

void PaintMemoryCell(QPainter& p, QRect r, const QString& text, int row, int column, bool selected,
                     const QPalette& pal, const QFont& font, QColor gridLine) {
    const bool fixed = row == 0 || column == 0;
    // Headings keep their raised look even when the caller reports them as selected.
    selected = selected && !fixed;
    p.save();
    if (row == 0) {
        // The headings' cell comes in one pixel taller than the others: 16 high less 15 leaves a
        // single line at the top. setTop moves only the upper edge, so the cell below it is 15
        // high again.
        const int lines = r.height() - MemoryCellHeight;
        p.fillRect(QRect(r.left(), r.top(), r.width(), lines), gridLine);
        r.setTop(r.top() + lines);
    }
    if (fixed) {
        // Headings raised like the panels.
        p.fillRect(r, pal.color(QPalette::Button));
        p.setPen(QColor(Qt::white));
        p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.setPen(pal.color(QPalette::ButtonText));
    } else {
        p.fillRect(r, pal.color(selected ? QPalette::Highlight : QPalette::Base));
        p.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }
    if (!text.isEmpty()) {
        // Every text whole: one wider than its cell (the blot of lost memory, a long content)
        // is squeezed to the cell's width.
        p.setFont(font);
        const QFontMetricsF fm(font);
        const qreal room = r.width() - 2 * MemoryCellMargin;
        const qreal wide = fm.horizontalAdvance(text);
        // Centres ascent plus descent in the cell. With a height of 15, an ascent of 9 and a
        // descent of 3 the baseline lies 1.5 + 9 = 10.5 below the top.
        const qreal baseline =
            r.top() + (r.height() - (fm.ascent() + fm.descent())) / 2 + fm.ascent();
        p.setClipRect(r);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        // The origin goes to the start of the baseline before the scaling, so the text shrinks
        // towards its left margin and is not shifted. A cell 26 wide has room for 22; a text of 44
        // is drawn at half width and full height.
        p.translate(r.left() + MemoryCellMargin, baseline);
        if (wide > room && wide > 0)
            p.scale(room / wide, 1.0);
        p.drawText(QPointF(0, 0), text);
    }
    p.restore();
}

namespace {

// Resolved at each call, so a look without a style follows a later change of the application's
// style.
QStyle* StyleOf(const TScreenLook& look) {
    return look.Style != nullptr ? look.Style : QApplication::style();
}

// The controls as the toolkit's style draws them in the canvas's widgets.

void PaintLabel(QPainter& p, const TScreenLook& look, const QPalette& pal, const QFont& font,
                const QRect& r, Qt::Alignment align, const QString& text) {
    p.save();
    p.setFont(font);
    StyleOf(look)->drawItemText(&p, r, int(align), pal, true, text, QPalette::WindowText);
    p.restore();
}

void PaintButton(QPainter& p, const TScreenLook& look, const QPalette& pal, const QFont& font,
                 const QRect& r, const QString& caption) {
    QStyleOptionButton o;
    o.rect = r;
    o.palette = pal;
    o.fontMetrics = QFontMetrics(font);
    // No widget is passed to the style, so the option has to carry all it needs to know. This
    // state is a button at rest: enabled and raised, without focus or press.
    o.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Raised;
    o.text = caption;
    p.save();
    p.setFont(font);
    p.translate(r.topLeft());
    // The painter has already moved to the button's corner, so the rectangle starts at 0, 0, as it
    // would inside a button widget.
    o.rect = QRect(QPoint(0, 0), r.size());
    StyleOf(look)->drawControl(QStyle::CE_PushButton, &o, &p, nullptr);
    p.restore();
}

void PaintLineEdit(QPainter& p, const TScreenLook& look, const QPalette& pal, const QFont& font,
                   const QRect& r, bool enabled, const QString& text) {
    QStyle* style = StyleOf(look);
    QStyleOptionFrame o;
    o.rect = QRect(QPoint(0, 0), r.size());
    o.palette = WithReadableDisabledText(pal);
    o.fontMetrics = QFontMetrics(font);
    o.state = QStyle::State_Sunken | QStyle::State_Active;
    if (enabled)
        o.state |= QStyle::State_Enabled;
    else
        o.palette.setCurrentColorGroup(QPalette::Disabled);
    // The palette and state are set before this, because the style is given the option when asked
    // for the frame width and may take them into account.
    o.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, nullptr);
    o.midLineWidth = 0;
    o.features = QStyleOptionFrame::None;
    p.save();
    p.translate(r.topLeft());
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, nullptr);
    // Where a line edit puts its text: two pixels in from its contents, centred upright.
    const QRect c = style->subElementRect(QStyle::SE_LineEditContents, &o, nullptr);
    const QFontMetrics fm(font);
    // The added 1 rounds the spare space up: with 17 pixels of contents and a font height of 14,
    // the text starts 2 pixels down and not 1.
    const int top = c.y() + (c.height() - fm.height() + 1) / 2;
    // A text too long for the field is cut at the contents' edge; it is neither elided nor
    // squeezed.
    p.setClipRect(c);
    p.setFont(font);
    p.setPen(o.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(QPoint(c.x() + 2, top + fm.ascent()), text);
    p.restore();
}

void PaintPanelFace(QPainter& p, int x, int y, int w, int h, QColor face) {
    p.fillRect(QRect(x, y, w, h), face);
    p.save();
    p.translate(x, y);
    PaintRaisedEdge(p, w, h);
    p.restore();
}

void PaintPointerPanel(QPainter& p, const TScreenLook& look, int i, const TPointerView& v) {
    const QColor face = look.Palette.color(QPalette::Button);
    QPalette pal = look.Palette;
    pal.setColor(QPalette::Window, face);
    // Called before the origin moves, since it takes canvas coordinates and does its own
    // translation. After the translate below, the panel would be shifted twice.
    PaintPanelFace(p, v.X, v.Y, PointerPanelWidth, PointerPanelHeight, face);
    p.save();
    p.translate(v.X, v.Y);
    PaintLabel(p, look, pal, look.Font, PointerNameRect, Qt::AlignLeft | Qt::AlignVCenter,
               ModelToQString(v.Name.View()));
    const QColor colour = ToQColor(PointerColour(i), look.Palette);
    PaintCircle(p, QRectF(PointerDotX, PointerDotY, DotSize, DotSize), colour, colour, 1);
    PaintButton(p, look, pal, look.Font, PlusButtonRect, QStringLiteral("+"));
    PaintButton(p, look, pal, look.Font, MinusButtonRect, QStringLiteral("-"));
    p.restore();
}

void PaintComponentPanel(QPainter& p, const TScreenLook& look, const TComponentView& v) {
    const QColor face = ToQColor(v.Colour, look.Palette);
    QPalette pal = look.Palette;
    pal.setColor(QPalette::Window, face);
    p.fillRect(QRect(v.X, v.Y, ComponentPanelWidth, ComponentPanelHeight), face);
    p.save();
    p.translate(v.X, v.Y);
    // Laid out before anything is drawn on the face, because the stripes need the widths of the
    // names. A hidden second field gives the first name the whole room.
    const TSuccessorLabels labels =
        LayoutSuccessorLabels(look.LabelFont, ModelToQString(v.Label1.View()),
                              ModelToQString(v.Label2.View()), v.Field2Visible);
    if (v.State == TComponentState::Lost) {
        // This inner save confines the clip to the stripes. Left in force, it would cut away the
        // very names it goes around.
        p.save();
        p.setClipRegion(LostHatchArea(labels, v.Field1Visible, v.Field2Visible), Qt::IntersectClip);
        PaintLostHatch(p, ComponentPanelWidth, ComponentPanelHeight);
        p.restore();
    }
    PaintRaisedEdge(p, ComponentPanelWidth, ComponentPanelHeight);
    if (v.ContentVisible)
        PaintLineEdit(p, look, pal, look.ContentFont, ContentFieldRect, v.ContentEnabled,
                      ModelToQString(v.Content.View()));
    if (v.Field1Visible) {
        PaintLabel(p, look, pal, labels.Font, labels.Rect1, Qt::AlignRight | Qt::AlignTop,
                   labels.Text1);
        PaintCircle(p, QRectF(Successor1DotX, SuccessorDotY, DotSize, DotSize), Qt::black,
                    Qt::black, 1);
    }
    if (v.Field2Visible) {
        PaintLabel(p, look, pal, labels.Font, labels.Rect2, Qt::AlignLeft | Qt::AlignTop,
                   labels.Text2);
        PaintCircle(p, QRectF(Successor2DotX, SuccessorDotY, DotSize, DotSize), Qt::black,
                    Qt::black, 1);
    }
    p.restore();
}

void PaintMemoryPanel(QPainter& p, const TScreenLook& look, const TScreen& s) {
    const QColor face = look.Palette.color(QPalette::Button);
    QPalette pal = look.Palette;
    pal.setColor(QPalette::Window, face);
    const TMemoryPanelView& v = s.MemoryPanel;
    PaintPanelFace(p, v.X, v.Y, MemoryPanelWidth, MemoryPanelHeight, face);
    p.save();
    p.translate(v.X, v.Y);
    QFont captionFont = look.Font;
    captionFont.setPixelSize(11);
    const QString caption = QStringLiteral("Speicher:");
    const QFontMetrics fm(captionFont);
    PaintLabel(p, look, pal, captionFont,
               QRect(MemoryCaptionX, MemoryCaptionY, fm.horizontalAdvance(caption), fm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, caption);

    // The grid's lines lie beneath and right of every cell.
    QStyleOption o;
    o.palette = pal;
    // The style hint returns a colour packed in an int, alpha included; fromRgba keeps that alpha.
    const QColor gridLine = QColor::fromRgba(
        static_cast<QRgb>(StyleOf(look)->styleHint(QStyle::SH_Table_GridLineColor, &o, nullptr)));
    p.translate(MemoryGridX, MemoryGridY);
    // The whole grid is filled with the line colour first. Each cell then covers its pitch less
    // one pixel, and what stays uncovered forms the lines.
    p.fillRect(QRect(0, 0, MemoryGridWidth, MemoryGridHeight), gridLine);
    int y = 0;
    for (int r = 0; r < MemoryRows; ++r) {
        const int pitch =
            r == 0 ? MemoryGridHeight - (MemoryRows - 1) * MemoryRowPitch : MemoryRowPitch;
        int x = 0;
        for (int c = 0; c < MemoryColumns; ++c) {
            const int w = MemoryColumnWidths[static_cast<std::size_t>(c)];
            const TCellText& cell =
                s.Memory.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            PaintMemoryCell(p, QRect(x, y, w - 1, pitch - 1), ModelToQString(cell.View()), r, c,
                            false, pal, look.GridFont, gridLine);
            x += w;
        }
        y += pitch;
    }
    p.restore();
}

QRect ArrowBox(const TArrowView& a) {
    // Half the line width, rounded up, covers the round caps: a width of 3 gives a pad of 2. The
    // minimum and maximum are needed because an arrow may run in any direction.
    const int pad = (a.Width + 1) / 2;
    return QRect(QPoint(std::min(a.X1, a.X2), std::min(a.Y1, a.Y2)),
                 QPoint(std::max(a.X1, a.X2), std::max(a.Y1, a.Y2)))
        .adjusted(-pad, -pad, pad, pad);
}

} // namespace

void PaintScreen(QPainter& p, const TScreen& s, const TScreenLook& look) {
    // Bottom to top as on the canvas: heads, arrows with their marks, then the panels.
    for (const std::uint8_t h : s.HeadOrder) {
        const THeadView& v = s.Head(h);
        if (!v.Visible)
            continue;
        const bool pointer = IsPointerHead(h);
        const QColor fill =
            pointer ? ToQColor(PointerColour(HeadPointerNo(h)), look.Palette) : QColor(Qt::black);
        PaintCircle(p, QRectF(v.X, v.Y, HeadSize, HeadSize), fill, Qt::black, pointer ? 2 : 1);
    }
    PaintArrows(p, s.Arrows, s.Marks, look.Font, look.Palette.brush(QPalette::Window));
    for (int j = 1; j <= ComponentCount; ++j)
        if (s.Component(j).Visible)
            PaintComponentPanel(p, look, s.Component(j));
    for (int i = 1; i <= PointerCount; ++i)
        if (s.Pointer(i).Visible)
            PaintPointerPanel(p, look, i, s.Pointer(i));
    if (s.MemoryPanel.Visible)
        PaintMemoryPanel(p, look, s);
}

QRect DrawnArea(const TScreen& s, const TScreenLook& look) {
    // Starts as a null rectangle, which adds nothing to a union; with nothing visible it is
    // returned as it is.
    QRect area;
    for (int j = 1; j <= ComponentCount; ++j)
        if (s.Component(j).Visible)
            area |= QRect(s.Component(j).X, s.Component(j).Y, ComponentPanelWidth,
                          ComponentPanelHeight);
    for (int i = 1; i <= PointerCount; ++i)
        if (s.Pointer(i).Visible)
            area |= QRect(s.Pointer(i).X, s.Pointer(i).Y, PointerPanelWidth, PointerPanelHeight);
    for (int h = 0; h < HeadCount; ++h) {
        if (s.Head(h).Visible)
            area |= QRect(s.Head(h).X, s.Head(h).Y, HeadSize, HeadSize);
        if (s.Arrows[static_cast<std::size_t>(h)].Visible)
            area |= ArrowBox(s.Arrows[static_cast<std::size_t>(h)]);
        if (s.Marks[static_cast<std::size_t>(h)].Visible)
            area |= MarkBounds(s.Marks[static_cast<std::size_t>(h)], look.Font);
    }
    if (s.MemoryPanel.Visible)
        area |= QRect(s.MemoryPanel.X, s.MemoryPanel.Y, MemoryPanelWidth, MemoryPanelHeight);
    return area;
}
