#pragma once

#include "calc/Calculator.h"

#include <QLineEdit>

// The calculator's input field; the key actions see its text in Windows-1252.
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
};
