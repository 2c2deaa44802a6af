/*
 * Builds the common parts of small modal dialogs laid out in fixed pixel positions, and converts
 * text between QString and the model's form. A dialog is first given its size and font, then its
 * buttons and fields, which take their font from it and measure their captions with it. Widening
 * for the title comes before centring, because centring uses the width the dialog has at that
 * moment.
 */
#include "DeklCommon.h"

#include "ModelText.h"
#include "SingleLine.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

void SetUpFixedDialog(QDialog& dialog, int width, int height) {
    dialog.setModal(true);
    // Without CustomizeWindowHint the window manager is left to its defaults and offers
    // minimise and maximise buttons, which also take room from the caption.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    dialog.setFixedSize(width, height);
}

void SetUpNamingDialog(QDialog& dialog, int width, int height) {
    SetUpFixedDialog(dialog, width, height);
    // Only the weight is set, so family and size still come from the main window.
    QFont bold;
    bold.setBold(true);
    dialog.setFont(bold);
}

// With an available area of 1920 x 1040 at (0, 0), the centre is (959, 519), so a 400 x 300 dialog
// moves to (759, 369).
void CentreOnScreen(QDialog& dialog) {
    QScreen* screen =
        dialog.screen() != nullptr ? dialog.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

int CaptionWidth(const QString& caption) {
    // Window managers draw titles bold in about the application's face and size.
    QFont f = QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(caption);
}

// Needs the window title to be set already. It only ever widens, and the height stays fixed as it
// was.
void FitCaption(QDialog& dialog) {
    const int need = CaptionWidth(dialog.windowTitle()) + CaptionReserve;
    if (dialog.width() < need)
        dialog.setFixedWidth(need);
}

QPushButton* MakeDialogButton(QDialog& dialog, const QString& caption, const QIcon& icon, int x,
                              int y, int w, int h) {
    auto* b = new QPushButton(caption, &dialog);
    b->setGeometry(x, y, w, h);
    // The glyph only where the caption still fits beside it; a cut caption helps nobody.
    const int glyph = b->style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, b);
    const int margins = 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + 8;
    // With a caption of 60 pixels, a glyph of 16 and margins of 20, a width of 96 still gets the
    // icon and 95 does not.
    if (b->fontMetrics().horizontalAdvance(caption) + glyph + margins <= w)
        b->setIcon(icon);
    return b;
}

namespace {

QPushButton* MakeButton(QDialog& dialog, const QString& caption, QStyle::StandardPixmap icon, int x,
                        int y, int w, int h) {
    return MakeDialogButton(dialog, caption, dialog.style()->standardIcon(icon), x, y, w, h);
}

} // namespace

QPushButton* MakeOkButton(QDialog& dialog, int x, int y, int w, int h) {
    QPushButton* b =
        MakeButton(dialog, QStringLiteral("OK"), QStyle::SP_DialogOkButton, x, y, w, h);
    // Enter in a line field of the dialog then acts like a click on this button.
    b->setDefault(true);
    QObject::connect(b, &QPushButton::clicked, &dialog, &QDialog::accept);
    return b;
}

QPushButton* MakeCancelButton(QDialog& dialog, int x, int y, int w, int h) {
    QPushButton* b =
        MakeButton(dialog, QStringLiteral("Abbrechen"), QStyle::SP_DialogCancelButton, x, y, w, h);
    QObject::connect(b, &QPushButton::clicked, &dialog, &QDialog::reject);
    return b;
}

// The dialog owns both widgets; label is handed back only so that the caller can go on using it.
QLineEdit* MakeNameField(QDialog& dialog, QLabel*& label, const QString& caption, int labelX,
                         int labelY, const QString& fieldName, int x, int y) {
    label = new QLabel(caption, &dialog);
    label->move(labelX, labelY);
    label->adjustSize();
    auto* field = new QLineEdit(&dialog);
    field->setObjectName(fieldName);
    field->setGeometry(x, y, 121, 24);
    field->setAccessibleName(caption);
    KeepOnOneLine(*field);
    // A caption with an & shortcut thereby moves the focus to the field.
    label->setBuddy(field);
    return field;
}

QString ModelTextToQString(const TModelText& text) {
    return ModelToQString(text.View());
}

TModelText QStringToModelText(const QString& text) {
    // The bytes need a name: the view points into them and must stay valid while the constructor
    // reads it.
    const QByteArray bytes = QStringToModel(text);
    return TModelText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
