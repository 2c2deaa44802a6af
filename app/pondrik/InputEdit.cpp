#include "InputEdit.h"

#include "FieldStyle.h"

#include "rtl/Cp1252.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

TInputEdit::TInputEdit(QWidget* parent) : QLineEdit(parent) {
    // One style for every field, kept by the application.
    static QPointer<TFieldStyle> fieldStyle;
    if (!fieldStyle) {
        fieldStyle = TFieldStyle::Make();
        if (!fieldStyle)
            return;
        fieldStyle->setParent(QApplication::instance());
    }
    setStyle(fieldStyle);
    // The line edit repaints all of itself when its text, selection or cursor changes; here only
    // its text area is. Should its inner workings differ, it goes on repainting all of itself.
    for (QObject* child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") != 0)
            continue;
        for (const char* signal : {SIGNAL(displayTextChanged(QString)), SIGNAL(selectionChanged())})
            if (disconnect(child, signal, this, SLOT(update())))
                connect(child, signal, this, SLOT(UpdateTextArea()));
        if (disconnect(child, SIGNAL(cursorPositionChanged(int, int)), this,
                       SLOT(_q_cursorPositionChanged(int, int))))
            connect(child, SIGNAL(cursorPositionChanged(int, int)), this,
                    SLOT(TextCursorMoved(int, int)));
    }
}

QRect TInputEdit::TextArea() const {
    // The rect QLineEdit::paintEvent clips its text, selection and cursor to.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this) - textMargins();
}

void TInputEdit::UpdateTextArea() {
    update(TextArea());
}

void TInputEdit::paintEvent(QPaintEvent* event) {
    FPaintsOnlyText = TextArea().contains(event->rect());
    QLineEdit::paintEvent(event);
    FPaintsOnlyText = false;
}

void TInputEdit::TextCursorMoved(int from, int to) {
    UpdateTextArea();
    emit cursorPositionChanged(from, to);
}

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
    std::optional<std::string_view> key;
    if (plain) {
        if (event->key() == Qt::Key_Escape)
            key = "CE";
        else if (event->key() == Qt::Key_Delete && !hasSelectedText())
            key = "C";
        else
            key = KeyFor(event->text());
    }
    if (!key) {
        // Blanks between the parts of a typed expression ("2 + 3") stay out of the field: after
        // a number a blank would make it invalid, and before one it changes nothing.
        if (plain && event->text() == QLatin1String(" ")) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        // The line edit passes Return on to the window after its "="; by then an error box may
        // have come and gone and taken the field's focus with it, and the window would press "="
        // a second time.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->accept();
        return;
    }
    event->accept();
    emit KeyTyped(QString::fromLatin1(key->data(), qsizetype(key->size())));
}

void TInputEdit::inputMethodEvent(QInputMethodEvent* event) {
    // A finished composition of one key character, with nothing else to change in the text.
    if (event->preeditString().isEmpty() && event->replacementLength() == 0) {
        if (const auto key = KeyFor(event->commitString())) {
            event->accept();
            emit KeyTyped(QString::fromLatin1(key->data(), qsizetype(key->size())));
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}
