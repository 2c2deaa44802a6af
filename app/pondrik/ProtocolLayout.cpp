/*
 * Breaks the protocol's blocks into lines and draws them from cached words, so that Qt need not
 * lay out each block afresh. Lay tries LayWords first, which puts together words measured by Shape
 * and kept by Word; as soon as the result might differ from Qt's own, it gives up and LayWhole has
 * QTextLayout do the block. JunctionShapesApart decides whether two words may be shaped
 * separately. LayWords and Draw cut the text with the same ForEachPiece, so the places where a
 * word breaks mean the same to both. In the arrays by font, index 0 is regular and 1 is bold, the
 * first Head characters of a block being bold.
 */
#include "ProtocolLayout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

// Wide enough that a word being measured is not wrapped; Shape still checks that the line took the
// whole text.
constexpr qreal Unbounded = 1e7;

bool IsBlank(QChar c) {
    return c == QLatin1Char(' ');
}

// Characters of the scripts and punctuation the protocol writes: Latin letters, digits, signs,
// quotes and dashes. Everything else is left to Qt's own layout (other scripts, marks, tabs,
// special blanks, soft hyphens, controls).
inline bool IsPlain(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7F)
        return true;
    // This leaves out the no-break space (0xA0) and the soft hyphen (0xAD), which follow line
    // breaking rules of their own.
    if (u < 0x20 || (u >= 0x7F && u <= 0xA0) || u == 0xAD)
        return false;
    if (u < 0x0250)
        return true;
    // The gap between the two ranges holds the line and paragraph separators, the direction
    // controls and the narrow no-break space. 0x20AC is the euro sign.
    return (u >= 0x2010 && u <= 0x2027) || (u >= 0x2030 && u <= 0x205E) || u == 0x20AC;
}

// The line metrics Qt's layout gives a line that holds text of the given fonts.
struct TMetrics {
    qreal Ascent = 0, Descent = 0, Leading = 0;
    bool Any = false;
    void Add(const QFontMetricsF& m) {
        if (!Any) {
            Ascent = m.ascent();
            Descent = m.descent();
            Leading = m.leading();
            Any = true;
            return;
        }
        // The leading is what remains of the higher top above the larger ascent. Ascent 10 with
        // leading 2 and ascent 11 with leading 0 give a top of 12, ascent 11 and leading 1.
        const qreal top = std::max(Leading + Ascent, m.leading() + m.ascent());
        Ascent = std::max(Ascent, m.ascent());
        Descent = std::max(Descent, m.descent());
        Leading = top - Ascent;
    }
    // A negative leading does not make the line lower; it is taken off the position of the next
    // line instead.
    qreal Natural() const { return Ascent + Descent + std::max<qreal>(0, Leading); }
    int Height() const { return static_cast<int>(std::ceil(Natural())); }
};

// The width a line may take in a viewport of the given width: a plain text view without a width
// yet lays out without bound.
qreal LineWidth(int viewportWidth) {
    return (viewportWidth <= 0 ? qreal(INT_MAX) : viewportWidth) - 2 * TProtocolLayout::Margin;
}

} // namespace

TProtocolLayout::TProtocolLayout(const QFont& font)
    : FFont{font, font}, FMetrics{QFontMetricsF(font), QFontMetricsF(font)} {
    FFont[1].setWeight(QFont::Bold);
    // The metrics were built from the regular font, before the weight was set, and have to be
    // taken again.
    FMetrics[1] = QFontMetricsF(FFont[1]);
    for (int i = 0; i < 2; ++i)
        FMinRightBearing[i] = std::min<qreal>(0, FMetrics[i].minRightBearing());
}

