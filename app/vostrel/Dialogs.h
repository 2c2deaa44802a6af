#pragma once

#include "editor/EditorDialogs.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QFileDialog;
class QMessageBox;
class QPrinter;
class QString;
class QWidget;
class TF_dekl_z;
class TF_Dekl_D;
class TF_dekl_l;
class TF_Passwort;
class TF_Option;
class TF_Info;
class TF_Ziel;
class TF_Aufgabe;
class TF_Ergebnisse;

// A picture file chosen for an export: the path and the format its file type names.
enum class TPictureFormat;
struct TPictureFileChoice {
    std::string Path;
    TPictureFormat Format;
};

// Every file dialog and message box the main window shows goes through this interface, so the
// handlers can be driven by scripted answers: the editor's questions, and those only the window
// asks. Texts and paths are UTF-8.
class IVostrelDialogs : public IEditorDialogs {
public:
    // The run time's error box for a failed command.
    virtual void ShowError(const std::string& message) = 0;

    // "Als Bild exportieren": the picture file to write (its folder exists; overwriting was
    // confirmed), or nothing.
    virtual std::optional<TPictureFileChoice> ExportPictureFileName() = 0;
    // "Ablauf speichern": the text file for the protocol of a run step by step (its folder
    // exists; overwriting was confirmed), or nothing. Scripted dialogs that never save need not
    // answer.
    virtual std::optional<std::string> SaveProtocolFileName() { return std::nullopt; }
    // The print dialog sets up printer (a printer or a PDF file); false when it was cancelled.
    virtual bool PrintDialog(QPrinter& printer) = 0;
    // "Infos", modal.
    virtual void InfoDialog() = 0;
};

// Both model file dialogs: the toolkit's own dialog in detail view, with German dates, sizes and
// types in columns as wide as their contents, the "zgr" suffix and filters, opened in the folder of
// lastName (UTF-8; empty for the working folder).
void PrepareModelFileDialog(QFileDialog& d, const std::string& lastName);

// The error box: the whole message, wrapped to the box's width (also inside a long word), the box
// as tall as the text needs and at least as wide as its title.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& caption,
                                          const QString& message);

// The real dialogs: QFileDialog and QMessageBox with the program's German texts, and the naming,
// password, options and information dialogs, each made at its first opening and reused. Each file
// dialog keeps the last chosen name for its next opening.
class TQtDialogs : public IVostrelDialogs {
public:
    // errorCaption: the title of the error box and of the information boxes, the application's
    // title.
    TQtDialogs(QWidget* owner, std::string errorCaption);
    ~TQtDialogs() override;

    std::optional<std::string> OpenModelFileName() override;
    std::optional<std::string> SaveModelFileName() override;
    TConfirmAnswer ConfirmYesNoCancel(const std::string& message) override;
    void ShowError(const std::string& message) override;
    std::optional<TPictureFileChoice> ExportPictureFileName() override;
    std::optional<std::string> SaveProtocolFileName() override;
    bool PrintDialog(QPrinter& printer) override;
    std::optional<TPointerNames> PointerNamesDialog(const TModelState& m) override;
    std::optional<TSuccessorNames> TreeSuccessorNamesDialog(const TModelState& m) override;
    std::optional<TModelText> ListSuccessorNameDialog(const TModelState& m) override;
    std::optional<int> ChooseHeadTarget(const std::vector<std::string>& items, int current, int x,
                                        int y) override;
    std::optional<TCp1252String> InputText(const TCp1252String& prompt,
                                           const TCp1252String& defaultText) override;
    void ShowInformation(const TCp1252String& text) override;
    void ShowInformationAtOrigin(const TCp1252String& text) override;
    std::optional<std::string> PasswordDialog() override;
    TOptionChoice OptionsDialog(const TOptionTable& options, TOptionPage page) override;
    std::optional<bool> PredictTruth(const std::string& question) override;
    void InfoDialog() override;

    std::optional<std::string> OpenTaskFileName() override;
    std::optional<std::string> SaveTaskFileName() override;
    std::optional<std::string> LearnerNameDialog() override;
    std::optional<TGoalChoice> GoalDialog(const TModelState& m,
                                          const std::vector<TTaskProperty>& candidates) override;
    std::optional<TTaskSettingsChoice> TaskSettingsDialog(const TTaskSettingsChoice& current) override;
    std::optional<std::string> ResultFolderDialog(const std::string& start) override;
    std::optional<TResultsAction> ResultsDialog(const TResultFolder& folder) override;
    std::optional<std::string> SaveCsvFileName() override;

private:
    template <class T> T& Made(std::unique_ptr<T>& dialog);

    QWidget* Owner;
    std::string ErrorCaption;
    std::string LastOpenName;
    std::string LastSaveName;
    std::string LastPictureName;
    std::string LastProtocolName;
    std::string LastPdfName;
    std::unique_ptr<TF_dekl_z> F_dekl_z;
    std::unique_ptr<TF_Dekl_D> F_Dekl_D;
    std::unique_ptr<TF_dekl_l> F_dekl_l;
    std::unique_ptr<TF_Info> F_Info;
    std::unique_ptr<TF_Option> F_Option;
    std::unique_ptr<TF_Passwort> F_Passwort;
    std::unique_ptr<TF_Ziel> F_Ziel;
    std::unique_ptr<TF_Aufgabe> F_Aufgabe;
    std::unique_ptr<TF_Ergebnisse> F_Ergebnisse;
    std::string LastTaskName;
    std::string LastCsvName;
};
