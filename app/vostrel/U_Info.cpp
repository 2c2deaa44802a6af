/*
 * Builds a small modal box of fixed size with icon, program name and version in a sunken frame
 * above an OK button. The constructor places each widget in pixels; Execute blocks in the dialog's
 * own event loop, and showEvent runs from there.
 */
#include "U_Info.h"

#include "DeklCommon.h"
#include "ProgramIcon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TF_Info::TF_Info(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Info"));
    SetUpFixedDialog(*this, 246, 213);
    setWindowTitle(QStringLiteral("Infos"));
    FitCaption(*this);

    P_Info = new QFrame(this);
    P_Info->setObjectName(QStringLiteral("P_Info"));
    P_Info->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    P_Info->setGeometry(8, 8, 225, 161);

    // Positions here count from P_Info's corner, so (16, 16) lies at (24, 24) in the dialog.
    I_Programm = new QLabel(P_Info);
    I_Programm->setObjectName(QStringLiteral("I_Programm"));
    I_Programm->setGeometry(16, 16, 32, 32);
    I_Programm->setPixmap(SharedProgramIcon().pixmap(32, 32));
    I_Programm->setAccessibleName(QStringLiteral("Programmsymbol"));

    L_Produkt = new QLabel(QStringLiteral("Modellprogramm \"Vostrel\""), P_Info);
    L_Produkt->setObjectName(QStringLiteral("L_Produkt"));
    L_Produkt->setGeometry(64, 16, 151, 41);
    L_Produkt->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    L_Produkt->setWordWrap(true);

    // The literals are joined at compile time, so VOSTREL_VERSION must itself expand to a string
    // literal.
    L_Version = new QLabel(QStringLiteral("Version " VOSTREL_VERSION), P_Info);
    L_Version->setObjectName(QStringLiteral("L_Version"));
    L_Version->setGeometry(104, 56, 65, 13);
    L_Version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    BB_OK = MakeOkButton(*this, 80, 176, 85, 27);
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
}

void TF_Info::Execute() {
    exec();
}

void TF_Info::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done at each showing, so a reused dialog is centred and focused afresh.
    CentreOnScreen(*this);
    BB_OK->setFocus(Qt::OtherFocusReason);
}
