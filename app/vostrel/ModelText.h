#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// Model texts are Windows-1252 bytes; widgets speak QString. These two are the only crossing.
QString ModelToQString(std::string_view cp1252);
QByteArray QStringToModel(const QString& text);
