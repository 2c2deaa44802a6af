#pragma once

#include <QAbstractButton>
#include <QColor>

// A raised panel used as a key: painted as a panel with a coloured caption, but a button to Qt,
// so that it has a click signal and assistive technology can name and press it.
class TClickPanel : public QAbstractButton {
    Q_OBJECT

public:
    TClickPanel(const QString& caption, const QColor& captionColor, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor FCaptionColor;
};
