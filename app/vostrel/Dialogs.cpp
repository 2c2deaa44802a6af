/*
 * Runs the program's modal questions on Qt widgets and turns each outcome into a plain value, with
 * an empty optional standing for a cancelled dialog. The file dialogs are built anew on the stack
 * for each call, dressed with German labels, and mostly handed to AskPath, which repeats them
 * until a path passes the caller's check and then stores it in one of the Last names. That stored
 * name seeds the next opening. The naming, password, option, information and task dialogs are
 * instead created once through Made and run again by Execute. Text crosses the border either as
 * UTF-8 through Q and S or as Windows-1252 model text through the conversions of ModelText.h.
 */
#include "Dialogs.h"

#include "ModelText.h"
#include "PictureExport.h"
#include "PictureModule.h"
#include "SingleLine.h"
#include "TaskDialogs.h"
#include "U_Info.h"
#include "U_Option.h"
#include "U_Passwort.h"
#include "U_dekl_d.h"
#include "U_dekl_l.h"
#include "U_dekl_z.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <algorithm>
#include <functional>

namespace {

// For UTF-8 text such as paths and captions. The length is passed explicitly, so the conversion
// does not stop at an embedded zero byte. Model text in Windows-1252 must take ModelToQString
// instead, since its umlauts are not valid UTF-8.
QString Q(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
std::string S(const QString& s) {
    return s.toUtf8().toStdString();
}

// The file list in German whatever the system's language: dates as 21.12.2026 14:05, sizes with
// a decimal comma, types as "zgr-Datei" and "Ordner". Sorting keeps to the values, not the texts.
class TGermanFileColumns : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Replaces the displayed text of columns 1 to 3 (size, type, date) and leaves the name column
    // and the other roles, such as icons and alignment, to the base class. The texts are computed
    // from the file itself, not from the source model's strings, which is what frees them from the
    // system's language.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || index.column() < 1 || index.column() > 3)
            return QSortFilterProxyModel::data(index, role);
        // The view hands in an index of this proxy, so it is mapped to the source before the file
        // is looked up.
        const QFileInfo info = Info(index);
        const QLocale german(QLocale::German, QLocale::Germany);
        switch (index.column()) {
        case 1:
            // A folder gets an empty cell instead of a size. A file of 1536 bytes shows as "1,50
            // KiB".
            return info.isDir() ? QString() : german.formattedDataSize(info.size());
        case 2:
            if (info.isDir())
                return QStringLiteral("Ordner");
            // The suffix is what follows the last dot, so "liste.tar.gz" becomes "gz-Datei", and a
            // name without a dot is plain "Datei".
            return info.suffix().isEmpty() ? QStringLiteral("Datei")
                                           : info.suffix() + QStringLiteral("-Datei");
        // The guard at the top lets columns 1 to 3 through, so this branch stands for column 3,
        // the date.
        default:
            return german.toString(info.lastModified(), QStringLiteral("dd.MM.yyyy HH:mm"));
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // The bound on section also protects the array below, which has exactly four names.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4) {
            static const char* const names[] = {"Name", "Größe", "Typ", "Geändert am"};
            return QString::fromUtf8(names[section]);
        }
        return QSortFilterProxyModel::headerData(section, o, role);
    }

protected:
    // Qt calls this with indices of the source model, not of the proxy, so they go straight to
    // SourceInfo; mapping them again would be wrong. Sorting the displayed texts would put
    // "10.01.2026" before "09.02.2025" or the reverse by their digits, so size and date are
    // compared as values. Name and type fall back to the base class, which compares the source
    // model's data.
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override {
        if (a.column() == 1 || a.column() == 3) {
            const QFileInfo ia = SourceInfo(a);
            const QFileInfo ib = SourceInfo(b);
            return a.column() == 1 ? ia.size() < ib.size() : ia.lastModified() < ib.lastModified();
        }
        return QSortFilterProxyModel::lessThan(a, b);
    }

private:
    QFileInfo SourceInfo(const QModelIndex& source) const {
        // The file dialog installs its own file system model as the source of this proxy. With
        // another source, or none yet, the result is an empty QFileInfo, which is no folder and
        // has size 0.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        return files != nullptr ? files->fileInfo(source) : QFileInfo();
    }
    QFileInfo Info(const QModelIndex& index) const { return SourceInfo(mapToSource(index)); }
};

} // namespace

