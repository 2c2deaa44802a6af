#pragma once

#include "model/ModelState.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Zeigerdeklaration": the names of the six pointer variables. Rows 2 and 3 are shown only for
// the kinds that use those pointers; hidden rows keep the name they were filled with.
class TF_dekl_z : public QDialog {
    Q_OBJECT

public:
    using TNames = std::array<TModelText, PointerCount>;

    explicit TF_dekl_z(QWidget* parent = nullptr);

    // Whether row i (1..6) is offered for the kind.
    static bool RowShown(TStructureKind kind, int i);

    // Fills the edits from the model's pointer names and shows the rows for its kind.
    void Load(const TModelState& m);
    // What the six edits hold, hidden ones included, each cut to its first 10 characters.
    TNames Names() const;
    // Load, then modal: the six names on OK, nothing on Cancel.
    std::optional<TNames> Execute(const TModelState& m);

    QLabel* L_Namen;
    std::array<QLabel*, PointerCount> I_Zeiger{};
    std::array<QLineEdit*, PointerCount> E_NameZeiger{};
    QPushButton* BB_OK;
    QPushButton* BB_Abbrechen;

protected:
    void showEvent(QShowEvent* event) override;
};
