#pragma once

#include <QIcon>
#include <QProxyStyle>

// The style the program draws with: the platform's own, chosen as the toolkit would choose it.
// Only the arrow of the menu bar's overflow button comes from elsewhere: without a desktop icon
// theme it is the toolkit's own picture, taken from the pixels made when the program was built.
// Asked for it, the toolkit would load and try each image-format plug-in while the window is
// made, a twentieth of the start.
class TProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TProgramStyle(const QString& baseStyle);

    QIcon standardIcon(StandardPixmap sp, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QIcon OverflowArrow;
};

// Makes the application draw with TProgramStyle over the style it was going to use.
void UseProgramStyle();