// Common setup of the model file dialogs, and the base that PrepareFileDialog builds on. It does
// not set the label of the accept button, because that differs between opening and saving; each
// caller sets it.
void PrepareModelFileDialog(QFileDialog& d, const std::string& lastName) {
    // The dialog of the toolkit itself, so that its list speaks German like the program.
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    // The toolkit's own dialog has to be chosen before this point: the proxy model and the tree
    // view used below belong to its widgets, and a native dialog offers neither.
    d.setViewMode(QFileDialog::Detail);
    // The dialog is the proxy's parent and deletes it; no one else has to.
    d.setProxyModel(new TGermanFileColumns(&d));
    // A lower bound in each direction, not a fixed size: a dialog that would be 900 by 400 becomes
    // 900 by 440.
    d.resize(std::max(d.width(), 760), std::max(d.height(), 440));
    // Columns as wide as their widest entry, the name taking what is left.
    if (auto* list = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* h = list->header();
        // Switched off because the last column, the date, would otherwise take the spare width
        // that is meant for the name.
        h->setStretchLastSection(false);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < h->count(); ++c)
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    d.setDefaultSuffix(QStringLiteral("zgr"));
    d.setNameFilters({QStringLiteral("ZeigerDatei (*.zgr)"), QStringLiteral("(Alle Dateien) (*)")});
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    // A remembered name gives both the folder to open and the file to preselect; without one the
    // working folder is shown with nothing selected.
    if (lastName.empty()) {
        d.setDirectory(QDir::currentPath());
    } else {
        const QFileInfo last(Q(lastName));
        d.setDirectory(last.absolutePath());
        d.selectFile(last.fileName());
    }
}

