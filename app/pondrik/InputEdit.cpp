#include "InputEdit.h"

#include "rtl/Cp1252.h"

#include <QKeyEvent>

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

std::optional<std::string_view> TInputEdit::KeyFor(const QString& typed) const {
    if (typed.size() != 1 || typed.front().unicode() > 0x7F)
        return std::nullopt;
    const std::string shown = text().toStdString();
    const bool wholeTextSelected = hasSelectedText() && selectedText() == text();
    return TypedKey(typed.front().toLatin1(), {shown, isEnabled(), wholeTextSelected});
}

void TInputEdit::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if (plain &&
        (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_Delete && !hasSelectedText()) ||
         KeyFor(event->text()))) {
        event->ignore(); // passed on to the window
        return;
    }
    QLineEdit::keyPressEvent(event);
}
