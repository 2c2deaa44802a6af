#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// "Passwort-Eingabe": guards the options. The entry is masked and empty at every opening.
class TF_Passwort : public QDialog {
    Q_OBJECT

public:
    explicit TF_Passwort(QWidget* parent = nullptr);

    // Modal with an empty entry: what was typed (Windows-1252) on OK, nothing on Abbruch. The
    // field is emptied again before this returns.
    std::optional<std::string> Execute();

    QLabel* L_Befehl;
    QLineEdit* E_Passwort;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
};
