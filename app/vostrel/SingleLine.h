#pragma once

class QLineEdit;
class QString;

// Keeps a field's text on one line: a line break that reaches it, pasted, dropped or set, becomes
// a blank (CR LF one blank). Every field whose text goes into the model or the options has it, as
// a line of the model or options file cannot hold a line break. Other control bytes stay.
void KeepOnOneLine(QLineEdit& field);

// The same for a field with a validator of its own, to call from it: rewrites the text and moves
// the cursor position with it.
void BlankLineBreaks(QString& text, int& pos);
