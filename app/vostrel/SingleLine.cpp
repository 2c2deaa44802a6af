#include "SingleLine.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// A field runs every change through its validator, which may rewrite the text in place.
class TOneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        BlankLineBreaks(input, pos);
        return Acceptable;
    }
};

} // namespace

void BlankLineBreaks(QString& text, int& pos) {
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return;
    QString out;
    out.reserve(text.size());
    int newPos = pos;
    for (qsizetype n = 0; n < text.size(); ++n) {
        const QChar c = text[n];
        if (c == u'\r' && n + 1 < text.size() && text[n + 1] == u'\n') {
            if (n < pos)
                --newPos; // the pair becomes one blank
            continue;
        }
        out.append(c == u'\r' || c == u'\n' ? QChar(u' ') : c);
    }
    text = out;
    pos = newPos;
}

void KeepOnOneLine(QLineEdit& field) {
    field.setValidator(new TOneLineValidator(&field));
}
