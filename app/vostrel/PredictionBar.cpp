/*
 * Builds a dock bar of one text and seven buttons and shows the parts that fit the state of the
 * prediction. The constructor makes all widgets once, passes each button's click on as a signal of
 * the bar and leaves the bar hidden. Show then only sets text and visibility from its arguments,
 * so it has to be called again after a change of state.
 */
#include "PredictionBar.h"

#include "ModelText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QPushButton* Button(QWidget* parent, QHBoxLayout* layout, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // The layout appends, so the order of the calls in the constructor is the order of the buttons
    // in the row.
    layout->addWidget(b);
    return b;
}

} // namespace

TPredictionBar::TPredictionBar(QWidget* parent)
    : QDockWidget(QStringLiteral("Vorhersage"), parent) {
    setObjectName(QStringLiteral("P_Vorhersage"));
    // The user can neither close, move nor float the bar; whether it is seen is left to Show.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    // The question says what the bar is; a title above it would only take the canvas's room.
    setTitleBarWidget(new QWidget(this));
    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(6, 2, 6, 2);
    L_Vorhersage = new QLabel(body);
    L_Vorhersage->setObjectName(QStringLiteral("L_Vorhersage"));
    L_Vorhersage->setWordWrap(true);
    // Without this the label would guess the format from the content and could take a text with
    // "<" in it for markup.
    L_Vorhersage->setTextFormat(Qt::PlainText);
    L_Vorhersage->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The stretch of 1 gives the label the spare width; the buttons keep their own.
    layout->addWidget(L_Vorhersage, 1);
    B_Ausfuehren = Button(body, layout, "B_Ausfuehren", QStringLiteral("Aus&f\u00FChren"));
    B_Ausfuehren->setToolTip(
        QStringLiteral("Die Operation wirklich ausf\u00FChren (Strg+Eingabe)"));
    B_Schritte = Button(body, layout, "B_Schritte", QStringLiteral("&Schritt f\u00FCr Schritt"));
    B_Schritte->setToolTip(
        QStringLiteral("Den Ablauf ab dem ersten Schritt zeigen, an dem die Vorhersage abweicht"));
    B_Weiter = Button(body, layout, "B_Weiter", QStringLiteral("&Weiter"));
    B_Weiter->setToolTip(QStringLiteral("Das Ergebnis behalten, die Markierungen schlie\u00DFen"));
    B_Komponente =
        Button(body, layout, "B_Komponente", QStringLiteral("&Komponente w\u00E4hlen..."));
    B_Nil = Button(body, layout, "B_Nil", QStringLiteral("&NIL"));
    B_Undefiniert = Button(body, layout, "B_Undefiniert", QStringLiteral("undef&iniert"));
    B_Abbrechen = Button(body, layout, "B_Abbrechen", QStringLiteral("Abbrechen (Esc)"));
    B_Abbrechen->setToolTip(QStringLiteral("Alles wie vor der Operation"));
    setWidget(body);
    connect(B_Ausfuehren, &QPushButton::clicked, this, &TPredictionBar::RunClicked);
    connect(B_Abbrechen, &QPushButton::clicked, this, &TPredictionBar::CancelClicked);
    connect(B_Schritte, &QPushButton::clicked, this, &TPredictionBar::StepsClicked);
    connect(B_Weiter, &QPushButton::clicked, this, &TPredictionBar::CloseClicked);
    connect(B_Komponente, &QPushButton::clicked, this, &TPredictionBar::ChooseClicked);
    connect(B_Nil, &QPushButton::clicked, this, &TPredictionBar::NilClicked);
    connect(B_Undefiniert, &QPushButton::clicked, this, &TPredictionBar::UndefinedClicked);
    hide();
}

void TPredictionBar::Show(const TPredictionState& p, bool steps, bool stepping) {
    const bool building = p.Phase == TPredictionPhase::Building;
    const bool shown = p.Phase == TPredictionPhase::Shown;
    // An open question goes before a verdict: when both are present in the step-by-step run,
    // asking is true and verdict false.
    const bool asking = stepping && p.Asking.has_value();
    const bool verdict = stepping && !asking && !p.StepVerdict.empty();
    setVisible(building || shown || asking || verdict);
    if (!isVisible())
        return;
    // At least one of the four flags holds here, so the last branch is the verdict. The summary is
    // read as UTF-8, while the other three are model texts and need ModelToQString.
    QString text;
    if (building)
        text = ModelToQString(p.Banner);
    else if (shown)
        text = QString::fromStdString(p.Summary);
    else if (asking)
        text = ModelToQString(StepQuestion(*p.Asking));
    else
        text = ModelToQString(p.StepVerdict);
    L_Vorhersage->setText(text);
    L_Vorhersage->setAccessibleName(text);
    B_Ausfuehren->setVisible(building);
    // Cancelling is possible in both phases, running only while building, and closing only once
    // the result is shown. With a verdict alone no button is visible.
    B_Abbrechen->setVisible(building || shown);
    B_Schritte->setVisible(shown && steps);
    B_Weiter->setVisible(shown);
    for (QPushButton* b : {B_Komponente, B_Nil, B_Undefiniert})
        b->setVisible(asking);
}
