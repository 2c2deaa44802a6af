#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <unordered_map>
#include <vector>

// How the protocol view breaks its lines into visual lines and where their glyphs go: the same
// lines, heights and glyph positions as a plain text document gets from Qt's own text layout,
// wrapped at word boundaries or anywhere, at a given width, with the document margin of 4 pixels.
//
// Qt shapes a whole line each time it is laid out; the protocol's vocabulary is small, so here each
// word is shaped once, with its trailing blanks, and a line is put together from its words by their
// advances. That gives the glyphs of shaping the line whole as long as no glyph of a word depends
// on the word beside it; every junction of a word, its blank and the next word is checked once
// against shaping the three characters whole. A line the words cannot build exactly (a failing
// junction, a word wider than the line, characters outside the plain scripts) is laid out by
// QTextLayout itself.
class TProtocolLayout {
public:
    static constexpr int Margin = 4;

    // A line of the protocol, its first Head characters in bold.
    struct TBlock {
        QString Text;
        int Head = 0;
    };
    // A visual line of a block, in the block's own coordinates.
    struct TLine {
        int Start = 0;  // first character
        int Length = 0; // characters, trailing blanks included
        int Y = 0;      // top; the first line's is 0
        int Height = 0;
        qreal Ascent = 0;
        qreal Natural = 0; // the height before rounding up, which the view scrolls by
    };
    struct TResult {
        std::vector<TLine> Lines;
        int Height = 0;     // of the lines, without the document margin
        bool Whole = false; // laid out by QTextLayout, and drawn by it
    };

    explicit TProtocolLayout(const QFont& font);

    const QFont& Font() const { return FFont[0]; }
    // The lines of a block at the width of the view's viewport.
    TResult Lay(const TBlock& block, int viewportWidth);
    // The block laid out by Qt, for drawing a selection and for finding characters on screen.
    std::unique_ptr<QTextLayout> QtLayout(const TBlock& block, int viewportWidth) const;
    // Draws the lines of a block laid out from words; the block's top at y, the lines' left at
    // the margin.
    void Draw(QPainter& painter, const TBlock& block, const TResult& layout, qreal y);

    // Words kept shaped; the cache starts afresh when it grows past this.
    static constexpr int MaxWords = 2048;
    int WordCount() const { return int(FWords[0].size() + FWords[1].size()); }

    // Whether the junction of a word ending in `last`, `blanks` blanks and a word beginning with
    // `first` shapes as its pieces do (public for the tests).
    bool JunctionShapesApart(bool bold, QChar last, int blanks, QChar first);
    // Records a junction's verdict, as a font with kerning across blanks would give it.
    void SetJunction(bool bold, QChar last, int blanks, QChar first, bool apart);

private:
    // A word and the blanks after it, shaped on its own in one font.
    struct TWord {
        QRawFont Font;
        std::vector<quint32> Glyphs;
        std::vector<qreal> X; // glyph positions from the word's start
        int Length = 0;       // characters with the blanks
        int Letters = 0;      // characters without them
        qreal Advance = 0;    // with the blanks
        // The places the word may be broken after, the last one its end: the characters before,
        // their glyphs, their width and the negative right bearing of the glyph before.
        struct TBreak {
            int Chars;
            int Glyphs;
            qreal Width;
            qreal RightBearing;
        };
        std::vector<TBreak> Breaks;
        bool Exact = false; // can be put together with others by its advance
    };
    const TWord& Word(bool bold, QStringView text);
    TWord Shape(bool bold, const QString& text) const;
    bool LayWords(const TBlock& block, qreal width, TResult& result);
    TResult LayWhole(const TBlock& block, int viewportWidth) const;

    QFont FFont[2]; // regular, bold
    QFontMetricsF FMetrics[2];
    qreal FMinRightBearing[2];
    // Looked up by a piece of a line's text without copying it.
    struct THash {
        using is_transparent = void;
        std::size_t operator()(QStringView s) const {
            std::size_t h = 14695981039346656037u; // FNV-1a: words are short
            for (QChar c : s)
                h = (h ^ c.unicode()) * 1099511628211u;
            return h;
        }
    };
    struct TEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
    };
    std::unordered_map<QString, TWord, THash, TEqual> FWords[2];
    QHash<quint64, bool> FJunctions[2];
    // The verdicts on junctions of ASCII characters with one blank, found without hashing:
    // 0 not yet checked, 1 shapes apart, 2 does not.
    std::vector<quint8> FAsciiJunctions = std::vector<quint8>(2 * 128 * 128, 0);
};
