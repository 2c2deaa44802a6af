#pragma once

#include "Canvas.h"
#include "Dialogs.h"
#include "PictureExport.h"
#include "Toolbar.h"
#include "U_Liste.h"
#include "formats/OptionsFile.h"
#include "settings/Password.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Answers the window's dialogs from a script and records what was asked. A question the test did
// not expect fails the test and is answered like a cancel.
class TScriptedDialogs : public IVostrelDialogs {
public:
    std::deque<std::optional<std::string>> OpenAnswers;
    std::deque<std::optional<std::string>> SaveAnswers;
    std::deque<TConfirmAnswer> ConfirmAnswers;
    std::deque<std::optional<TPointerNames>> PointerNameAnswers;
    std::deque<std::optional<TSuccessorNames>> TreeNameAnswers;
    std::deque<std::optional<TModelText>> ListNameAnswers;
    std::deque<std::optional<TPictureFileChoice>> PictureAnswers;
    // Each answer of the print dialog: a PDF file to print into, or nothing for a cancel.
    std::deque<std::optional<std::string>> PrintAnswers;
    std::deque<std::optional<std::string>> PasswordAnswers;
    std::deque<TOptionChoice> OptionAnswers;
    // The operations' input dialog: the answers, and the prompt and proposed text of each opening
    // (Windows-1252).
    std::deque<std::optional<std::string>> InputAnswers;
    struct TInput {
        std::string Prompt;
        std::string Default;
    };
    std::vector<TInput> Inputs;
    // "Vorhersage" before a test: the answers, and the questions asked (Windows-1252).
    std::deque<std::optional<bool>> TruthAnswers;
    std::vector<std::string> TruthQuestions;
    std::vector<std::string> Messages;       // centred information boxes
    std::vector<std::string> OriginMessages; // boxes at the screen's origin

    int OpenCalls = 0;
    int SaveCalls = 0;
    std::vector<std::string> Confirmations;
    std::vector<std::string> Errors;
    std::vector<std::string> PrintedDocNames;
    // The model each naming dialog was filled from, in the order they were opened.
    std::vector<TModelState> PointerNameModels;
    std::vector<TModelState> TreeNameModels;
    std::vector<TModelState> ListNameModels;
    // What the options dialog was filled with and the page it opened on, per opening.
    std::vector<TOptionTable> OptionTables;
    std::vector<TOptionPage> OptionPages;
    int PasswordCalls = 0;
    int InfoCalls = 0;

