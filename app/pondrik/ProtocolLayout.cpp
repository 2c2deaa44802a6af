#include "ProtocolLayout.h"

#include <QTextBlock>
#include <QTextDocument>

void TProtocolLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    // Lines added after a block whose own text stayed as it was: the change begins with that
    // block's new paragraph break, so what changed are the blocks after it.
    const QTextBlock before = document()->findBlock(from);
    const bool appendedAfter = charsRemoved == 0 && charsAdded > 1 && before.isValid() &&
                               before.next().isValid() &&
                               from == before.position() + before.length() - 1;
    if (appendedAfter)
        QPlainTextDocumentLayout::documentChanged(from + 1, 0, charsAdded - 1);
    else
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}
