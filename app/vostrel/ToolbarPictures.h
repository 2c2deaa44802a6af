#pragma once

#include "model/ModelState.h"

#include <QPixmap>

#include <functional>
#include <string>

class QPainter;

// The toolbar's own pictures, drawn in a 16 x 16 grid. They are drawn when the program is built
// too (MakeIconPixels), so that a start at single density draws none of them.
constexpr int ToolbarPictureSize = 16;

// A picture of the grid on a transparent pixmap, scale device pixels to a grid unit.
QPixmap DrawnPixmap(const std::function<void(QPainter&)>& draw, int scale);
// Pointer i's colour dot with its arrow.
QPixmap PointerPixmap(int i, int scale);
// The figure of a structure kind.
QPixmap StructureKindPixmap(TStructureKind k, int scale);
// The figure of a structure kind at any size, for the options dialog.
QPixmap StructureKindPicture(TStructureKind k, int size);

// Their names in the table of pixels made at build time (IconPixels.h).
std::string PointerPictureName(int i);
std::string StructureKindPictureName(TStructureKind k);