// Measures a piece of text in one font. Exact stays false on every early return, and the glyphs
// may then be missing or incomplete, so callers must test it before using the rest.
TProtocolLayout::TWord TProtocolLayout::Shape(bool bold, const QString& text) const {
    TWord word;
    word.Length = text.size();
    word.Letters = word.Length;
    while (word.Letters > 0 && IsBlank(text[word.Letters - 1]))
        --word.Letters;
    QTextLayout layout(text, FFont[bold]);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(Unbounded);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // More than one run means that Qt changed the font or split the text, and none that there is
    // nothing to draw; one font and one glyph list cannot describe either.
    if (runs.size() != 1 || line.textLength() != text.size())
        return word;
    const QGlyphRun& run = runs.front();
    word.Font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (positions[i].y() != positions.front().y())
            return word; // glyphs placed above or below: not for putting side by side
        word.Glyphs.push_back(glyphs[i]);
        word.X.push_back(positions[i].x());
    }
    // The advance takes in the blanks after the letters, so the next word can start right there.
    word.Advance = line.cursorToX(word.Length);

    // Where Qt's line breaking may break the word: the breaks of the word after a blank, which is
    // where every word of a line stands.
    const auto addBreak = [&](int chars) {
        const QList<QGlyphRun> before = layout.glyphRuns(0, chars);
        const int glyphCount = before.isEmpty() ? 0 : int(before.front().glyphIndexes().size());
        // Qt takes a negative right bearing of the last glyph into account near the line's end.
        const QChar last = text[chars - 1];
        qreal bearing = 0;
        // The bearing of a character holds only if the last glyph is that character's own. If
        // shaping put another one there, such as a ligature, the word is given up as not exact.
        if (glyphCount > 0 &&
            word.Font.glyphIndexesForString(QString(last)).value(0) == word.Glyphs[glyphCount - 1])
            bearing = std::min<qreal>(0, FMetrics[bold].rightBearing(last));
        else if (glyphCount > 0)
            return false;
        word.Breaks.push_back({chars, glyphCount, line.cursorToX(chars), bearing});
        return true;
    };
    if (word.Letters > 0) {
        // The blank put in front moves every position by one, hence p + 1. If "ab-cd" may break
        // after its hyphen, the finder reports 4 and the break is stored as 3 characters. The end
        // of the letters is always the last break, and a piece of blanks has none.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line,
                                   QLatin1Char(' ') + text.left(word.Letters));
        for (int p = 1; p < word.Letters; ++p) {
            finder.setPosition(p + 1);
            if (finder.isAtBoundary() && !addBreak(p))
                return word;
        }
        if (!addBreak(word.Letters))
            return word;
    }
    word.Exact = true;
    return word;
}

const TProtocolLayout::TWord& TProtocolLayout::Word(bool bold, QStringView text) {
    auto found = FWords[bold].find(text);
    if (found != FWords[bold].end())
        return found->second;
    // A full cache is emptied for both fonts, which destroys the words in it. A reference from an
    // earlier call must therefore not be used after calling this again.
    if (WordCount() >= MaxWords) {
        FWords[0].clear();
        FWords[1].clear();
    }
    const QString key = text.toString();
    return FWords[bold].emplace(key, Shape(bold, key)).first->second;
}

namespace {

quint64 JunctionKey(QChar last, int blanks, QChar first) {
    // Three fields of 16 bits: "+", one blank and "3" give 0x2B00330001. Blank counts from 0xFFFF
    // up share one key.
    return (quint64(last.unicode()) << 32) | (quint64(first.unicode()) << 16) |
           quint64(std::min(blanks, 0xFFFF));
}

} // namespace

void TProtocolLayout::SetJunction(bool bold, QChar last, int blanks, QChar first, bool apart) {
    FJunctions[bold].insert(JunctionKey(last, blanks, first), apart);
    // The table for ASCII pairs with one blank holds 0 for unknown, 1 for apart and 2 for not
    // apart. Regular "+" and "3" are at (0 * 128 + 43) * 128 + 51 = 5555; the highest index is
    // 32767.
    if (blanks == 1 && last.unicode() < 128 && first.unicode() < 128)
        FAsciiJunctions[(bold * 128 + last.unicode()) * 128 + first.unicode()] = apart ? 1 : 2;
}

