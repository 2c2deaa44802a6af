#pragma once

#include <QByteArray>
#include <QString>

#include "rtl/Cp1252.h"

#include <string_view>

// Model texts are Windows-1252 bytes; widgets speak QString. These are the only crossing.
QString ModelToQString(std::string_view cp1252);
inline QString ModelToQString(TCp1252View text) {
    return ModelToQString(text.Bytes());
}
QByteArray QStringToModel(const QString& text);