namespace {

// An accepted dialog with an empty selection counts as cancelled, so constFirst below is not
// called on an empty list. The callers use modes that select a single entry, so the first path is
// the whole answer.
std::optional<QString> RunDialog(QFileDialog& d) {
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return d.selectedFiles().constFirst();
}

void Warn(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, owner);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// Shows the dialog until it is cancelled or a chosen path is not refused; a folder chosen as the
// name opens that folder instead. refusal gives the warning for a path that will not do.
std::optional<std::string>
AskPath(QWidget* owner, QFileDialog& d, std::string& lastName,
        const std::function<std::optional<QString>(const QFileInfo&)>& refusal) {
    // Three ways through one round: cancelling returns nothing and leaves lastName as it was, a
    // folder or a refused path starts another round, and an accepted path is stored and returned.
    // The same dialog object is shown again each time, so its filter and folder carry over from
    // the round before.
    for (;;) {
        const std::optional<QString> path = RunDialog(d);
        if (!path)
            return std::nullopt;
        const QFileInfo info(*path);
        // Must come before the refusal check: a folder exists, so the check for opening would
        // accept it and a folder would be returned as if it were a file.
        if (info.isDir()) {
            d.setDirectory(info.absoluteFilePath());
            continue;
        }
        if (const std::optional<QString> warning = refusal(info)) {
            Warn(owner, d.windowTitle(), *warning);
            continue;
        }
        // Stored as an absolute path, so that the next opening finds the folder even if the
        // working folder has changed in between.
        lastName = S(info.absoluteFilePath());
        return lastName;
    }
}

// Copies by length, so a zero byte inside the text does not cut it short.
std::string FromModelBytes(const QByteArray& b) {
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// The information box of the operations, placed on the screen once its size is known: centred,
// or with its top-left corner at the screen's origin.
class TInformationBox : public QMessageBox {
public:
    TInformationBox(QWidget* owner, const QString& title, const QString& text, bool atOrigin)
        : QMessageBox(QMessageBox::Information, title, text, QMessageBox::NoButton, owner),
          AtOrigin(atOrigin) {
        // A content is shown as it stands, never read as markup.
        setTextFormat(Qt::PlainText);
        addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        // As the error box: a short message must not make the box too narrow for its title.
        int textWidth = 0;
        // Measured line by line, since the widest line decides how wide the label gets. If the
        // title needs 200 pixels, the limit is 260: text whose widest line is 180 gets a minimum
        // width of 260, text of 300 is left alone.
        for (const QString& line : text.split(QLatin1Char('\n')))
            textWidth = std::max(textWidth, fontMetrics().horizontalAdvance(line));
        const int titleWidth = fontMetrics().horizontalAdvance(title) + 60;
        if (textWidth < titleWidth)
            setStyleSheet(
                QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(titleWidth));
    }

protected:
    // The base class goes first because it settles the box's final size, and the centring below
    // reads width() and height().
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (AtOrigin) {
            move(0, 0);
            return;
        }
        // The screen that shows the owner is preferred, so that on several monitors the box
        // appears where the program is. Without an owner the primary screen is used, and without
        // any screen the box stays where Qt put it.
        const QScreen* s = parentWidget() != nullptr ? parentWidget()->screen() : nullptr;
        if (s == nullptr)
            s = QGuiApplication::primaryScreen();
        // The centre of the screen less half the box: on a 1920 by 1080 screen at the origin the
        // centre is (959, 539), so a box of 400 by 200 is moved to (759, 439).
        if (s != nullptr)
            move(s->geometry().center() - QPoint(width() / 2, height() / 2));
    }

private:
    bool AtOrigin;
};

// A carriage return, as the traversal output ends its head line with, breaks the line.
QString MessageText(const std::string& cp1252) {
    // The pair has to be replaced before the single carriage return. In the other order "\r\n"
    // would turn into two line breaks and show an empty line.
    QString text = ModelToQString(cp1252);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Words longer than this may break anywhere: a text read from a file can be one long word.
constexpr int LongWord = 24;

// Lets the label wrap inside long words by putting a zero-width space after every character.
QString BreakableText(const QString& text) {
    // run counts the characters since the last white space. Up to the 23rd nothing is added, so
    // ordinary words still wrap at spaces; from the 24th on a break is allowed after each one. A
    // word of 30 letters thus gets 7 zero-width spaces, after letters 24 to 30.
    QString out;
    // At most one extra character is added per input character, so twice the length is an upper
    // bound and the string need not grow in the loop.
    out.reserve(text.size() * 2);
    int run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        out += c;
        // A character beyond the basic plane takes two QChars. Inserting after the first half
        // would tear the pair apart, so the break waits for the second half.
        if (run >= LongWord && !c.isHighSurrogate())
            out += QChar(0x200B);
    }
    return out;
}

} // namespace

// Builds the box without showing it; the caller owns it and runs it.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& caption,
                                          const QString& message) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, caption, QString(),
                                             QMessageBox::NoButton, owner);
    // Plain text: a message quoting a file's contents must not be taken for markup.
    box->setTextFormat(Qt::PlainText);
    // The label gets the text with break opportunities, while the width test further down measures
    // the message as it was passed in.
    box->setText(BreakableText(message));
    box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    // A short message would make the box too narrow for its title, which the frame then cuts. The
    // box wraps only a label without a minimum width, so the minimum is set only where the text on
    // one line is narrower than the title anyway.
    const int titleWidth = box->fontMetrics().horizontalAdvance(caption) + 60;
    if (box->fontMetrics().horizontalAdvance(message) < titleWidth)
        box->setStyleSheet(
            QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(titleWidth));
    return box;
}

