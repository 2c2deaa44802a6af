/*
 * Renders a caller's drawing either into SVG bytes or onto one printed page. Both ways hand a
 * ready painter to the same kind of paint callback, which draws in picture units and need not know
 * the target. Print leaves the choice of printer to another callback, whose signature leaves room
 * for PrintDialog to be wrapped in it; the caller keeps the last PDF name between calls.
 */
#include "Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgGenerator>

#include <algorithm>

QByteArray TPictures::SvgPicture(QSize size, const QString& title, const QString& description,
                                 const TPaint& paint) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    svg.setTitle(title);
    svg.setDescription(description);
    QPainter p;
    if (!p.begin(&svg))
        return {};
    paint(p);
    // The generator writes the document out when painting ends, so this must come before bytes is
    // returned.
    p.end();
    return bytes;
}

IPictureModule::TPrinted TPictures::Print(const QString& docName, const QString& creator,
                                          const std::function<bool(QPrinter&)>& choose, QSize size,
                                          const QFont& headerFont, const QString& header,
                                          const TPaint& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    printer.setCreator(creator);
    // The document name is set before this call because PrintDialog derives a PDF name from it.
    // Page size and resolution are read only afterwards, since the choice can change them.
    if (!choose(printer))
        return TPrinted::Cancelled;
    QPainter p;
    if (!p.begin(&printer))
        return TPrinted::Failed;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect paper(QPoint(0, 0), page.size());

    // The header line: file name and date, a rule beneath.
    p.setFont(headerFont);
    // Measured against the printer, so that heights come out in its dots and not in the screen's.
    const QFontMetrics fm(headerFont, &printer);
    p.setPen(Qt::black);
    p.drawText(QRect(paper.left(), paper.top(), paper.width(), fm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, header);
    const int ruleY = paper.top() + fm.height() + fm.height() / 4;
    p.drawLine(paper.left(), ruleY, paper.right(), ruleY);

    // The picture, as large as the rest of the page allows, centred across it.
    const QRect room(paper.left(), ruleY + fm.height(), paper.width(),
                     paper.bottom() - ruleY - fm.height());
    // A small model is not blown up beyond twice its size on a screen of 96 dots per inch.
    const qreal largest = 2.0 * printer.resolution() / 96.0;
    // The tightest limit wins. At 600 dots per inch largest is 12.5; a 200 x 100 picture in a room
    // of 4800 x 6600 could grow 24 or 66 times, so it gets 12.5, becomes 2500 wide and starts 1150
    // from the left.
    const qreal scale = std::min(
        {qreal(room.width()) / size.width(), qreal(room.height()) / size.height(), largest});
    const qreal x = room.left() + (room.width() - size.width() * scale) / 2;
    // Moving comes before scaling because x and room are in printer dots; the clip comes after
    // both, as size is in picture units.
    p.translate(x, room.top());
    p.scale(scale, scale);
    p.setClipRect(QRect(QPoint(0, 0), size));
    paint(p);
    return p.end() ? TPrinted::Printed : TPrinted::Failed;
}

bool TPictures::PrintDialog(QPrinter& printer, QWidget* owner, std::string& lastPdfName) {
    // Without a printer the dialog offers printing to a PDF file, and starts there.
    if (QPrinterInfo::availablePrinterNames().isEmpty() || !lastPdfName.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(
            lastPdfName.empty()
                ? QDir::current().filePath(printer.docName() + QStringLiteral(".pdf"))
                : QString::fromStdString(lastPdfName));
    }
    QPrintDialog d(&printer, owner);
    d.setWindowTitle(QStringLiteral("Drucken"));
    // Print fills a single page, so a selection or page range has no use.
    d.setOption(QAbstractPrintDialog::PrintSelection, false);
    d.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (d.exec() != QDialog::Accepted)
        return false;
    // A remembered name makes the next dialog start with PDF again; choosing a real printer
    // forgets it, and cancelling leaves it as it was.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        lastPdfName = printer.outputFileName().toStdString();
    else
        lastPdfName.clear();
    return true;
}

IPictureModule* VostrelPictureModule() {
    static TPictures pictures;
    return &pictures;
}
