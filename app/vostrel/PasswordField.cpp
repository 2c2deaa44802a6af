#include "PasswordField.h"

#include "ModelText.h"
#include "SingleLine.h"
#include "rtl/Cp1252.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Keeps the password on one line as every other field, and refuses a typed or pasted text as a
// whole when one of its characters has no Windows-1252 byte.
class TCp1252Validator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        BlankLineBreaks(input, pos);
        for (const char32_t cp : input.toUcs4())
            if (!Cp1252CanHold(cp))
                return Invalid;
        return Acceptable;
    }
};

// The stored form of a password line holds at most 255 characters, a plain one among them.
constexpr int MaxPasswordLength = 255;

} // namespace

QLineEdit* MakePasswordField(QWidget* parent, const QString& name, const QString& accessibleName) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    // One "*" per character, whatever mark the style would choose.
    field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    field->setMaxLength(MaxPasswordLength);
    field->setValidator(new TCp1252Validator(field));
    field->setAccessibleName(accessibleName);
    return field;
}

std::string PasswordBytes(const QLineEdit& field) {
    const QByteArray bytes = QStringToModel(field.text());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void ClearPasswordField(QLineEdit& field) {
    field.setText(QString());
}
