#pragma once

#include <QByteArray>
#include <QFont>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

class QPainter;
class QPrinter;
class QWidget;

// Printing and SVG pictures are all the program needs of the toolkit's print and SVG libraries.
// They live in a module of their own, loaded at the first print or SVG export, so that a start
// loads neither library. The module hands out one object of this class; it only draws through
// the callbacks it is given and knows nothing else of the program.
class IPictureModule {
public:
    // Draws a picture onto a painter whose (0, 0) is the picture's top-left corner.
    using TPaint = std::function<void(QPainter&)>;
    enum class TPrinted { Printed, Cancelled, Failed };

    // The SVG document of a picture of size (96 dots per inch); empty when it cannot be made.
    virtual QByteArray SvgPicture(QSize size, const QString& title, const QString& description,
                                  const TPaint& paint) = 0;
    // Makes a high-resolution printer for docName, lets choose set it up (the print dialog:
    // false cancels), and prints the picture of size on one page below the header line, scaled
    // to fit (a small one at most to twice its screen size).
    virtual TPrinted Print(const QString& docName, const QString& creator,
                           const std::function<bool(QPrinter&)>& choose, QSize size,
                           const QFont& headerFont, const QString& header, const TPaint& paint) = 0;
    // The toolkit's print dialog on printer, owned by owner. Without a printer it offers a PDF
    // file, and so it does after a PDF was printed: lastPdfName (UTF-8) is that file, kept up
    // to date here.
    virtual bool PrintDialog(QPrinter& printer, QWidget* owner, std::string& lastPdfName) = 0;

protected:
    ~IPictureModule() = default;
};

// The module's file name, and the function it exports that returns its object.
inline constexpr const char* PictureModuleFileName = "libvostrel_pictures.so";
inline constexpr const char* PictureModuleEntry = "VostrelPictureModule";

// The module in file (a full path), loaded once; nullptr when it is missing or not the module.
IPictureModule* LoadPictureModule(const QString& file);
// The module beside the program: in the installed library folder (VOSTREL_MODULE_DIR, relative
// to the program's folder) or in the program's own folder, as in the build. Throws TRtlError
// when it is in neither.
IPictureModule& PictureModule();
// Where PictureModule() looks first: for programs that do not sit beside it (the tests).
void UsePictureModuleFile(const QString& file);
