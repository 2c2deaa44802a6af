// Build step: turns the program's icon, the toolkit's built-in toolbar pictures and the toolbar's
// own drawings (at single density) into the pixels the window shows, written as a C++ table, so
// that a start of the program decodes and renders no picture. Each picture goes through a pixmap as
// at run time: what the table holds is what a pixmap made from the picture would hold.
#include "../ToolbarPictures.h"
#include "view/ScreenModel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct TPicture {
    std::string Name;
    QImage Pixels;
};

QImage ThroughPixmap(const QPixmap& pm) {
    return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_ICON.svg OUT.cpp\n", argv[0]);
        return 2;
    }
    // The built-in pictures are resources of the widgets library.
    QApplication app(argc, argv);
    std::vector<TPicture> pictures;

    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        svg.render(&p);
        p.end();
        pictures.push_back({"program", ThroughPixmap(pm)});
    }
    for (const char* name : {"file", "standardbutton-open", "standardbutton-save", "left", "right"})
        for (const int size : {16, 32}) {
            const QString path =
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                    .arg(QLatin1String(name))
                    .arg(size);
            const QImage picture(path, "PNG");
            if (picture.size() != QSize(size, size)) {
                std::fprintf(stderr, "%s: no picture %s\n", argv[0], qPrintable(path));
                return 1;
            }
            pictures.push_back({name, ThroughPixmap(QPixmap::fromImage(picture))});
        }
    // The arrow of the menu bar's overflow button, which every menu bar makes: 8, 16 and 32
    // pixels wide, as flat as the arrow.
    for (const int width : {8, 16, 32}) {
        const QString path =
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png")
                .arg(width);
        const QImage picture(path, "PNG");
        if (picture.width() != width) {
            std::fprintf(stderr, "%s: no picture %s\n", argv[0], qPrintable(path));
            return 1;
        }
        pictures.push_back({"toolbar-ext-h", ThroughPixmap(QPixmap::fromImage(picture))});
    }

    for (int i = 1; i <= PointerCount; ++i)
        pictures.push_back({PointerPictureName(i), ThroughPixmap(PointerPixmap(i, 1))});
    for (const TStructureKind k : {skTree, skList, skQueue, skStack, skGeneralList})
        pictures.push_back({StructureKindPictureName(k), ThroughPixmap(StructureKindPixmap(k, 1))});

    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    std::fprintf(out, "// Made by MakeIconPixels when the program is built; do not edit.\n");
    std::fprintf(out, "#include \"IconPixels.h\"\n\n#include <cstdint>\n\nnamespace {\n\n");
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const QImage& img = pictures[k].Pixels;
        std::fprintf(out, "alignas(16) const std::uint32_t Pixels%zu[] = {", k);
        for (int y = 0; y < img.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                std::fprintf(out, "%s0x%08xu,", (y * img.width() + x) % 8 == 0 ? "\n    " : " ",
                             line[x]);
        }
        std::fprintf(out, "\n};\n");
    }
    std::fprintf(out, "\nconst TIconPixels Table[] = {\n");
    for (std::size_t k = 0; k < pictures.size(); ++k)
        std::fprintf(out, "    {\"%s\", %d, %d, Pixels%zu},\n", pictures[k].Name.c_str(),
                     pictures[k].Pixels.width(), pictures[k].Pixels.height(), k);
    std::fprintf(out, "};\n\n} // namespace\n\n");
    std::fprintf(out, "std::span<const TIconPixels> IconPixelTable() {\n    return Table;\n}\n");
    if (std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