// Tells whether two words can be shaped one by one and set side by side with the same picture as
// when shaped together. Only the characters next to the blanks are tried, and the answer is kept.
bool TProtocolLayout::JunctionShapesApart(bool bold, QChar last, int blanks, QChar first) {
    const bool ascii = blanks == 1 && last.unicode() < 128 && first.unicode() < 128;
    quint8* known =
        ascii ? &FAsciiJunctions[(bold * 128 + last.unicode()) * 128 + first.unicode()] : nullptr;
    if (known && *known != 0)
        return *known == 1;
    const quint64 key = JunctionKey(last, blanks, first);
    auto found = FJunctions[bold].constFind(key);
    if (found != FJunctions[bold].constEnd())
        return *found;
    const QString spaces(blanks, QLatin1Char(' '));
    const TWord whole = Shape(bold, last + spaces + first);
    const TWord left = Shape(bold, last + spaces);
    const TWord right = Shape(bold, QString(first));
    // Any part that is not exact makes the answer no, which sends the block to Qt's layout.
    bool apart = whole.Exact && left.Exact && right.Exact &&
                 whole.Glyphs.size() == left.Glyphs.size() + right.Glyphs.size();
    for (std::size_t i = 0; apart && i < whole.Glyphs.size(); ++i) {
        const bool inLeft = i < left.Glyphs.size();
        const quint32 glyph = inLeft ? left.Glyphs[i] : right.Glyphs[i - left.Glyphs.size()];
        // The right part starts where the left one's advance ends: if "+ " is 12 wide, the glyph
        // of "3" must stand at 12 in the whole. Kerning across the blank would move it.
        const qreal x = inLeft ? left.X[i] : left.Advance + right.X[i - left.Glyphs.size()];
        apart = glyph == whole.Glyphs[i] && x == whole.X[i];
    }
    apart = apart && whole.Advance == left.Advance + right.Advance;
    if (known) {
        *known = apart ? 1 : 2;
        return apart;
    }
    if (FJunctions[bold].size() >= MaxWords)
        FJunctions[bold].clear();
    FJunctions[bold].insert(key, apart);
    return apart;
}

namespace {

// The pieces of a block: each word with the blanks after it, in one font; a piece of blanks only
// where a font's text begins with blanks.
template <class TVisit> bool ForEachPiece(const QString& text, int head, TVisit&& visit) {
    // The visitor gets the start, the length with blanks, the number of letters and the font, and
    // stops the walk by returning false. "12 + 3" with a head of 3 gives (0, 3, 2, bold), (3, 2,
    // 1) and (5, 1, 1). With a head of 2, the blank after "12" becomes a piece without letters.
    // The head must not exceed the text's length, since characters are read up to it.
    int pos = 0;
    const int size = text.size();
    while (pos < size) {
        const bool bold = pos < head;
        const int end = bold ? head : size;
        int letters = pos;
        while (letters < end && !IsBlank(text[letters]))
            ++letters;
        // A word running on in the other font is shaped by Qt across both.
        if (letters == end && end < size && !IsBlank(text[end]) && letters > pos)
            return false;
        int blanks = letters;
        while (blanks < end && IsBlank(text[blanks]))
            ++blanks;
        if (!visit(pos, blanks - pos, letters - pos, bold))
            return false;
        pos = blanks;
    }
    return true;
}

} // namespace

