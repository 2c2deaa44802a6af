#pragma once

#include <QDialog>
#include <QObject>
#include <QString>
#include <QUrl>

class QPushButton;
class QTextBrowser;
class QWidget;

// The German handbook, its pages compiled into the program under HelpRoot.
inline constexpr const char* HelpRoot = ":/hilfe/vostrel";
inline constexpr const char* HelpContentsPage = "index.html";

// The page that explains a window or dialog, found by its object name (the toolkit's input, file
// and print dialogs by their kind); a window the handbook does not name (a message box) gets the
// page of the window that opened it.
QString HelpPageFor(const QWidget* window);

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
    QPushButton* B_Inhalt;
    QPushButton* B_Zurueck;
    QPushButton* B_Vor;
};

// F1 in any window of the program opens the help window at that window's page. Lives as long as
// the main window; the help window stays above a modal dialog that is open, so it can be read and
// closed while the dialog waits.
class THandbuch : public QObject {
    Q_OBJECT

public:
    explicit THandbuch(QWidget* mainWindow);
    ~THandbuch() override;

    // Opens the help window at page, over the window the learner is in.
    void Show(const QString& page, QWidget* over);
    void ShowContents() { Show(QString::fromLatin1(HelpContentsPage), nullptr); }
    // The help window, or nullptr before it was first opened.
    THelpWindow* Window() const { return Help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Main;
    THelpWindow* Help = nullptr;
};
