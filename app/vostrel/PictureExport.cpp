#include "PictureExport.h"

#include "rtl/RtlError.h"
#include "rtl/TextFile.h"

#include <QBuffer>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <filesystem>

QRect PictureArea(const TScreen& s, const TScreenLook& look) {
    const QRect drawn = DrawnArea(s, look);
    // Nothing drawn still makes a picture: the empty background.
    const QRect area = drawn.isEmpty() ? QRect(0, 0, 1, 1) : drawn;
    return area.adjusted(-PictureMargin, -PictureMargin, PictureMargin, PictureMargin);
}

namespace {

void PaintPicture(QPainter& p, const TScreen& s, const TScreenLook& look, const QRect& area) {
    p.fillRect(QRect(QPoint(0, 0), area.size()), look.Palette.brush(QPalette::Window));
    p.translate(-area.topLeft());
    PaintScreen(p, s, look);
}

} // namespace

QImage RenderPicture(const TScreen& s, const TScreenLook& look) {
    const QRect area = PictureArea(s, look);
    QImage img(area.size(), QImage::Format_RGB32);
    QPainter p(&img);
    PaintPicture(p, s, look, area);
    return img;
}

QByteArray PictureBytes(const TScreen& s, const TScreenLook& look, TPictureFormat format,
                        const QString& title) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (format == TPictureFormat::Png) {
        if (!RenderPicture(s, look).save(&out, "PNG"))
            throw TRtlError::InOut(0);
        return bytes;
    }
    const QRect area = PictureArea(s, look);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(area.size());
    svg.setViewBox(QRect(QPoint(0, 0), area.size()));
    svg.setResolution(96);
    // The generator writes the title as it is; a file name may hold "&" or "<".
    svg.setTitle(title.toHtmlEscaped());
    svg.setDescription(QStringLiteral("Zeigermodell aus Vostrel"));
    QPainter p;
    if (!p.begin(&svg))
        throw TRtlError::InOut(0);
    PaintPicture(p, s, look, area);
    p.end();
    // XML has no place for control characters, which a content read from a file may hold; the
    // generator writes them as they are. In UTF-8 these bytes stand only for themselves.
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            c = '?';
    return bytes;
}

void ExportPicture(const TScreen& s, const TScreenLook& look, const std::string& path,
                   TPictureFormat format, const QString& title) {
    const QByteArray bytes = PictureBytes(s, look, format, title);
    WriteFileAtomic(std::filesystem::path(path),
                    std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void PrintPicture(QPrinter& printer, const TScreen& s, const TScreenLook& look,
                  const QString& header) {
    QPainter p;
    if (!p.begin(&printer))
        throw TRtlError(TRtlError::TKind::InOut, "Drucken nicht möglich");
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect paper(QPoint(0, 0), page.size());

    // The header line: file name and date, a rule beneath.
    QFont headerFont = look.Font;
    headerFont.setPointSizeF(10);
    p.setFont(headerFont);
    const QFontMetrics fm(headerFont, &printer);
    p.setPen(Qt::black);
    p.drawText(QRect(paper.left(), paper.top(), paper.width(), fm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, header);
    const int ruleY = paper.top() + fm.height() + fm.height() / 4;
    p.drawLine(paper.left(), ruleY, paper.right(), ruleY);

    // The picture, as large as the rest of the page allows, centred across it.
    const QRect area = PictureArea(s, look);
    const QRect room(paper.left(), ruleY + fm.height(), paper.width(),
                     paper.bottom() - ruleY - fm.height());
    // A small model is not blown up beyond twice its size on a screen of 96 dots per inch.
    const qreal largest = 2.0 * printer.resolution() / 96.0;
    const qreal scale = std::min(
        {qreal(room.width()) / area.width(), qreal(room.height()) / area.height(), largest});
    const qreal x = room.left() + (room.width() - area.width() * scale) / 2;
    p.translate(x, room.top());
    p.scale(scale, scale);
    p.setClipRect(QRect(QPoint(0, 0), area.size()));
    PaintPicture(p, s, look, area);
    if (!p.end())
        throw TRtlError(TRtlError::TKind::InOut, "Drucken nicht möglich");
}
