#pragma once

#include <QString>

class QWidget;

// The message boxes the calculator's handlers show, behind an interface so that tests can
// observe them.
class TPondrikDialogs {
public:
    virtual ~TPondrikDialogs() = default;
    // The error that ended a key action.
    virtual void ShowError(const QString& message) = 0;
};

// The real boxes, modal to the given window.
class TMessageBoxDialogs : public TPondrikDialogs {
public:
    explicit TMessageBoxDialogs(QWidget* parent) : FParent(parent) {}
    void ShowError(const QString& message) override;

private:
    QWidget* FParent;
};
