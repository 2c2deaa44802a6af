#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// "Infos": the program's icon, name and version.
class TF_Info : public QDialog {
    Q_OBJECT

public:
    explicit TF_Info(QWidget* parent = nullptr);

    // Modal; closing it changes nothing.
    void Execute();

    QFrame* P_Info;
    QLabel* I_Programm;
    QLabel* L_Produkt;
    QLabel* L_Version;
    QPushButton* BB_OK;

protected:
    void showEvent(QShowEvent* event) override;
};
