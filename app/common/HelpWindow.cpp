/*
 * Shows handbook pages in one reusable, non-modal window and opens it on F1 from the application's
 * windows. THandbuch filters the events of the whole application, picks a page through the book's
 * PageFor and calls Show, which creates the window on first use and afterwards moves it to a new
 * owner where needed. THelpWindow keeps its title and its back and forward buttons in step with
 * the browser's signals.
 */
#include "app/common/HelpWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The event must be a key event, as the cast is unchecked; eventFilter lets only key presses and
// shortcut overrides get here. F1 with Shift, Ctrl or Alt does not count, while the keypad flag is
// ignored.
bool IsHelpKey(const QEvent* event) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

THelpWindow::THelpWindow(const THelpBook& book, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Hilfe"));
    setWindowTitle(book.Program + QStringLiteral(" \u2013 Hilfe"));
    setModal(false);
    resize(book.Size);
    B_Seite = new QTextBrowser(this);
    B_Seite->setObjectName(QStringLiteral("B_Seite"));
    B_Seite->setSearchPaths({book.Root});
    B_Seite->setOpenExternalLinks(false);
    B_Seite->setAccessibleName(QStringLiteral("Hilfeseite"));
    B_Inhalt = new QPushButton(QStringLiteral("&Inhalt"), this);
    B_Zurueck = new QPushButton(QStringLiteral("&Zur\u00FCck"), this);
    B_Vor = new QPushButton(QStringLiteral("&Vor"), this);
    auto* close = new QPushButton(QStringLiteral("&Schlie\u00DFen"), this);
    // Buttons in a dialog are auto-default otherwise, and Return could press one of them.
    for (QPushButton* b : {B_Inhalt, B_Zurueck, B_Vor, close})
        b->setAutoDefault(false);
    B_Zurueck->setEnabled(false);
    B_Vor->setEnabled(false);
    connect(B_Inhalt, &QPushButton::clicked, this,
            [this] { Open(QString::fromLatin1(HelpContentsPage)); });
    connect(B_Zurueck, &QPushButton::clicked, B_Seite, &QTextBrowser::backward);
    connect(B_Vor, &QPushButton::clicked, B_Seite, &QTextBrowser::forward);
    connect(B_Seite, &QTextBrowser::backwardAvailable, B_Zurueck, &QPushButton::setEnabled);
    connect(B_Seite, &QTextBrowser::forwardAvailable, B_Vor, &QPushButton::setEnabled);
    connect(B_Seite, &QTextBrowser::sourceChanged, this, [this, program = book.Program] {
        setWindowTitle(program + QStringLiteral(" \u2013 Hilfe: ") + B_Seite->documentTitle());
    });
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_Inhalt);
    buttons->addWidget(B_Zurueck);
    buttons->addWidget(B_Vor);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(B_Seite);
    layout->addLayout(buttons);
}

void THelpWindow::Open(const QString& page) {
    B_Seite->setSource(QUrl(page));
}

QUrl THelpWindow::Page() const {
    return B_Seite->source();
}

THandbuch::THandbuch(QWidget* mainWindow, const THelpBook& book)
    : QObject(mainWindow), Main(mainWindow), Book(book) {
    qApp->installEventFilter(this);
}

THandbuch::~THandbuch() {
    qApp->removeEventFilter(this);
}

void THandbuch::Show(const QString& page, QWidget* over) {
    // Above a modal dialog the help window must be its child, or the dialog would block it.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr || owner == Help)
        owner = over != nullptr ? over->window() : Main;
    // The widget passed as over may itself lie in the help window, which cannot be its own parent.
    if (owner == Help)
        owner = Main;
    if (Help == nullptr) {
        Help = new THelpWindow(Book, owner);
    } else if (Help->parentWidget() != owner) {
        // Changing the parent hides the window and can move it, so its place is read first;
        // passing the flags on keeps it a separate window instead of a widget inside the owner.
        const QRect where = Help->geometry();
        const bool shown = Help->isVisible();
        Help->setParent(owner, Help->windowFlags());
        if (shown)
            Help->setGeometry(where);
    }
    Help->Open(page);
    Help->show();
    Help->raise();
    Help->activateWindow();
}

bool THandbuch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The filter also sees key events sent to objects that are no widgets, such as a QWindow;
    // passing these by keeps the cast below valid.
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
        return false;
    if (!IsHelpKey(event))
        return false;
    auto* w = static_cast<QWidget*>(watched);
    QWidget* top = w->window();
    // The help window keeps its keys; the main window's F1 may be a menu item of its own.
    if (top == Help || (top == Main && Book.MainWindowHasItsOwnF1))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken here, the key is no shortcut and comes back as a key press.
        event->accept();
        return true;
    }
    Show(Book.PageFor(top), top);
    // Consumed, so the key press does not travel on to the parent widgets and arrive here again.
    return true;
}
