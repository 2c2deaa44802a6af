#include "InputEdit.h"

#include "rtl/Cp1252.h"

std::string TInputEdit::Text() const {
    return Utf8ToCp1252(text().toStdString());
}

void TInputEdit::SetText(const std::string& text) {
    setText(QString::fromStdString(Cp1252ToUtf8(text)));
}

void TInputEdit::SelectAllAndFocus() {
    selectAll();
    setFocus(Qt::OtherFocusReason);
}
