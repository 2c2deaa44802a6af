#include "Handbuch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <utility>

namespace {

// Window object names and their pages.
constexpr std::pair<const char*, const char*> WindowPages[] = {
    {"F_Zeiger", "index.html"},
    {"F_dekl_z", "zeigernamen.html"},
    {"F_Dekl_D", "nachfolgernamen.html"},
    {"F_dekl_l", "nachfolgernamen.html"},
    {"F_Option", "optionen.html"},
    {"F_Passwort", "passwort.html"},
    {"F_Info", "index.html"},
};

bool IsHelpKey(const QEvent* event) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

QString HelpPageFor(const QWidget* window) {
    for (const QWidget* w = window; w != nullptr; w = w->parentWidget()) {
        const QWidget* top = w->window();
        // The operations ask for contents in the toolkit's input dialog; the file dialogs open,
        // save and export.
        if (top->inherits("QInputDialog"))
            return QStringLiteral("operationen.html");
        if (top->inherits("QFileDialog") || top->inherits("QPrintDialog"))
            return QStringLiteral("dateien.html");
        for (const auto& [name, page] : WindowPages)
            if (top->objectName() == QLatin1String(name))
                return QString::fromLatin1(page);
        w = top;
    }
    return QString::fromLatin1(HelpContentsPage);
}

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Hilfe"));
    setWindowTitle(QStringLiteral("Vostrel \u2013 Hilfe"));
    setModal(false);
    resize(560, 600);
    B_Seite = new QTextBrowser(this);
    B_Seite->setObjectName(QStringLiteral("B_Seite"));
    B_Seite->setSearchPaths({QString::fromLatin1(HelpRoot)});
    B_Seite->setOpenExternalLinks(false);
    B_Seite->setAccessibleName(QStringLiteral("Hilfeseite"));
    B_Inhalt = new QPushButton(QStringLiteral("&Inhalt"), this);
    B_Zurueck = new QPushButton(QStringLiteral("&Zur\u00FCck"), this);
    B_Vor = new QPushButton(QStringLiteral("&Vor"), this);
    auto* close = new QPushButton(QStringLiteral("&Schlie\u00DFen"), this);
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
    connect(B_Seite, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(QStringLiteral("Vostrel \u2013 Hilfe: ") + B_Seite->documentTitle());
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

THandbuch::THandbuch(QWidget* mainWindow) : QObject(mainWindow), Main(mainWindow) {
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
    if (owner == Help)
        owner = Main;
    if (Help == nullptr) {
        Help = new THelpWindow(owner);
    } else if (Help->parentWidget() != owner) {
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
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
        return false;
    if (!IsHelpKey(event))
        return false;
    auto* w = static_cast<QWidget*>(watched);
    QWidget* top = w->window();
    // The main window's own F1 is its menu item "Inhalt"; the help window keeps its keys.
    if (top == Main || top == Help)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken here, the key is no shortcut and comes back as a key press.
        event->accept();
        return true;
    }
    Show(HelpPageFor(top), top);
    return true;
}
