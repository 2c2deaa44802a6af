#pragma once

#include <QDialog>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

class QPushButton;
class QTextBrowser;
class QWidget;

inline constexpr const char* HelpContentsPage = "index.html";

// What tells one program's handbook from the other's.
struct THelpBook {
    QString Program; // "Vostrel", in the help window's title
    QString Root;    // where its pages are compiled in, ":/hilfe/vostrel"
    QSize Size;      // of the help window as it first opens
    // The page that explains the window a learner presses F1 in.
    QString (*PageFor)(const QWidget* window);
    // F1 in the main window is left to its own menu item.
    bool MainWindowHasItsOwnF1;
};

// The help window: the pages with their links, Inhalt, Zurück and Vor.
class THelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit THelpWindow(const THelpBook& book, QWidget* parent = nullptr);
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
// the main window; the help window stays above a modal dialog or message box that is open, so it
// can be read and closed while the dialog waits.
class THandbuch : public QObject {
    Q_OBJECT

public:
    // book must outlive the handbook.
    THandbuch(QWidget* mainWindow, const THelpBook& book);
    ~THandbuch() override;

    // Opens the help window at page, over the window the learner is in (the main window for
    // nullptr).
    void Show(const QString& page, QWidget* over = nullptr);
    void ShowContents() { Show(QString::fromLatin1(HelpContentsPage), nullptr); }
    // The help window, or nullptr before it was first opened.
    THelpWindow* Window() const { return Help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Main;
    const THelpBook& Book;
    THelpWindow* Help = nullptr;
};