// The owner is a borrowed pointer. It becomes the parent of the dialogs made later, not just of
// those made now, so it must stay valid for as long as this object may open one.
TQtDialogs::TQtDialogs(QWidget* owner, std::string errorCaption)
    : Owner(owner), ErrorCaption(std::move(errorCaption)) {}

// The dialog stays in its member after the call, so the returned reference holds until this object
// is destroyed. State that changes between openings therefore has to come in through Execute, not
// through the constructor, which receives nothing but the owner.
template <class T> T& TQtDialogs::Made(std::unique_ptr<T>& dialog) {
    // Built at its first opening, so that none of them delays the start; kept for the next one.
    if (!dialog)
        dialog = std::make_unique<T>(Owner);
    return *dialog;
}

// Defined here and not in the header, because the header merely forward-declares the dialog
// classes and unique_ptr needs the complete types to delete them.
TQtDialogs::~TQtDialogs() = default;

std::optional<std::string> TQtDialogs::OpenModelFileName() {
    QFileDialog d(Owner, QStringLiteral("Öffnen"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setLabelText(QFileDialog::Accept, QStringLiteral("Ö&ffnen"));
    PrepareModelFileDialog(d, LastOpenName);
    // A native dialog may hand back a name that no longer exists; ask again then.
    return AskPath(Owner, d, LastOpenName, [](const QFileInfo& info) -> std::optional<QString> {
        if (info.exists())
            return std::nullopt;
        return QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(info.fileName());
    });
}

// Keeps its own remembered name, apart from that of opening, so saving under a new name does not
// change the folder and file offered by "Öffnen".
std::optional<std::string> TQtDialogs::SaveModelFileName() {
    QFileDialog d(Owner, QStringLiteral("Speichern unter"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setLabelText(QFileDialog::Accept, QStringLiteral("&Speichern"));
    PrepareModelFileDialog(d, LastSaveName);
    // The dialog confirms overwriting by itself; a folder typed into the name must exist.
    return AskPath(Owner, d, LastSaveName, [](const QFileInfo& info) -> std::optional<QString> {
        if (info.absoluteDir().exists())
            return std::nullopt;
        return QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(info.absolutePath());
    });
}

// Does not go through PrepareModelFileDialog and does not switch off native dialogs, so the
// platform may show its own dialog here, and the labels and filters are set one by one.
std::optional<std::string> TQtDialogs::SaveProtocolFileName() {
    QFileDialog d(Owner, QStringLiteral("Ablauf speichern"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilters({QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Alle Dateien (*)")});
    d.setDefaultSuffix(QStringLiteral("txt"));
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Speichern in:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Datei&typ:"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("&Speichern"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    // The first opening proposes "Ablauf.txt" in the working folder; later ones propose the full
    // path stored by AskPath, which selects its folder along with the name.
    if (LastProtocolName.empty())
        d.selectFile(QDir::current().absoluteFilePath(QStringLiteral("Ablauf.txt")));
    else
        d.selectFile(Q(LastProtocolName));
    return AskPath(Owner, d, LastProtocolName, [](const QFileInfo& info) -> std::optional<QString> {
        if (info.absoluteDir().exists())
            return std::nullopt;
        return QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(info.absolutePath());
    });
}

std::optional<TPictureFileChoice> TQtDialogs::ExportPictureFileName() {
    QFileDialog d(Owner, QStringLiteral("Als Bild exportieren"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    const QString png = QStringLiteral("PNG-Bild (*.png)");
    const QString svg = QStringLiteral("SVG-Grafik (*.svg)");
    d.setNameFilters({png, svg});
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Speichern in:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("&Exportieren"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    // The chosen file type decides the format and the suffix added to a bare name.
    d.setDefaultSuffix(QStringLiteral("png"));
    // Changing the file type in the open dialog changes the suffix added to a bare name: "baum"
    // becomes "baum.svg" once the SVG type is chosen. The dialog is captured by reference, which
    // holds because it is also the connection's context and the connection ends with it.
    QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d, svg](const QString& filter) {
        d.setDefaultSuffix(filter == svg ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    if (LastPictureName.empty()) {
        d.setDirectory(QDir::currentPath());
    } else {
        const QFileInfo last(Q(LastPictureName));
        d.setDirectory(last.absolutePath());
        d.selectNameFilter(
            last.suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0 ? svg : png);
        // The suffix is set directly, since the handler above answers a choice made by the user,
        // while the filter is preselected here by the code. Otherwise the SVG type could be shown
        // with "png" still being added.
        d.setDefaultSuffix(last.suffix().toLower() == QStringLiteral("svg")
                               ? QStringLiteral("svg")
                               : QStringLiteral("png"));
        d.selectFile(last.fileName());
    }
    const std::optional<std::string> path =
        AskPath(Owner, d, LastPictureName, [](const QFileInfo& info) -> std::optional<QString> {
            if (info.absoluteDir().exists())
                return std::nullopt;
            return QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(info.absolutePath());
        });
    if (!path)
        return std::nullopt;
    // A name that ends in the other type's suffix is written in that type.
    const QString suffix = QFileInfo(Q(*path)).suffix().toLower();
    // Starts from the selected file type, then lets a known suffix overrule it. "baum.svg" typed
    // while PNG is selected gives SVG, whereas "baum.v2" has no known suffix and follows the
    // selected type. The suffix was put in lower case, so "BAUM.SVG" counts too.
    TPictureFormat format =
        d.selectedNameFilter() == svg ? TPictureFormat::Svg : TPictureFormat::Png;
    if (suffix == QStringLiteral("svg"))
        format = TPictureFormat::Svg;
    else if (suffix == QStringLiteral("png"))
        format = TPictureFormat::Png;
    return TPictureFileChoice{*path, format};
}

bool TQtDialogs::PrintDialog(QPrinter& printer) {
    return PictureModule().PrintDialog(printer, Owner, LastPdfName);
}

// Yes and No have to be clicked or chosen by key; everything else, including Escape and closing
// the window, ends as Cancel. Return answers Yes, the default button.
TConfirmAnswer TQtDialogs::ConfirmYesNoCancel(const std::string& message) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"), Q(message),
                    QMessageBox::NoButton, Owner);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("&Abbruch"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    // The buttons are custom ones, for which the return value of exec() is not a standard button
    // code, so the answer is found by comparing the clicked button.
    if (box.clickedButton() == yes)
        return TConfirmAnswer::Yes;
    if (box.clickedButton() == no)
        return TConfirmAnswer::No;
    return TConfirmAnswer::Cancel;
}

// Three outcomes: true, false, or nothing when the question was cancelled. Callers must test the
// optional itself before its value, as an answer of FALSCH is also "false".
std::optional<bool> TQtDialogs::PredictTruth(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vorhersage"), MessageText(question),
                    QMessageBox::NoButton, Owner);
    QPushButton* truth = box.addButton(QStringLiteral("&WAHR"), QMessageBox::YesRole);
    QPushButton* falsity = box.addButton(QStringLiteral("&FALSCH"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // No answer is proposed: Return alone must not answer for the learner.
    box.setDefaultButton(static_cast<QPushButton*>(nullptr));
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == truth)
        return true;
    if (box.clickedButton() == falsity)
        return false;
    return std::nullopt;
}

void TQtDialogs::ShowError(const std::string& message) {
    // The box is a temporary that lives to the end of this statement; exec() blocks until it is
    // closed, so it is not destroyed while still shown.
    MakeErrorBox(Owner, Q(ErrorCaption), Q(message))->exec();
}

// The dialog is reused, so the current model state is handed over at each opening and not kept
// from the first one.
std::optional<TPointerNames> TQtDialogs::PointerNamesDialog(const TModelState& m) {
    return Made(F_dekl_z).Execute(m);
}

std::optional<TSuccessorNames> TQtDialogs::TreeSuccessorNamesDialog(const TModelState& m) {
    return Made(F_Dekl_D).Execute(m);
}

std::optional<TModelText> TQtDialogs::ListSuccessorNameDialog(const TModelState& m) {
    return Made(F_dekl_l).Execute(m);
}

std::optional<TCp1252String> TQtDialogs::InputText(const TCp1252String& prompt,
                                                   const TCp1252String& defaultText) {
    QInputDialog d(Owner);
    d.setWindowTitle(QStringLiteral("Eingabe"));
    d.setInputMode(QInputDialog::TextInput);
    d.setLabelText(ModelToQString(prompt));
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Abbrechen"));
    // Limits are put on the field before the default text is set, so that a default longer than
    // InputTextLength is cut as well. If the dialog had no such field, the limits would be skipped
    // and the input would still work.
    if (auto* field = d.findChild<QLineEdit*>()) {
        field->setMaxLength(static_cast<int>(InputTextLength));
        KeepOnOneLine(*field);
    }
    d.setTextValue(ModelToQString(defaultText));
    // Accepting an empty field returns an empty string, which is a valid answer; nothing is
    // returned only for a cancelled dialog.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return TCp1252String(FromModelBytes(QStringToModel(d.textValue())));
}

void TQtDialogs::ShowInformation(const TCp1252String& text) {
    TInformationBox box(Owner, Q(ErrorCaption), MessageText(text.Bytes()), false);
    box.exec();
}

void TQtDialogs::ShowInformationAtOrigin(const TCp1252String& text) {
    TInformationBox box(Owner, Q(ErrorCaption), MessageText(text.Bytes()), true);
    box.exec();
}

// The point is in screen coordinates, and the result is an index into items. With three items and
// current 1, the second one is checked and placed at the point. With current -1 or 7 none is
// checked and the first one takes that place.
std::optional<int> TQtDialogs::ChooseHeadTarget(const std::vector<std::string>& items, int current,
                                                int x, int y) {
    QMenu menu(Owner);
    menu.setObjectName(QStringLiteral("PM_Ziel"));
    menu.setTitle(QStringLiteral("Ziel wählen"));
    menu.setAccessibleName(QStringLiteral("Ziel wählen"));
    std::vector<QAction*> actions;
    for (std::size_t k = 0; k < items.size(); ++k) {
        QAction* a = menu.addAction(Q(items[k]));
        a->setCheckable(true);
        a->setChecked(static_cast<int>(k) == current);
        actions.push_back(a);
    }
    // Both bounds are tested before indexing, since current may name no entry. An empty list gives
    // a null action, which leaves the menu without a preselected one.
    QAction* first = current >= 0 && current < static_cast<int>(actions.size())
                         ? actions[static_cast<std::size_t>(current)]
                         : (actions.empty() ? nullptr : actions.front());
    menu.setActiveAction(first);
    QAction* chosen = menu.exec(QPoint(x, y), first);
    // Closing the menu without a choice makes chosen null. The list holds no null pointers, so
    // nothing matches and the function returns nothing.
    for (std::size_t k = 0; k < actions.size(); ++k)
        if (actions[k] == chosen)
            return static_cast<int>(k);
    return std::nullopt;
}

std::optional<std::string> TQtDialogs::PasswordDialog() {
    return Made(F_Passwort).Execute();
}

TOptionChoice TQtDialogs::OptionsDialog(const TOptionTable& options, TOptionPage page) {
    return Made(F_Option).Execute(options, page);
}

void TQtDialogs::InfoDialog() {
    Made(F_Info).Execute();
}

// Tasks.

namespace {

// The task and CSV file dialogs: the toolkit's own, in German, with their suffix and filter.
void PrepareFileDialog(QFileDialog& d, const std::string& lastName, const QString& suffix,
                       const QString& filter) {
    // Has to run first: it sets the "zgr" suffix and the model file filters, which the two lines
    // below replace. In the other order a task or a table would be offered with the suffix of a
    // model file.
    PrepareModelFileDialog(d, lastName);
    d.setDefaultSuffix(suffix);
    d.setNameFilters({filter, QStringLiteral("(Alle Dateien) (*)")});
}

// Refusal for AskPath when saving: the file itself may be new, but its folder must exist. For
// "neu/a.zga" without a folder "neu" the warning names the folder's absolute path and the dialog
// opens again.
std::optional<QString> MissingFolder(const QFileInfo& info) {
    if (info.absoluteDir().exists())
        return std::nullopt;
    return QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(info.absolutePath());
}

} // namespace

std::optional<std::string> TQtDialogs::OpenTaskFileName() {
    QFileDialog d(Owner, QStringLiteral("Aufgabe \u00F6ffnen"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    PrepareFileDialog(d, LastTaskName, QStringLiteral("zga"), QStringLiteral("Aufgabe (*.zga)"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("\u00D6&ffnen"));
    return AskPath(Owner, d, LastTaskName, [](const QFileInfo& info) -> std::optional<QString> {
        if (info.exists())
            return std::nullopt;
        return QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(info.fileName());
    });
}

// Shares its remembered name with OpenTaskFileName, so a task just opened is proposed for saving
// and one just saved is proposed for opening.
std::optional<std::string> TQtDialogs::SaveTaskFileName() {
    QFileDialog d(Owner, QStringLiteral("Aufgabe speichern"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    PrepareFileDialog(d, LastTaskName, QStringLiteral("zga"), QStringLiteral("Aufgabe (*.zga)"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("&Speichern"));
    return AskPath(Owner, d, LastTaskName, MissingFolder);
}

std::optional<std::string> TQtDialogs::SaveCsvFileName() {
    QFileDialog d(Owner, QStringLiteral("Als CSV exportieren"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    PrepareFileDialog(d, LastCsvName, QStringLiteral("csv"),
                      QStringLiteral("Tabelle f\u00FCr Tabellenkalkulation (*.csv)"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("&Exportieren"));
    return AskPath(Owner, d, LastCsvName, MissingFolder);
}

// The starting folder comes from the caller and no name is remembered here.
std::optional<std::string> TQtDialogs::ResultFolderDialog(const std::string& start) {
    QFileDialog d(Owner, QStringLiteral("Ordner der Ergebnisse"));
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly, true);
    d.setDirectory(Q(start));
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("&Ordner:"));
    d.setLabelText(QFileDialog::Accept, QStringLiteral("&W\u00E4hlen"));
    d.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    // Calls RunDialog directly. AskPath would take the chosen folder as a wish to look inside it,
    // reopen the dialog there and never return it.
    const std::optional<QString> path = RunDialog(d);
    if (!path)
        return std::nullopt;
    return S(*path);
}

std::optional<std::string> TQtDialogs::LearnerNameDialog() {
    QInputDialog d(Owner);
    d.setWindowTitle(QStringLiteral("Dein Name"));
    d.setInputMode(QInputDialog::TextInput);
    d.setLabelText(QStringLiteral("Wie hei\u00DFt du? Dein Name steht bei deinen Ergebnissen."));
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Abbrechen"));
    // Limits the name to 60 characters as it is typed or pasted.
    if (auto* field = d.findChild<QLineEdit*>())
        field->setMaxLength(60);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // Returned as UTF-8, unlike InputText, which converts to the model's encoding. The name may be
    // empty if the dialog was accepted without typing.
    return S(d.textValue());
}

std::optional<TGoalChoice> TQtDialogs::GoalDialog(const TModelState& m,
                                                  const std::vector<TTaskProperty>& candidates) {
    return Made(F_Ziel).Execute(m, candidates);
}

std::optional<TTaskSettingsChoice>
TQtDialogs::TaskSettingsDialog(const TTaskSettingsChoice& current) {
    return Made(F_Aufgabe).Execute(current);
}

std::optional<TResultsAction> TQtDialogs::ResultsDialog(const TResultFolder& folder) {
    return Made(F_Ergebnisse).Execute(folder);
}
