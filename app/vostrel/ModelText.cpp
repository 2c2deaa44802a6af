/*
 * Converts text in both directions by way of UTF-8, the form QString and the Cp1252 routines
 * share.
 */
#include "ModelText.h"

#include "rtl/Cp1252.h"

#include <string>

QString ModelToQString(std::string_view cp1252) {
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QByteArray QStringToModel(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::string bytes =
        Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    // Copies the bytes, since the local string ends with this call.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
