#include "PredictionBar.h"

#include "ModelText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QPushButton* Button(QWidget* parent, QHBoxLayout* layout, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}

} // namespace

TPredictionBar::TPredictionBar(QWidget* parent)
    : QDockWidget(QStringLiteral("Vorhersage"), parent) {
    setObjectName(QStringLiteral("P_Vorhersage"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    // The question says what the bar is; a title above it would only take the canvas's room.
    setTitleBarWidget(new QWidget(this));
    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(6, 2, 6, 2);
    L_Vorhersage = new QLabel(body);
    L_Vorhersage->setObjectName(QStringLiteral("L_Vorhersage"));
    L_Vorhersage->setWordWrap(true);
    L_Vorhersage->setTextFormat(Qt::PlainText);
    L_Vorhersage->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(L_Vorhersage, 1);
    B_Ausfuehren = Button(body, layout, "B_Ausfuehren", QStringLiteral("Aus&f\u00FChren"));
    B_Ausfuehren->setToolTip(
        QStringLiteral("Die Operation wirklich ausf\u00FChren (Strg+Eingabe)"));
    B_Schritte = Button(body, layout, "B_Schritte", QStringLiteral("&Schritt f\u00FCr Schritt"));
    B_Schritte->setToolTip(
        QStringLiteral("Den Ablauf ab dem ersten Schritt zeigen, an dem die Vorhersage abweicht"));
    B_Weiter = Button(body, layout, "B_Weiter", QStringLiteral("&Weiter"));
    B_Weiter->setToolTip(QStringLiteral("Das Ergebnis behalten, die Markierungen schlie\u00DFen"));
    B_Abbrechen = Button(body, layout, "B_Abbrechen", QStringLiteral("Abbrechen (Esc)"));
    B_Abbrechen->setToolTip(QStringLiteral("Alles wie vor der Operation"));
    setWidget(body);
    connect(B_Ausfuehren, &QPushButton::clicked, this, &TPredictionBar::RunClicked);
    connect(B_Abbrechen, &QPushButton::clicked, this, &TPredictionBar::CancelClicked);
    connect(B_Schritte, &QPushButton::clicked, this, &TPredictionBar::StepsClicked);
    connect(B_Weiter, &QPushButton::clicked, this, &TPredictionBar::CloseClicked);
    hide();
}

void TPredictionBar::Show(const TPredictionState& p, bool steps) {
    const bool building = p.Phase == TPredictionPhase::Building;
    const bool shown = p.Phase == TPredictionPhase::Shown;
    setVisible(building || shown);
    if (!building && !shown)
        return;
    const QString text = building ? ModelToQString(p.Banner) : QString::fromStdString(p.Summary);
    L_Vorhersage->setText(text);
    L_Vorhersage->setAccessibleName(text);
    B_Ausfuehren->setVisible(building);
    B_Schritte->setVisible(shown && steps);
    B_Weiter->setVisible(shown);
}
