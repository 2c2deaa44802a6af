#pragma once

#include <QLabel>

// A line of text that a screen reader speaks whenever it is told a sentence, without the user
// asking for it. Qt 6.4 has no announcement event; screen readers speak a notification that is
// shown, and a notification inside the status bar without naming its role. So the label reads as
// a notification and, for each sentence, tells the bridge it was shown again.
class TAnnouncer : public QLabel {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget* parent = nullptr);

    // Shows the sentence and has it spoken; an empty sentence only clears the line.
    void Announce(const QString& sentence);
    // Shows the sentence without speaking it, for what the user hears already.
    void Show(const QString& sentence);

    // A one-line plain label measures its sentence three times for one hint, all three alike
    // without word wrap; the line measures it once per sentence and font.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Sent with each sentence handed to a screen reader.
    void Spoken(const QString& sentence);

private:
    bool PlainLine() const;
    mutable QString HintText;
    mutable QFont HintFont;
    mutable QSize HintMin{-1, -1};
    mutable Qt::Alignment HintAlign;
    mutable QSize Hint{-1, -1};
};
