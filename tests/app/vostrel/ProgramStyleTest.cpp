#include "ProgramStyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The widget tests draw with the program's style, as the program does.
class TProgramStyleEnvironment : public testing::Environment {
public:
    void SetUp() override { UseProgramStyle(); }
};
[[maybe_unused]] testing::Environment* const ProgramStyleEnvironment =
    testing::AddGlobalTestEnvironment(new TProgramStyleEnvironment);

// Made from the build's pixels, the overflow arrow is the toolkit's own: the same sizes, and the
// same pixels in every mode at the sizes a button asks for; other pictures are the style's.
TEST(ProgramStyle, TheMenuBarsOverflowArrowIsTheToolkitsOwn) {
    const auto* ours = qobject_cast<TProgramStyle*>(QApplication::style());
    ASSERT_NE(ours, nullptr);
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(ours->baseStyle()->name()));
    ASSERT_NE(plain, nullptr);
    const QIcon expected = plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon arrow = ours->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_EQ(arrow.availableSizes(), expected.availableSizes());
    for (const QSize size :
         {QSize(8, 5), QSize(16, 10), QSize(16, 16), QSize(32, 20), QSize(24, 24), QSize(64, 64)})
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            EXPECT_EQ(arrow.pixmap(size, mode).toImage(), expected.pixmap(size, mode).toImage())
                << size.width() << "x" << size.height() << " mode " << mode;
    EXPECT_EQ(ours->standardIcon(QStyle::SP_FileIcon).pixmap(16).toImage(),
              plain->standardIcon(QStyle::SP_FileIcon).pixmap(16).toImage());

    QMenuBar bar;
    const auto* button = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->icon().pixmap(16).toImage(), expected.pixmap(16).toImage());
}

} // namespace
