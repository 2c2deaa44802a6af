#pragma once

#include "model/ModelState.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The name of successor field 1 for the list kinds; caption and picture follow the kind.
class TF_dekl_l : public QDialog {
    Q_OBJECT

public:
    explicit TF_dekl_l(QWidget* parent = nullptr);

    // "Datenstruktur: Liste", "... Schlange", "... Stapel"; any other kind is the general list.
    static QString CaptionFor(TStructureKind kind);

    // E_NameZeiger := successor name 1; caption and the one picture for the model's kind.
    void Load(const TModelState& m);
    // The edit cut to its first 10 characters.
    TModelText Name() const;
    // Load, then modal: the new successor name 1 on OK, nothing on Cancel.
    std::optional<TModelText> Execute(const TModelState& m);

    QLabel* I_Liste;
    QLabel* I_Schlange;
    QLabel* I_Stapel;
    QLabel* I_NoTyp;
    QLabel* L_Name;
    QLineEdit* E_NameZeiger;
    QPushButton* BB_OK;
    QPushButton* BB_Abbrechen;

protected:
    void showEvent(QShowEvent* event) override;
};
