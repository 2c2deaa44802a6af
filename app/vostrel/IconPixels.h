#pragma once

#include <QImage>

#include <cstdint>
#include <span>
#include <string_view>

// The program's icon ("program", 16 to 64 pixels), the toolkit's built-in toolbar pictures
// ("file", "left", ..., 16 and 32 pixels), the menu bar's overflow arrow ("toolbar-ext-h", 8, 16
// and 32 pixels wide) and the toolbar's own (named by ToolbarPictures.h, 16 pixels), made into
// pixels when the program is built: a start decodes, renders and draws no picture for them.
struct TIconPixels {
    const char* Name;
    int Size; // the width
    int Height;
    const std::uint32_t* Pixels; // Size x Height, premultiplied ARGB, line by line
};

std::span<const TIconPixels> IconPixelTable();

// The picture of that name and width over the table's pixels (no copy); null if there is none.
QImage IconPixels(std::string_view name, int size);