    std::optional<std::string> OpenModelFileName() override {
        ++OpenCalls;
        return Next(OpenAnswers, "open dialog");
    }
    std::optional<std::string> SaveModelFileName() override {
        ++SaveCalls;
        return Next(SaveAnswers, "save dialog");
    }
    TConfirmAnswer ConfirmYesNoCancel(const std::string& message) override {
        Confirmations.push_back(message);
        if (ConfirmAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << message;
            return TConfirmAnswer::Cancel;
        }
        const TConfirmAnswer a = ConfirmAnswers.front();
        ConfirmAnswers.pop_front();
        return a;
    }
    void ShowError(const std::string& message) override { Errors.push_back(message); }
    std::optional<TPictureFileChoice> ExportPictureFileName() override {
        return Next(PictureAnswers, "picture export dialog");
    }
    std::deque<std::optional<std::string>> ProtocolAnswers; // "Ablauf speichern"
    std::optional<std::string> SaveProtocolFileName() override {
        return Next(ProtocolAnswers, "protocol save dialog");
    }
    bool PrintDialog(QPrinter& printer) override {
        PrintedDocNames.push_back(printer.docName().toStdString());
        const std::optional<std::string> pdf = Next(PrintAnswers, "print dialog");
        if (!pdf)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(*pdf));
        return true;
    }
    std::optional<TPointerNames> PointerNamesDialog(const TModelState& m) override {
        PointerNameModels.push_back(m);
        return Next(PointerNameAnswers, "pointer-name dialog");
    }
    std::optional<TSuccessorNames> TreeSuccessorNamesDialog(const TModelState& m) override {
        TreeNameModels.push_back(m);
        return Next(TreeNameAnswers, "tree successor-name dialog");
    }
    // The keyboard's list of head targets: the entry to pick by its text (nothing: closed), and
    // every list offered.
    std::deque<std::optional<std::string>> HeadTargetAnswers;
    std::vector<std::vector<std::string>> HeadTargetLists;
    std::optional<int> ChooseHeadTarget(const std::vector<std::string>& items, int, int,
                                        int) override {
        HeadTargetLists.push_back(items);
        const std::optional<std::string> pick = Next(HeadTargetAnswers, "head target list");
        if (!pick)
            return std::nullopt;
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k] == *pick)
                return static_cast<int>(k);
        ADD_FAILURE() << "no entry " << *pick;
        return std::nullopt;
    }
    std::optional<TModelText> ListSuccessorNameDialog(const TModelState& m) override {
        ListNameModels.push_back(m);
        return Next(ListNameAnswers, "list successor-name dialog");
    }
    std::optional<std::string> PasswordDialog() override {
        ++PasswordCalls;
        return Next(PasswordAnswers, "password dialog");
    }
    std::optional<bool> PredictTruth(const std::string& question) override {
        TruthQuestions.push_back(question);
        return Next(TruthAnswers, "prediction of a truth value");
    }
    TOptionChoice OptionsDialog(const TOptionTable& options, TOptionPage page) override {
        OptionTables.push_back(options);
        OptionPages.push_back(page);
        if (OptionAnswers.empty()) {
            ADD_FAILURE() << "unexpected options dialog";
            return {};
        }
        TOptionChoice a = OptionAnswers.front();
        OptionAnswers.pop_front();
        return a;
    }
    void InfoDialog() override { ++InfoCalls; }

    // The operations' dialogs speak Windows-1252; the records keep the bytes.
    std::optional<TCp1252String> InputText(const TCp1252String& prompt,
                                           const TCp1252String& defaultText) override {
        Inputs.push_back({prompt.Bytes(), defaultText.Bytes()});
        const std::optional<std::string> answer = Next(InputAnswers, "input dialog");
        if (!answer)
            return std::nullopt;
        return TCp1252String(*answer);
    }
    void ShowInformation(const TCp1252String& text) override { Messages.push_back(text.Bytes()); }
    void ShowInformationAtOrigin(const TCp1252String& text) override {
        OriginMessages.push_back(text.Bytes());
    }

private:
    template <class T>
    static std::optional<T> Next(std::deque<std::optional<T>>& q, const char* what) {
        if (q.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        std::optional<T> a = q.front();
        q.pop_front();
        return a;
    }
};

// A window started in a temporary working folder that holds an options file with every option on
// (unless the test writes its own first).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        OldDir = QDir::currentPath();
        QDir::setCurrent(Dir.path());
    }
    void TearDown() override {
        Window.reset();
        QDir::setCurrent(OldDir);
    }

    // Every operation allowed; prediction, which puts a question before each of them, stays off.
    static TSettings AllOptionsOn() {
        TSettings s;
        for (int n = 0; n < OptionCount; ++n) {
            s.Options[static_cast<std::size_t>(n)].Allowed = n == Opt::Vorhersage ? 0 : 1;
            s.Options[static_cast<std::size_t>(n)].Caption.Assign("Option " + std::to_string(n));
        }
        return s;
    }
    void WriteOptions(const TSettings& s) { WriteOptionsFile(OptionsFileName, s); }

    // Shows the window and lets its set-up run.
    void Start(bool writeOptions = true) {
        if (writeOptions && !QFile::exists(QString::fromLatin1(OptionsFileName)))
            WriteOptions(AllOptionsOn());
        Window = std::make_unique<TF_Zeiger>(&Dialogs);
        Window->resize(1000, 700);
        Window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Window->SetUpDone());
    }

    std::string PathIn(const char* name) const {
        return QDir(Dir.path()).filePath(QString::fromLatin1(name)).toStdString();
    }

    TToolbar& Bar() { return *Window->P_Symbolleiste; }
    TCanvas& Canvas() { return *Window->Canvas; }
    const TModelState& Model() { return Window->Editor.Model; }
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    std::string Title() { return Window->windowTitle().toStdString(); }
    bool Modified() { return IsModified(Window->Editor.History, Window->Editor.Model); }

    // The "+" of pointer panel i: a command that allocates a component.
    void Plus(int i) { Click(Canvas().PlusButton(i)); }

    TScriptedDialogs Dialogs;
    QTemporaryDir Dir;
    QString OldDir;
    std::unique_ptr<TF_Zeiger> Window;
};
