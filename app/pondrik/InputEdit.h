#pragma once

#include "calc/Calculator.h"
#include "calc/TypedKey.h"

#include <QLineEdit>

#include <string>

// The calculator's input field; the key actions see its text in Windows-1252. Characters that
// stand for a calculator key, Escape, and Delete with nothing selected are left to the window,
// which presses the key.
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
