/*
 * Builds a fixed set of labels, a text view and buttons once, then refills and shows or hides them
 * from the lesson session each time Show is called. Clicks leave as the panel's own signals, so
 * nothing here changes the session. Since the widgets hold copies of the session's texts, Show has
 * to run again after a change for the panel to follow it.
 */
#include "TaskPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The length is passed along, so a zero byte inside the text doesn't cut it short.
QString U(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Appends to the end of the layout, so the order of the calls is the order of the buttons from top
// to bottom. The parent widget owns the button.
QPushButton* Button(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}

} // namespace

TTaskPanel::TTaskPanel(QWidget* parent) : QDockWidget(QStringLiteral("Aufgabe"), parent) {
    setObjectName(QStringLiteral("P_Aufgabe"));
    // Without these features the user can't close, float or move the dock, which leaves its
    // visibility to Show.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    L_Titel = new QLabel(body);
    L_Titel->setObjectName(QStringLiteral("L_Titel"));
    L_Titel->setWordWrap(true);
    QFont bold = L_Titel->font();
    bold.setBold(true);
    L_Titel->setFont(bold);
    layout->addWidget(L_Titel);
    M_Text = new QTextBrowser(body);
    M_Text->setObjectName(QStringLiteral("M_Text"));
    M_Text->setAccessibleName(QStringLiteral("Aufgabentext"));
    M_Text->setMinimumWidth(220);
    // Stretch 1 gives the spare height to the text; the widgets added without a stretch keep to
    // the height they need.
    layout->addWidget(M_Text, 1);
    B_Pruefen = Button(body, layout, "B_Pruefen", QStringLiteral("&Pr\u00FCfen (F9)"));
    L_Rueckmeldung = new QLabel(body);
    L_Rueckmeldung->setObjectName(QStringLiteral("L_Rueckmeldung"));
    L_Rueckmeldung->setWordWrap(true);
    // By default a label guesses whether its text is markup; this shows feedback containing, say,
    // a tag literally.
    L_Rueckmeldung->setTextFormat(Qt::PlainText);
    L_Rueckmeldung->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
    layout->addWidget(L_Rueckmeldung);
    L_Versuche = new QLabel(body);
    L_Versuche->setObjectName(QStringLiteral("L_Versuche"));
    layout->addWidget(L_Versuche);
    B_ZielFesthalten =
        Button(body, layout, "B_ZielFesthalten", QStringLiteral("&Ziel festhalten..."));
    B_Startmodell = Button(body, layout, "B_Startmodell", QStringLiteral("Zum &Startmodell"));
    B_Speichern = Button(body, layout, "B_Speichern", QStringLiteral("Aufgabe spei&chern..."));
    B_Schliessen = Button(body, layout, "B_Schliessen", QStringLiteral("Aufgabe schlie\u00DFen"));
    setWidget(body);
    connect(B_Pruefen, &QPushButton::clicked, this, &TTaskPanel::CheckClicked);
    connect(B_Startmodell, &QPushButton::clicked, this, &TTaskPanel::StartModelClicked);
    connect(B_ZielFesthalten, &QPushButton::clicked, this, &TTaskPanel::RecordGoalClicked);
    connect(B_Speichern, &QPushButton::clicked, this, &TTaskPanel::SaveClicked);
    connect(B_Schliessen, &QPushButton::clicked, this, &TTaskPanel::CloseClicked);
    // Stays hidden until Show meets a session in learning or authoring mode.
    hide();
}

void TTaskPanel::Show(const TTaskSession& lesson) {
    const bool learning = lesson.Mode() == TLessonMode::Learning;
    const bool authoring = lesson.Mode() == TLessonMode::Authoring;
    setVisible(learning || authoring);
    // In other modes the old contents stay in the hidden widgets; the next visible mode overwrites
    // them.
    if (!learning && !authoring)
        return;
    B_Pruefen->setVisible(learning);
    L_Versuche->setVisible(learning);
    B_ZielFesthalten->setVisible(authoring);
    B_Speichern->setVisible(authoring);
    // An author can go back to the start model at any time, a learner only where the task allows
    // undo.
    B_Startmodell->setVisible(authoring || lesson.AllowsUndo());
    if (learning) {
        const TTask& t = lesson.Task();
        setWindowTitle(QStringLiteral("Aufgabe"));
        L_Titel->setText(U(t.Title));
        QStringList lines;
        for (const std::string& l : t.Text)
            lines << U(l);
        // Plain text: the teacher's text is never read as markup.
        M_Text->setPlainText(lines.join(QLatin1Char('\n')));
        // Each rule ends in a space so that the attempts can follow directly. With no direct
        // editing, no undo and 2 attempts left the label reads "Nur mit Operationen. Ohne
        // Rückgängig. Versuche übrig: 2".
        QString rules =
            lesson.AllowsDirectEdit() ? QString() : QStringLiteral("Nur mit Operationen. ");
        if (!lesson.AllowsUndo())
            rules += QStringLiteral("Ohne R\u00FCckg\u00E4ngig. ");
        // A negative count means unlimited attempts, so only exactly 0 disables the check button
        // below.
        const int left = lesson.AttemptsLeft();
        L_Versuche->setText(rules + (left < 0
                                         ? QStringLiteral("Versuche: beliebig viele")
                                         : QStringLiteral("Versuche \u00FCbrig: %1").arg(left)));
        B_Pruefen->setEnabled(left != 0);
        L_Rueckmeldung->setText(U(lesson.Feedback()));
        // Screen readers announce this name in place of the label's text, so it repeats the
        // feedback and says "not yet checked" where the label is blank.
        L_Rueckmeldung->setAccessibleName(
            lesson.Feedback().empty()
                ? QStringLiteral("R\u00FCckmeldung: noch nicht gepr\u00FCft")
                : QStringLiteral("R\u00FCckmeldung: ") + U(lesson.Feedback()));
    } else {
        // Only authoring gets here, because the early return has ruled out the other modes.
        const TTask& d = lesson.Draft();
        setWindowTitle(QStringLiteral("Neue Aufgabe"));
        L_Titel->setText(QStringLiteral("Neue Aufgabe"));
        M_Text->setPlainText(
            QStringLiteral("Das Modell beim Start ist das Startmodell.\n\nBauen Sie ein Ziel durch "
                           "Ziehen oder mit Operationen und halten Sie es fest. \u201EZum "
                           "Startmodell\u201C beginnt das n\u00E4chste Ziel von vorn."));
        L_Rueckmeldung->setText(
            d.Goals.empty() ? QStringLiteral("Noch kein Ziel festgehalten.")
                            : QStringLiteral("Festgehaltene Ziele: %1").arg(d.Goals.size()));
    }
}
