/*
 * Turns a screen state into a picture for a file or for the printer. PaintPicture draws it for the
 * PNG image, the SVG document and the printed page alike, so all three show the same area. PNG is
 * encoded here through QImage; SVG and printing go through the object PictureModule() returns,
 * which calls back for the drawing. ExportPicture makes the complete file in memory before it
 * writes, so a failed rendering never touches the target path.
 */
#include "PictureExport.h"

#include "PictureModule.h"
#include "rtl/RtlError.h"
#include "rtl/TextFile.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <filesystem>

QRect PictureArea(const TScreen& s, const TScreenLook& look) {
    const QRect drawn = DrawnArea(s, look);
    // Nothing drawn still makes a picture: the empty background.
    const QRect area = drawn.isEmpty() ? QRect(0, 0, 1, 1) : drawn;
    // With the margin of 8 the empty canvas gives 17 x 17 pixels: 1 plus 8 on either side.
    return area.adjusted(-PictureMargin, -PictureMargin, PictureMargin, PictureMargin);
}

namespace {

void PaintPicture(QPainter& p, const TScreen& s, const TScreenLook& look, const QRect& area) {
    // The fill must come before the shift, while (0, 0) is still the picture's corner. Afterwards
    // canvas coordinates apply: for an area starting at (-8, 12) the shift is (8, -12), which
    // takes that point to (0, 0).
    p.fillRect(QRect(QPoint(0, 0), area.size()), look.Palette.brush(QPalette::Window));
    p.translate(-area.topLeft());
    PaintScreen(p, s, look);
}

} // namespace

QImage RenderPicture(const TScreen& s, const TScreenLook& look) {
    const QRect area = PictureArea(s, look);
    // QImage leaves new pixels uninitialised; the fill in PaintPicture gives them their first
    // value.
    QImage img(area.size(), QImage::Format_RGB32);
    QPainter p(&img);
    PaintPicture(p, s, look, area);
    return img;
}

QByteArray PictureBytes(const TScreen& s, const TScreenLook& look, TPictureFormat format,
                        const QString& title) {
    if (format == TPictureFormat::Png) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        if (!RenderPicture(s, look).save(&out, "PNG"))
            throw TRtlError::InOut(0);
        return bytes;
    }
    const QRect area = PictureArea(s, look);
    // The generator writes the title as it is; a file name may hold "&" or "<".
    QByteArray bytes = PictureModule().SvgPicture(
        area.size(), title.toHtmlEscaped(), QStringLiteral("Zeigermodell aus Vostrel"),
        [&](QPainter& p) { PaintPicture(p, s, look, area); });
    if (bytes.isEmpty())
        throw TRtlError::InOut(0);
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
    // The length goes along because PNG data holds zero bytes, at which a C string would end.
    WriteFileAtomic(std::filesystem::path(path),
                    std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

bool PrintPicture(const TScreen& s, const TScreenLook& look, const QString& docName,
                  const QString& creator, const QString& header,
                  const std::function<bool(QPrinter&)>& choose) {
    QFont headerFont = look.Font;
    headerFont.setPointSizeF(10);
    const QRect area = PictureArea(s, look);
    // Only Failed gets past the switch to the throw; a cancelled dialog is an ordinary result.
    switch (PictureModule().Print(docName, creator, choose, area.size(), headerFont, header,
                                  [&](QPainter& p) { PaintPicture(p, s, look, area); })) {
    case IPictureModule::TPrinted::Printed:
        return true;
    case IPictureModule::TPrinted::Cancelled:
        return false;
    case IPictureModule::TPrinted::Failed:
        break;
    }
    throw TRtlError(TRtlError::TKind::InOut, "Drucken nicht möglich");
}
