/*
 * Asks for a password in a small modal dialog and hands the entry to the caller; whether it is
 * right is not decided here. Execute empties the field, runs the dialog, takes the entry if OK
 * closed it and empties the field again.
 */
#include "U_Passwort.h"

#include "DeklCommon.h"
#include "PasswordField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TF_Passwort::TF_Passwort(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Passwort"));
    SetUpFixedDialog(*this, 236, 93);
    setWindowTitle(QStringLiteral("Passwort-Eingabe"));
    FitCaption(*this);

    L_Befehl = new QLabel(QStringLiteral("Paßwort eingeben:"), this);
    L_Befehl->setObjectName(QStringLiteral("L_Befehl"));
    L_Befehl->setGeometry(8, 13, 113, 16);
    E_Passwort = MakePasswordField(this, QStringLiteral("E_Passwort"), QStringLiteral("Paßwort"));
    E_Passwort->setGeometry(8, 27, 220, 20);
    L_Befehl->setBuddy(E_Passwort);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(66, 59, 77, 27);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(152, 59, 77, 27);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::string> TF_Passwort::Execute() {
    ClearPasswordField(*E_Passwort);
    std::optional<std::string> entry;
    // Escape and the window's close button reject the dialog like Abbruch, so entry stays without
    // a value.
    if (exec() == QDialog::Accepted)
        entry = PasswordBytes(*E_Passwort);
    // Comes after the entry is taken, and on both ways out.
    ClearPasswordField(*E_Passwort);
    return entry;
}

void TF_Passwort::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    // Set at each showing, as the reused dialog would otherwise keep the focus on the button
    // pressed last.
    E_Passwort->setFocus(Qt::OtherFocusReason);
}
