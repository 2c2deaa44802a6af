#pragma once

#include <QString>

#include <string>

class QLineEdit;
class QWidget;

// The masked password fields of the password and options dialogs. They take only characters
// that Windows-1252 can hold, the bytes the options file's digest is made from, so no two typed
// passwords can come out as the same bytes.
QLineEdit* MakePasswordField(QWidget* parent, const QString& name, const QString& accessibleName);
// The field's text as Windows-1252 bytes.
std::string PasswordBytes(const QLineEdit& field);
// Empties the field and its undo steps, so that nothing typed stays behind in it.
void ClearPasswordField(QLineEdit& field);
