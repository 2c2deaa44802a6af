/*
 * Sets up Pondrik's help data, with the contents page as the answer for every window.
 */
#include "Handbuch.h"

namespace {

QString ContentsPage(const QWidget*) {
    return QString::fromLatin1(HelpContentsPage);
}

} // namespace

const THelpBook PondrikHandbook{QStringLiteral("Pondrik"), QString::fromLatin1(HelpRoot),
                                QSize(520, 560), ContentsPage, false};
