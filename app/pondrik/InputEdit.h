#pragma once

#include "calc/Calculator.h"
#include "calc/TypedKey.h"

#include <QLineEdit>

#include <string>

// The calculator's input field; the key actions see its text in Windows-1252. A character that
// stands for a calculator key, typed or composed (a dead "^"), Escape, and Delete with nothing
// selected press that key instead of editing the text; a typed blank is skipped. A new text,
// selection or cursor repaints only the text area inside the frame, whose picture the field's
// style keeps.
class TInputEdit : public QLineEdit, public TInputField {
    Q_OBJECT

public:
    explicit TInputEdit(QWidget* parent = nullptr);

    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool Enabled() const override { return isEnabled(); }
    void SetEnabled(bool enabled) override { setEnabled(enabled); }
    void SelectAllAndFocus() override;
    void SelectAll() override { selectAll(); }

    // Where the line edit draws its text, selection and cursor: inside its frame.
    QRect TextArea() const;
    // The paint event now covers only the text area.
    bool PaintsOnlyText() const { return FPaintsOnlyText; }

    // The key a character typed now stands for, none when it is text for the field.
    std::optional<std::string_view> KeyFor(const QString& typed) const;

signals:
    // "+", "--", "*", "div", "^", "(", ")", "=", "C" or "CE".
    void KeyTyped(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    // A new text or selection repaints only where the line edit draws them, inside its frame:
    // the style's frame is the costly part of the field's picture and stays as it was.
    void UpdateTextArea();
    void TextCursorMoved(int from, int to);

private:
    bool FPaintsOnlyText = false;
};