// Fills lines greedily with the segments between the words' breaks. False means that Qt has to lay
// out the block; the result may then already hold some lines and must be dropped.
bool TProtocolLayout::LayWords(const TBlock& block, qreal width, TResult& result) {
    const QString& text = block.Text;
    if (!std::all_of(text.begin(), text.end(), IsPlain) ||
        (!text.isEmpty() && (IsBlank(text.front()) || IsBlank(text.back()))))
        return false;

    struct TLineState {
        int Start = 0;
        int End = 0;         // after the committed text
        qreal Width = 0;     // of the committed text
        qreal Blanks = 0;    // pending blanks after it
        bool BlankFont[2]{}; // the fonts of those blanks
        bool Font[2]{};      // the fonts of the committed text
        bool Empty = true;
        qreal LastBearing = 0; // of the glyph before the place the line was broken at
    } line;
    int y = 0;
    // Closes the line before the character at next and starts an empty one there. The length
    // includes the blanks at the break, but their width and font do not count for the line.
    const auto finish = [&](int next) {
        if (line.Width - line.LastBearing > width)
            return false; // Qt would break this line anywhere
        TMetrics metrics;
        for (int f = 0; f < 2; ++f)
            if (line.Font[f])
                metrics.Add(FMetrics[f]);
        TLine out;
        out.Start = line.Start;
        out.Length = next - line.Start;
        out.Y = y;
        out.Height = metrics.Height();
        out.Ascent = metrics.Ascent;
        out.Natural = metrics.Natural();
        result.Lines.push_back(out);
        // Whole pixels keep the lines on the pixel grid. A negative leading draws the next line
        // up: -1.5 is rounded to -1.
        y += out.Height;
        if (metrics.Leading < 0)
            y += static_cast<int>(std::ceil(metrics.Leading));
        line = TLineState();
        line.Start = next;
        line.End = next;
        return true;
    };

    QChar previousLast;
    bool previousBold = false;
    int previousBlanks = 0;
    const bool laid =
        ForEachPiece(text, block.Head, [&](int start, int length, int letters, bool bold) {
            // The reference stays valid for the whole visit, because JunctionShapesApart calls
            // Shape directly and leaves Word's cache alone.
            const TWord& word = Word(bold, QStringView(text).mid(start, length));
            if (!word.Exact)
                return false;
            // The check is for neighbours in one font only; a change of font separates the shaping
            // anyway.
            if (letters > 0 && previousBlanks > 0 && previousBold == bold &&
                !JunctionShapesApart(bold, previousLast, previousBlanks, text[start]))
                return false;
            qreal before = 0;
            for (std::size_t b = 0; b < word.Breaks.size(); ++b) {
                const TWord::TBreak& brk = word.Breaks[b];
                const qreal segment = brk.Width - before;
                qreal wide = line.Width + line.Blanks + segment;
                // The glyph's own bearing matters only near the line's end. With width 100 and a
                // smallest bearing of -2, a text 97 wide is left as it is, while at 99 a bearing
                // of -1.5 makes it 100.5 and the line breaks.
                const qreal bearing = wide - FMinRightBearing[bold] > width ? -brk.RightBearing : 0;
                const bool first = line.Empty;
                // With 60 committed, 5 of blanks and a segment of 40, a width of 100 is exceeded:
                // the line closes at 60, the blanks are dropped and the new line starts with 40.
                if (!line.Empty && wide + bearing > width) {
                    // The glyph before the break: a blank's bearing does not count.
                    line.LastBearing = b == 0 ? 0 : word.Breaks[b - 1].RightBearing;
                    if (!finish(start + (b == 0 ? 0 : word.Breaks[b - 1].Chars)))
                        return false;
                    wide = segment;
                }
                line.Width = wide;
                line.Blanks = 0;
                // The blanks now stand between words, so their fonts count for the line's height
                // from here on.
                for (int f = 0; f < 2; ++f)
                    line.Font[f] = line.Font[f] || line.BlankFont[f];
                line.BlankFont[0] = line.BlankFont[1] = false;
                line.Font[bold] = true;
                line.Empty = false;
                line.End = start + brk.Chars;
                line.LastBearing = brk.RightBearing;
                if ((first || line.Start == start + (b == 0 ? 0 : word.Breaks[b - 1].Chars)) &&
                    line.Width - line.LastBearing > width)
                    return false; // a word wider than the line: Qt breaks it anywhere
                before = brk.Width;
            }
            // What is left after the last break is the width of the blanks. It stays pending until
            // another segment follows on the same line.
            const qreal blanks = word.Advance - before;
            if (line.Empty && letters == 0 && start == line.Start)
                return false; // a line that would begin with blanks
            line.Blanks += blanks;
            line.BlankFont[bold] = line.BlankFont[bold] || blanks > 0;
            if (line.Blanks > width)
                return false;
            if (letters > 0) {
                previousLast = text[start + letters - 1];
                previousBold = bold;
            }
            previousBlanks = length - letters;
            return true;
        });
    if (!laid)
        return false;
    if (!line.Font[0] && !line.Font[1])
        line.Font[0] = true; // an empty block has the regular font's height
    // The last line is still open after the walk; closing it at the text's end makes the lines
    // cover the whole block.
    if (!finish(text.size()))
        return false;
    result.Height = y;
    return true;
}

