#pragma once

#include "calc/Calculator.h"
#include "calc/TypedKey.h"

#include <QLineEdit>

#include <string>

// The calculator's input field; the key actions see its text in Windows-1252. A character that
// stands for a calculator key, typed or composed (a dead "^"), Escape, and Delete with nothing
// selected press that key instead of editing the text; a typed blank is skipped.
class TInputEdit : public QLineEdit, public TInputField {
    Q_OBJECT

public:
    explicit TInputEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool Enabled() const override { return isEnabled(); }
    void SetEnabled(bool enabled) override { setEnabled(enabled); }
    void SelectAllAndFocus() override;
    void SelectAll() override { selectAll(); }

    // The key a character typed now stands for, none when it is text for the field.
    std::optional<std::string_view> KeyFor(const QString& typed) const;

signals:
    // "+", "--", "*", "div", "^", "(", ")", "=", "C" or "CE".
    void KeyTyped(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};
