#pragma once

#include "model/ModelState.h"

#include <QString>

class QDialog;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Shared look and text handling of the naming dialogs and the other fixed dialogs.

// Modal and fixed-size with the given client size; the caption is set by the caller.
void SetUpFixedDialog(QDialog& dialog, int width, int height);
// The same in bold, as the naming dialogs are.
void SetUpNamingDialog(QDialog& dialog, int width, int height);
// Places the dialog in the middle of the screen it is on.
void CentreOnScreen(QDialog& dialog);
// Title bars of fixed-size dialogs: room the frame takes beside the caption (icon, margins and
// three buttons, since some window managers show minimise and maximise whatever the dialog asks),
// and the width a caption needs in the title font.
constexpr int CaptionReserve = 128;
int CaptionWidth(const QString& caption);
// Widens a fixed-size dialog whose caption would be cut in its title bar; its controls keep their
// places. Called once the caption is set.
void FitCaption(QDialog& dialog);
// "OK" (default, accepts) or "Abbrechen" (rejects) at the given client rectangle.
QPushButton* MakeOkButton(QDialog& dialog, int x, int y, int w, int h);
QPushButton* MakeCancelButton(QDialog& dialog, int x, int y, int w, int h);
// A push button at the given client rectangle, with the glyph beside its caption where both fit.
QPushButton* MakeDialogButton(QDialog& dialog, const QString& caption, const QIcon& icon, int x,
                              int y, int w, int h);

// A caption label at (labelX, labelY) over a name field at the given rectangle; the field is
// the label's buddy and carries its text as accessible name.
QLineEdit* MakeNameField(QDialog& dialog, QLabel*& label, const QString& caption, int labelX,
                         int labelY, const QString& fieldName, int x, int y);

QString ModelTextToQString(const TModelText& text);
// The first 10 characters in Windows-1252; a character outside the code page becomes "?".
TModelText QStringToModelText(const QString& text);
