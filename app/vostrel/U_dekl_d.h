#pragma once

#include "model/ModelState.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Datenstruktur: Baum": the names of the tree's two successor fields. The left successor is
// successor 2, the right successor is successor 1.
class TF_Dekl_D : public QDialog {
    Q_OBJECT

public:
    // In the model's order: successor name 1 (right), then successor name 2 (left).
    using TNames = std::array<TModelText, 2>;

    explicit TF_Dekl_D(QWidget* parent = nullptr);

    // E_NameLinks := successor name 2, E_NameRechts := successor name 1.
    void Load(const TModelState& m);
    // The two edits, each cut to its first 10 characters, in the model's order.
    TNames Names() const;
    // Load, then modal: the names on OK, nothing on Cancel.
    std::optional<TNames> Execute(const TModelState& m);

    QLabel* I_Baum;
    QLabel* L_Links;
    QLineEdit* E_NameLinks;
    QLabel* L_Rechts;
    QLineEdit* E_NameRechts;
    QPushButton* BB_OK;
    QPushButton* BB_Abbrechen;

protected:
    void showEvent(QShowEvent* event) override;
};
