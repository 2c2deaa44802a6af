#include "PictureModule.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The widget tests do not sit beside the program: they find the module where the build put it.
const bool ModuleChosen = [] {
    UsePictureModuleFile(QStringLiteral(VOSTREL_PICTURE_MODULE));
    return true;
}();

TEST(PictureModule, OnlyTheModuleItselfIsTaken) {
    ASSERT_TRUE(ModuleChosen);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notALibrary = dir.filePath(QString::fromLatin1(PictureModuleFileName));
    {
        QFile f(notALibrary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Modul");
    }
    struct TCase {
        QString File;
        bool Found;
    };
    const TCase cases[] = {
        {QStringLiteral(VOSTREL_PICTURE_MODULE), true},
        {dir.filePath(QStringLiteral("fehlt/libvostrel_pictures.so")), false},
        {notALibrary, false},
        // A library, but not the module: it lacks the entry.
        {QStringLiteral("libz.so.1"), false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LoadPictureModule(c.File) != nullptr, c.Found) << c.File.toStdString();
}

} // namespace
