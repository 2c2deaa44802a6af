/*
 * Shows the calculator's errors and asks for the protocol's file name in Qt's modal dialogs over
 * the parent window, remembering the last accepted name for the next call.
 */
#include "PondrikDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

void TMessageBoxDialogs::ShowError(const QString& message) {
    QMessageBox::critical(FParent, QApplication::applicationName(), message);
}

std::optional<QString> TMessageBoxDialogs::SaveProtocolFileName() {
    QFileDialog d(FParent, QStringLiteral("Protokoll speichern"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilters({QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Alle Dateien (*)")});
    d.setDefaultSuffix(QStringLiteral("txt"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("&Speichern"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    if (FLastSaveName.isEmpty())
        d.selectFile(QDir::current().absoluteFilePath(QStringLiteral("Protokoll.txt")));
    else
        d.selectFile(FLastSaveName);
    // A cancelled dialog returns before FLastSaveName is set, so the next one still proposes the
    // last accepted name, or Protokoll.txt in the current directory while there is none.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    FLastSaveName = d.selectedFiles().constFirst();
    return FLastSaveName;
}
