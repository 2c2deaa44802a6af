/*
 * Loads the shared library for printing and SVG at the first need and hands out its object.
 * PictureModule() tries the candidate files in order and keeps the first object it gets, so a file
 * set through UsePictureModuleFile counts only when set before that first success. A search that
 * finds nothing is not remembered: it throws, and the next call tries again.
 */
#include "PictureModule.h"

#include "rtl/RtlError.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

QString& ChosenFile() {
    static QString file;
    return file;
}

} // namespace

IPictureModule* LoadPictureModule(const QString& file) {
    using TEntry = IPictureModule* (*)();
    QLibrary library(file);
    // A module once loaded stays for the rest of the run; QLibrary never unloads on its own.
    if (!library.load())
        return nullptr;
    // A library that loads but lacks the entry function gives nullptr too, so the search goes on
    // to the next place.
    const auto entry = reinterpret_cast<TEntry>(library.resolve(PictureModuleEntry));
    return entry != nullptr ? entry() : nullptr;
}

IPictureModule& PictureModule() {
    static IPictureModule* module = nullptr;
    if (module != nullptr)
        return *module;
    const QDir program(QCoreApplication::applicationDirPath());
    const QString name = QString::fromLatin1(PictureModuleFileName);
    QStringList places;
    if (!ChosenFile().isEmpty())
        places << ChosenFile();
    places << program.filePath(QStringLiteral(VOSTREL_MODULE_DIR "/") + name)
           << program.filePath(name);
    for (const QString& place : places)
        if ((module = LoadPictureModule(place)) != nullptr)
            return *module;
    throw TRtlError(TRtlError::TKind::InOut, "Das Modul für Drucken und SVG-Bilder (" +
                                                 std::string(PictureModuleFileName) +
                                                 ") fehlt; die Installation ist unvollständig.");
}

void UsePictureModuleFile(const QString& file) {
    ChosenFile() = file;
}
