#pragma once

#include <QPlainTextDocumentLayout>

// The protocol view's layout. The protocol only grows at its end, one line per key; a new line
// begins with the paragraph break after the last line, and the plain layout would take that as
// a change of the last line and lay it out (shape its text) again. Here the last line keeps its
// layout: its text did not change.
class TProtocolLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
};
