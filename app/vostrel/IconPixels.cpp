/*
 * Finds a picture by exact width and name; the image borrows the table's pixels, which must
 * therefore outlive it.
 */
#include "IconPixels.h"

QImage IconPixels(std::string_view name, int size) {
    for (const TIconPixels& p : IconPixelTable())
        if (p.Size == size && name == p.Name)
            return QImage(reinterpret_cast<const uchar*>(p.Pixels), size, p.Height,
                          size * static_cast<qsizetype>(sizeof(std::uint32_t)),
                          QImage::Format_ARGB32_Premultiplied);
    return {};
}
