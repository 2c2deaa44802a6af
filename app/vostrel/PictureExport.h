#pragma once

#include "ScreenPainter.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <string>

class QPrinter;

enum class TPictureFormat { Png, Svg };

// The space left around the drawing in a picture.
constexpr int PictureMargin = 8;

// The part of the canvas a picture shows: what is drawn, with the margin around it.
QRect PictureArea(const TScreen& s, const TScreenLook& look);
// The picture on the button-face background, the area's top-left corner at (0, 0).
QImage RenderPicture(const TScreen& s, const TScreenLook& look);
// The picture as the bytes of a PNG or SVG file; title names the model in an SVG.
QByteArray PictureBytes(const TScreen& s, const TScreenLook& look, TPictureFormat format,
                        const QString& title);
// Writes the picture to path (UTF-8) atomically, like every file the program writes; failures
// throw TRtlError.
void ExportPicture(const TScreen& s, const TScreenLook& look, const std::string& path,
                   TPictureFormat format, const QString& title);
// Prints the picture on one page, scaled to fit below the header line (a small one at most to
// twice its screen size). choose sets up the printer made for docName (the print dialog); false
// cancels, and so the result is false. Throws TRtlError when the printer cannot be written to.
bool PrintPicture(const TScreen& s, const TScreenLook& look, const QString& docName,
                  const QString& creator, const QString& header,
                  const std::function<bool(QPrinter&)>& choose);
