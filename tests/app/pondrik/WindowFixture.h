#pragma once

#include "U_io.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Records the error boxes and answers the file dialog as scripted.
class TRecordingDialogs : public TPondrikDialogs {
public:
    explicit TRecordingDialogs(QStringList* errors) : FErrors(errors) {}
    void ShowError(const QString& message) override {
        FErrors->append(message);
        if (OnError)
            OnError();
    }
    std::optional<QString> SaveProtocolFileName() override {
        ++SaveAsked;
        return SaveAnswer;
    }

    std::function<void()> OnError; // runs while the box would be open
    std::optional<QString> SaveAnswer;
    int SaveAsked = 0;

private:
    QStringList* FErrors;
};

// A calculator window, shown and active, whose boxes are recorded.
class CalculatorWindow : public testing::Test {
protected:
    void SetUp() override { Open(); }

    void Open() {
        Errors.clear();
        auto dialogs = std::make_unique<TRecordingDialogs>(&Errors);
        Dialogs = dialogs.get();
        Window = std::make_unique<TF_Taschenrechner>(std::move(dialogs));
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    void Click(QAbstractButton* key) { QTest::mouseClick(key, Qt::LeftButton); }
    void Type(const QString& text) { QTest::keyClicks(Window->E_Eingabe, text); }

    // The grid's non-empty cells from the bottom row up, blank-separated.
    static QString BottomUp(const TStackGrid* grid) {
        QStringList cells;
        for (int row = grid->rowCount() - 1; row >= 0; --row)
            if (!grid->CellText(row).isEmpty())
                cells.append(grid->CellText(row));
        return cells.join(' ');
    }

    QStringList Errors;
    TRecordingDialogs* Dialogs = nullptr;
    std::unique_ptr<TF_Taschenrechner> Window;
};
