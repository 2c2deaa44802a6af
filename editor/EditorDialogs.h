#pragma once

#include "adt/Operations.h"
#include "editor/TaskSession.h"
#include "model/ModelState.h"
#include "settings/OptionDialog.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

using TPointerNames = std::array<TModelText, PointerCount>;
using TSuccessorNames = std::array<TModelText, 2>; // in the model's order: successor 1, then 2

// What the teacher chose in the table of results: a learner's final model to open, or the table
// as CSV. Row indexes the folder's rows; Order is the table's order as sorted on the screen.
struct TResultsAction {
    enum class TKind : std::uint8_t { OpenModel, ExportCsv } Kind = TKind::OpenModel;
    std::size_t Row = 0;
    std::vector<std::size_t> Order;
};

// The answer of the "Bestätigen" box; closing the box counts as Abbruch.
enum class TConfirmAnswer { Yes, No, Cancel };

// The questions the editor asks while a command runs, answered by the window's dialogs or by a
// script. Texts and paths are UTF-8, except those of the operations' input dialog and messages
// (IOperationDialogs), which carry model texts in Windows-1252.
class IEditorDialogs : public IOperationDialogs {
public:
    virtual ~IEditorDialogs() = default;

    // The model file to open (it exists), or nothing when the dialog was cancelled.
    virtual std::optional<std::string> OpenModelFileName() = 0;
    // The model file to write (its folder exists; overwriting was confirmed), or nothing.
    virtual std::optional<std::string> SaveModelFileName() = 0;
    // Question box titled "Bestätigen" with "&Ja", "&Nein" and "&Abbruch".
    virtual TConfirmAnswer ConfirmYesNoCancel(const std::string& message) = 0;

    // The naming dialogs, filled from the model: the names on OK (each at most 10 characters),
    // nothing on Cancel.
    // "Zeigerdeklaration": all six pointer names, hidden rows included.
    virtual std::optional<TPointerNames> PointerNamesDialog(const TModelState& m) = 0;
    // "Datenstruktur: Baum": both successor names.
    virtual std::optional<TSuccessorNames> TreeSuccessorNamesDialog(const TModelState& m) = 0;
    // The list kinds' dialog: successor name 1.
    virtual std::optional<TModelText> ListSuccessorNameDialog(const TModelState& m) = 0;

    // The keyboard's drag of a head: a short list of where it may point, opened at the head
    // (global position x, y), current the entry of the head's present reference or -1. The
    // index chosen, or nothing when the list was closed.
    virtual std::optional<int> ChooseHeadTarget(const std::vector<std::string>& items, int current,
                                                int x, int y) = 0;

    // The teacher's dialogs. "Passwort-Eingabe", empty at every opening: the entry (Windows-1252
    // bytes, never shown) on OK, nothing on Abbruch.
    virtual std::optional<std::string> PasswordDialog() = 0;
    // "Optionen", filled from the table and opened on the page: the closing button, and for OK
    // and Speichern the boxes' states and the new password typed (Windows-1252; empty for none).
    virtual TOptionChoice OptionsDialog(const TOptionTable& options, TOptionPage page) = 0;

    // Tasks; each answers nothing (as if cancelled) unless the dialogs in use offer it. Paths and
    // texts are UTF-8. The task file to open, or to write (overwriting confirmed).
    virtual std::optional<std::string> OpenTaskFileName() { return std::nullopt; }
    virtual std::optional<std::string> SaveTaskFileName() { return std::nullopt; }
    // "Dein Name", asked once in a session: the name as typed.
    virtual std::optional<std::string> LearnerNameDialog() { return std::nullopt; }
    // "Ziel festhalten": whether the model is the goal, and which of the candidates it must hold.
    virtual std::optional<TGoalChoice> GoalDialog(const TModelState&,
                                                  const std::vector<TTaskProperty>&) {
        return std::nullopt;
    }
    // "Aufgabe speichern": the text and rules, filled from the draft.
    virtual std::optional<TTaskSettingsChoice> TaskSettingsDialog(const TTaskSettingsChoice&) {
        return std::nullopt;
    }
    // The folder of results to read, starting at start.
    virtual std::optional<std::string> ResultFolderDialog(const std::string&) {
        return std::nullopt;
    }
    // "Ergebnisse": the rows of the folder, sortable, with the files that are not results.
    virtual std::optional<TResultsAction> ResultsDialog(const TResultFolder&) {
        return std::nullopt;
    }
    // The CSV file to write (overwriting confirmed).
    virtual std::optional<std::string> SaveCsvFileName() { return std::nullopt; }
    // "Vorhersage" before a test: the question (Windows-1252) with the buttons "&WAHR" and
    // "&FALSCH"; the answer, or nothing when the box was closed (as here, unless the dialogs in
    // use offer it).
    virtual std::optional<bool> PredictTruth(const std::string&) { return std::nullopt; }
};
