#pragma once

#include <optional>
#include <string>
#include <utility>

class QWidget;

// The answer of the "Bestätigen" box; closing the box counts as Abbruch.
enum class TConfirmAnswer { Yes, No, Cancel };

// Every file dialog and message box the main window shows goes through this interface, so the
// handlers can be driven by scripted answers. All texts and paths are UTF-8.
class IVostrelDialogs {
public:
    virtual ~IVostrelDialogs() = default;

    // The model file to open (it exists), or nothing when the dialog was cancelled.
    virtual std::optional<std::string> OpenModelFileName() = 0;
    // The model file to write (its folder exists; overwriting was confirmed), or nothing.
    virtual std::optional<std::string> SaveModelFileName() = 0;
    // Question box titled "Bestätigen" with "&Ja", "&Nein" and "&Abbruch".
    virtual TConfirmAnswer ConfirmYesNoCancel(const std::string& message) = 0;
    // The run time's error box for a failed command.
    virtual void ShowError(const std::string& message) = 0;
};

// The real dialogs: QFileDialog and QMessageBox with the program's German texts. Each file dialog
// keeps the last chosen name for its next opening.
class TQtDialogs : public IVostrelDialogs {
public:
    // errorCaption: the title of the error box, the application's title.
    TQtDialogs(QWidget* owner, std::string errorCaption)
        : Owner(owner), ErrorCaption(std::move(errorCaption)) {}

    std::optional<std::string> OpenModelFileName() override;
    std::optional<std::string> SaveModelFileName() override;
    TConfirmAnswer ConfirmYesNoCancel(const std::string& message) override;
    void ShowError(const std::string& message) override;

private:
    QWidget* Owner;
    std::string ErrorCaption;
    std::string LastOpenName;
    std::string LastSaveName;
};
