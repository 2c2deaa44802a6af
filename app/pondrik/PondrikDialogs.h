#pragma once

#include <QString>

#include <optional>

class QWidget;

// The dialogs and message boxes the calculator's handlers show, behind an interface so that
// tests can script and observe them.
class TPondrikDialogs {
public:
    virtual ~TPondrikDialogs() = default;
    // The error that ended a key action.
    virtual void ShowError(const QString& message) = 0;
    // "Protokoll speichern": the chosen file name, nothing when cancelled. Overwriting an
    // existing file has been confirmed.
    virtual std::optional<QString> SaveProtocolFileName() = 0;
};

// The real boxes, modal to the given window.
class TMessageBoxDialogs : public TPondrikDialogs {
public:
    explicit TMessageBoxDialogs(QWidget* parent) : FParent(parent) {}
    void ShowError(const QString& message) override;
    std::optional<QString> SaveProtocolFileName() override;

private:
    QWidget* FParent;
    QString FLastSaveName; // the next dialog opens where the last one saved
};
