#include "Handbuch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Hilfe"));
    setWindowTitle(QStringLiteral("Pondrik \u2013 Hilfe"));
    setModal(false);
    resize(520, 560);
    B_Seite = new QTextBrowser(this);
    B_Seite->setSearchPaths({QString::fromLatin1(HelpRoot)});
    B_Seite->setAccessibleName(QStringLiteral("Hilfeseite"));
    auto* contents = new QPushButton(QStringLiteral("&Inhalt"), this);
    auto* back = new QPushButton(QStringLiteral("&Zur\u00FCck"), this);
    auto* forward = new QPushButton(QStringLiteral("&Vor"), this);
    auto* close = new QPushButton(QStringLiteral("&Schlie\u00DFen"), this);
    for (QPushButton* b : {contents, back, forward, close})
        b->setAutoDefault(false);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this,
            [this] { Open(QString::fromLatin1(HelpContentsPage)); });
    connect(back, &QPushButton::clicked, B_Seite, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, B_Seite, &QTextBrowser::forward);
    connect(B_Seite, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(B_Seite, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(B_Seite, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(QStringLiteral("Pondrik \u2013 Hilfe: ") + B_Seite->documentTitle());
    });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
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

THandbuch::THandbuch(QWidget* mainWindow) : QObject(mainWindow), Main(mainWindow) {
    qApp->installEventFilter(this);
}

THandbuch::~THandbuch() {
    qApp->removeEventFilter(this);
}

void THandbuch::Show(const QString& page) {
    // Above a message box the help window must be its child, or the box would block it.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr || owner == Help)
        owner = Main;
    if (Help == nullptr)
        Help = new THelpWindow(owner);
    else if (Help->parentWidget() != owner)
        Help->setParent(owner, Help->windowFlags());
    Help->Open(page);
    Help->show();
    Help->raise();
    Help->activateWindow();
}

bool THandbuch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (static_cast<QWidget*>(watched)->window() == Help)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken here, the key is no shortcut and comes back as a key press.
        event->accept();
        return true;
    }
    Show(QString::fromLatin1(HelpContentsPage));
    return true;
}
