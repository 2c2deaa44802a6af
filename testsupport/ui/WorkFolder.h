#pragma once

#include "formats/OptionsFile.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A fresh working folder holding an options file of the default settings, entered for the
// object's lifetime: the window reads its options file from the folder it runs in.
class TWorkFolder {
public:
    TWorkFolder() : OldDir(QDir::currentPath()) {
        QDir::setCurrent(Dir.path());
        WriteOptionsFile(OptionsFileName, TSettings{});
    }
    ~TWorkFolder() { QDir::setCurrent(OldDir); }
    TWorkFolder(const TWorkFolder&) = delete;
    TWorkFolder& operator=(const TWorkFolder&) = delete;

private:
    QTemporaryDir Dir;
    QString OldDir;
};
