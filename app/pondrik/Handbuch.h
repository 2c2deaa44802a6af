#pragma once

#include <QDialog>
#include <QObject>
#include <QUrl>

class QTextBrowser;
class QWidget;

// Pondrik's German handbook, its pages compiled into the program under HelpRoot.
inline constexpr const char* HelpRoot = ":/hilfe/pondrik";
inline constexpr const char* HelpContentsPage = "index.html";

// The help window: the pages with their links, Inhalt, Zurück and Vor.
class THelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* parent = nullptr);
    void Open(const QString& page);
    QUrl Page() const;
    QTextBrowser* Browser() const { return B_Seite; }

private:
    QTextBrowser* B_Seite;
};

// F1 in the calculator window, or in a message box over it, opens the handbook.
class THandbuch : public QObject {
    Q_OBJECT

public:
    explicit THandbuch(QWidget* mainWindow);
    ~THandbuch() override;

    void Show(const QString& page);
    // The help window, or nullptr before it was first opened.
    THelpWindow* Window() const { return Help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Main;
    THelpWindow* Help = nullptr;
};
