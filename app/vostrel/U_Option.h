#pragma once

#include "settings/OptionDialog.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Optionen": the teacher's choice of structure kinds, operation groups and operations, and a new
// password. Five pages; on each, a group box stands over a framed panel with the item boxes of
// its group, which the group rule enables and disables.
class TF_Option : public QDialog {
    Q_OBJECT

public:
    // The result of "Speichern", beside QDialog's Accepted (OK) and Rejected (Abbruch).
    static constexpr int SaveResult = 2;

    explicit TF_Option(QWidget* parent = nullptr);

    // The page shown, every box's state and caption from the table, the password field emptied.
    void Load(const TOptionTable& options, TOptionPage page);
    // The states the boxes show, disabled ones included.
    TOptionChecks Checks() const;
    // Load, then modal: the closing button with the states and the new password for OK and
    // Speichern; nothing but the button for Abbruch.
    TOptionChoice Execute(const TOptionTable& options, TOptionPage page);

    // The group rule, on showing and on every click of a group box.
    void ApplyGroupRule();
    void CB_Baum_StandardClick() { ApplyGroupRule(); }

    // The box of an option (see OptionBoxes), or nullptr.
    QCheckBox* Box(int option) const;
    // The framed panel under a group box.
    QFrame* Panel(int groupOption) const;
    QWidget* Page(TOptionPage page) const { return Pages[static_cast<std::size_t>(page)]; }

    QTabWidget* TN_Optionen;
    std::array<QWidget*, OptionPageCount> Pages{};
    // The pictures of the kinds: top left of the first four pages, beside the kind boxes.
    std::array<QLabel*, 4> I_Seite{};
    std::array<QLabel*, 4> I_ADT{};
    QLabel* L_Unterricht = nullptr;
    QLabel* L_Datenstrukturen;
    QLabel* L_Passwort;
    QLineEdit* E_Passwort;
    QPushButton* BB_Save;
    QPushButton* BB_Cancel;
    QPushButton* BB_OK;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QCheckBox*, OptionCount> Boxes{};
    std::array<QFrame*, OptionCount> Panels{};
};