// Lays out the block with Qt itself, using the margin, width and bold head that LayWords works
// with, so both ways agree on where lines go.
std::unique_ptr<QTextLayout> TProtocolLayout::QtLayout(const TBlock& block,
                                                       int viewportWidth) const {
    auto layout = std::make_unique<QTextLayout>(block.Text, FFont[0]);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    if (block.Head > 0) {
        QTextLayout::FormatRange head;
        head.start = 0;
        head.length = block.Head;
        head.format.setFontWeight(QFont::Bold);
        layout->setFormats({head});
    }
    const qreal width = LineWidth(viewportWidth);
    layout->beginLayout();
    qreal height = 0;
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        // Without this, the line's height would leave out the leading that TMetrics counts.
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(Margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout->endLayout();
    return layout;
}

TProtocolLayout::TResult TProtocolLayout::LayWhole(const TBlock& block, int viewportWidth) const {
    TResult result;
    result.Whole = true;
    const std::unique_ptr<QTextLayout> layout = QtLayout(block, viewportWidth);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        result.Lines.push_back({line.textStart(), line.textLength(), int(line.y()),
                                int(line.height()), line.ascent(),
                                line.naturalTextRect().height()});
        // Overwritten by each line, so the last one sets the height of the block.
        result.Height = int(line.y() + line.height());
        if (line.leading() < 0)
            result.Height += int(std::ceil(line.leading()));
    }
    return result;
}

TProtocolLayout::TResult TProtocolLayout::Lay(const TBlock& block, int viewportWidth) {
    const qreal width = LineWidth(viewportWidth);
    TResult result;
    // Lines gathered before LayWords gave up are dropped with this result, as LayWhole builds its
    // own.
    if (LayWords(block, width, result))
        return result;
    return LayWhole(block, viewportWidth);
}

// Walks through the pieces and the lines together, with x as the pen position in the current line.
// It does not look at Whole, so the layout must be one that LayWords made for this block: a word
// that is not exact may lack glyphs.
void TProtocolLayout::Draw(QPainter& painter, const TBlock& block, const TResult& layout, qreal y) {
    const QString& text = block.Text;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    QRawFont font;
    // A glyph run has a single font, so glyphs are gathered until the font changes. Their
    // positions already include the line and the margin, hence the origin at zero.
    const auto flush = [&] {
        if (glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(), run);
        glyphs.clear();
        positions.clear();
    };
    std::size_t lineIndex = 0;
    qreal x = Margin;
    ForEachPiece(text, block.Head, [&](int start, int length, int letters, bool bold) {
        const TWord& word = Word(bold, QStringView(text).mid(start, length));
        if (letters == 0) {
            x += word.Advance; // blanks draw nothing
            return true;
        }
        // The piece's glyphs line by line, from the break the line begins at.
        int from = 0; // glyph
        qreal fromX = 0;
        while (lineIndex < layout.Lines.size()) {
            const TLine& line = layout.Lines[lineIndex];
            const int lineEnd = line.Start + line.Length;
            // The piece begins at or after the line's end, so it belongs to a later line. The last
            // line is never left.
            if (start + from >= lineEnd && lineIndex + 1 < layout.Lines.size()) {
                ++lineIndex;
                x = Margin;
                continue;
            }
            int to = int(word.Glyphs.size());
            bool continues = false;
            // Finds out whether the line ends inside this word. For "ab-cd" at 10 and a line
            // ending at 13, the break after 3 characters matches and only the glyphs up to it are
            // drawn here. A break at the end of the letters needs no split.
            for (const TWord::TBreak& brk : word.Breaks)
                if (start + brk.Chars == lineEnd && brk.Chars < letters) {
                    to = brk.Glyphs;
                    continues = true;
                    break;
                }
            if (!font.isValid() || font != word.Font) {
                flush();
                font = word.Font;
            }
            const qreal baseline = y + line.Y + line.Ascent;
            for (int g = from; g < to; ++g) {
                glyphs.append(word.Glyphs[g]);
                // Taking off fromX brings the rest of a broken word to the margin: after a break
                // at width 24, a glyph at 24 is drawn at x itself.
                positions.append(QPointF(x + word.X[g] - fromX, baseline));
            }
            if (!continues) {
                x += word.Advance - fromX;
                break;
            }
            from = to;
            fromX = from < int(word.X.size()) ? word.X[from] : word.Advance;
            // the next line begins with the rest of the word
            for (const TWord::TBreak& brk : word.Breaks)
                if (brk.Glyphs == to) {
                    // The break's width is the place from which LayWords measured the next
                    // segment, so the drawn rest matches the width counted for the line.
                    fromX = brk.Width;
                    break;
                }
            ++lineIndex;
            x = Margin;
        }
        return true;
    });
    // The glyphs of the last font are still waiting here.
    flush();
}
