#include "PondrikDialogs.h"

#include <QApplication>
#include <QMessageBox>

void TMessageBoxDialogs::ShowError(const QString& message) {
    QMessageBox::critical(FParent, QApplication::applicationName(), message);
}
