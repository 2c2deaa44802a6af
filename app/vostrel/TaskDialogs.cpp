/*
 * Runs three modal dialogs: fixing the goal of a task, entering a task's settings and looking
 * through learners' results. Each Execute() fills the widgets from its arguments, waits in exec()
 * and returns the user's choice, or nothing if the dialog was cancelled or closed. A dialog can be
 * executed again, since the fields are set anew on every call. Strings are UTF-8 outside and
 * QString inside, converted by U and S. Rows of the lists and the table stand for elements of the
 * caller's data by index, which is why the order of entries matters throughout.
 */
#include "TaskDialogs.h"

#include "task/Mistakes.h"
#include "task/TaskProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString U(const std::string& utf8) {
    // The length is passed along, so the text is not cut at a zero byte.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string S(const QString& s) {
    return s.toUtf8().toStdString();
}

// A line without the line breaks and control characters a paste may bring.
QString OneLine(QString s) {
    // Each control character becomes one space, so words on two lines do not run together: "a", a
    // tab, "b" and a line break give "a b". The space left at the end is trimmed.
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return s.trimmed();
}

// Adds the button row to the end of the layout and ties it to accept() and reject(), which decide
// what exec() returns. The accepting button is the default, so Enter presses it; it is returned
// for the caller to keep.
QPushButton* OkCancel(QDialog* d, QVBoxLayout* layout, const QString& ok) {
    auto* buttons = new QDialogButtonBox(d);
    QPushButton* okButton = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    okButton->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    layout->addWidget(buttons);
    return okButton;
}

// A table cell that sorts by its number where it has one.
class TNumberItem : public QTableWidgetItem {
public:
    // As text, "10" would sort before "9". The value is kept beside the text, which may also be
    // empty.
    TNumberItem(const QString& text, int value) : QTableWidgetItem(text), Value(value) {}
    bool operator<(const QTableWidgetItem& other) const override {
        // Against a cell of another kind there is no number to compare, and the usual comparison
        // by text applies.
        if (const auto* n = dynamic_cast<const TNumberItem*>(&other))
            return Value < n->Value;
        return QTableWidgetItem::operator<(other);
    }

private:
    int Value;
};

// The named mistake of a result, in the teacher's words.
QString MistakeText(const std::string& stored) {
    // The stored form is the operation's id, a slash and the mistake's id. Text without a slash,
    // or with an id that is not found, is shown as stored, so the table never loses what the
    // result says.
    const std::size_t slash = stored.find('/');
    if (slash == std::string::npos)
        return U(stored);
    const TOperationItem* item = FindOperationItem(stored.substr(0, slash));
    if (item == nullptr)
        return U(stored);
    const TMistake* k = FindMistake(item->Id, stored.substr(slash + 1));
    return k == nullptr ? U(stored) : U(std::string(k->Text));
}

} // namespace

TF_Ziel::TF_Ziel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Ziel"));
    setWindowTitle(QStringLiteral("Ziel festhalten"));
    auto* layout = new QVBoxLayout(this);
    CB_Zielmodell =
        new QCheckBox(QStringLiteral("Das &Modell, wie es jetzt ist, ist das Ziel"), this);
    CB_Zielmodell->setObjectName(QStringLiteral("CB_Zielmodell"));
    layout->addWidget(CB_Zielmodell);
    auto* label = new QLabel(QStringLiteral("&Eigenschaften, die gelten m\u00FCssen:"), this);
    layout->addWidget(label);
    LB_Eigenschaften = new QListWidget(this);
    LB_Eigenschaften->setObjectName(QStringLiteral("LB_Eigenschaften"));
    LB_Eigenschaften->setMinimumWidth(520);
    label->setBuddy(LB_Eigenschaften);
    layout->addWidget(LB_Eigenschaften);
    BB_OK = OkCancel(this, layout, QStringLiteral("Ziel festhalten"));
}

// Row k of the list describes Candidates[k], and the checked rows are turned back into properties
// by that index. The list must therefore not be sorted or filtered.
std::optional<TGoalChoice> TF_Ziel::Execute(const TModelState& m,
                                            const std::vector<TTaskProperty>& candidates) {
    Candidates = candidates;
    CB_Zielmodell->setChecked(true);
    LB_Eigenschaften->clear();
    for (const TTaskProperty& p : candidates) {
        auto* item = new QListWidgetItem(U(DescribeProperty(m, p)), LB_Eigenschaften);
        // The flag alone shows no check box; it appears once a check state is set, as the next
        // line does.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The user may leave everything unchecked. The choice then has UseModel false and no
    // properties, and the caller has to be ready for it.
    TGoalChoice c;
    c.UseModel = CB_Zielmodell->isChecked();
    for (int k = 0; k < LB_Eigenschaften->count(); ++k)
        if (LB_Eigenschaften->item(k)->checkState() == Qt::Checked)
            c.Properties.push_back(Candidates[static_cast<std::size_t>(k)]);
    return c;
}

TF_Aufgabe::TF_Aufgabe(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Aufgabe"));
    setWindowTitle(QStringLiteral("Aufgabe speichern"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    E_Titel = new QLineEdit(this);
    E_Titel->setObjectName(QStringLiteral("E_Titel"));
    // Applies to a title set by Execute() as well: setText cuts it to this length.
    E_Titel->setMaxLength(80);
    form->addRow(QStringLiteral("&Titel:"), E_Titel);
    E_Text = new QPlainTextEdit(this);
    E_Text->setObjectName(QStringLiteral("E_Text"));
    // Tab moves on to the next field instead of entering a tab character.
    E_Text->setTabChangesFocus(true);
    E_Text->setMinimumSize(420, 140);
    form->addRow(QStringLiteral("Aufgaben&text:"), E_Text);
    CB_NurOperationen =
        new QCheckBox(QStringLiteral("Nur mit &Operationen arbeiten (kein Ziehen)"), this);
    CB_NurOperationen->setObjectName(QStringLiteral("CB_NurOperationen"));
    form->addRow(QString(), CB_NurOperationen);
    CB_Rueckgaengig = new QCheckBox(QStringLiteral("&R\u00FCckg\u00E4ngig erlaubt"), this);
    CB_Rueckgaengig->setObjectName(QStringLiteral("CB_Rueckgaengig"));
    form->addRow(QString(), CB_Rueckgaengig);
    E_Versuche = new QSpinBox(this);
    E_Versuche->setObjectName(QStringLiteral("E_Versuche"));
    E_Versuche->setRange(0, MaxAttemptLimit);
    // Shown in place of the minimum, so a limit of 0 reads as no limit.
    E_Versuche->setSpecialValueText(QStringLiteral("beliebig viele"));
    form->addRow(QStringLiteral("&Versuche:"), E_Versuche);
    CB_Rueckmeldung = new QComboBox(this);
    CB_Rueckmeldung->setObjectName(QStringLiteral("CB_Rueckmeldung"));
    // The entries have to stay in the order of the levels, because Execute() turns an index into a
    // level by adding 1.
    CB_Rueckmeldung->addItems({QStringLiteral("1 \u2013 nur richtig oder falsch"),
                               QStringLiteral("2 \u2013 welche Art von Unterschied"),
                               QStringLiteral("3 \u2013 der genaue erste Unterschied")});
    form->addRow(QStringLiteral("R\u00FCck&meldung:"), CB_Rueckmeldung);
    E_Ergebnisordner = new QLineEdit(this);
    E_Ergebnisordner->setObjectName(QStringLiteral("E_Ergebnisordner"));
    E_Ergebnisordner->setPlaceholderText(QStringLiteral("neben der Aufgabe"));
    form->addRow(QStringLiteral("&Ergebnisordner:"), E_Ergebnisordner);
    layout->addLayout(form);
    BB_OK = OkCancel(this, layout, QStringLiteral("Weiter zum Speichern"));
}

// Shows the current settings and, once accepted, builds a new choice from the widgets alone. A
// setting added to TTaskSettingsChoice has to be both shown and read back here, or it falls back
// to its default.
std::optional<TTaskSettingsChoice> TF_Aufgabe::Execute(const TTaskSettingsChoice& current) {
    E_Titel->setText(U(current.Title));
    QStringList lines;
    for (const std::string& l : current.Text)
        lines << U(l);
    E_Text->setPlainText(lines.join(QLatin1Char('\n')));
    CB_NurOperationen->setChecked(current.OperationsOnly);
    CB_Rueckgaengig->setChecked(current.UndoAllowed);
    // A value beyond the spin box's range is clamped to it.
    E_Versuche->setValue(current.AttemptLimit);
    // Level 1 is the entry with index 0; the way back below adds the 1 again.
    CB_Rueckmeldung->setCurrentIndex(static_cast<int>(current.Feedback) - 1);
    E_Ergebnisordner->setText(U(current.ResultFolder));
    E_Titel->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    TTaskSettingsChoice c;
    c.Title = S(OneLine(E_Titel->text()));
    QString text = E_Text->toPlainText();
    // Pairs are replaced before single carriage returns. The other way round, one Windows line
    // break would become two line breaks and leave an empty line between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : text.split(QLatin1Char('\n')))
        c.Text.push_back(S(OneLine(line)));
    // Empty lines at the end are dropped, those between paragraphs stay: "a", "", "b", "", ""
    // becomes "a", "", "b". An empty field, which splits into one empty line, ends as no lines at
    // all.
    while (!c.Text.empty() && c.Text.back().empty())
        c.Text.pop_back();
    c.OperationsOnly = CB_NurOperationen->isChecked();
    c.UndoAllowed = CB_Rueckgaengig->isChecked();
    c.AttemptLimit = E_Versuche->value();
    c.Feedback = static_cast<TFeedbackLevel>(CB_Rueckmeldung->currentIndex() + 1);
    c.ResultFolder = S(OneLine(E_Ergebnisordner->text()));
    return c;
}

TF_Ergebnisse::TF_Ergebnisse(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Ergebnisse"));
    setWindowTitle(QStringLiteral("Ergebnisse"));
    auto* layout = new QVBoxLayout(this);
    SG_Ergebnisse = new QTableWidget(this);
    SG_Ergebnisse->setObjectName(QStringLiteral("SG_Ergebnisse"));
    // The columns and their order are fixed here; Execute() fills them by number.
    SG_Ergebnisse->setColumnCount(7);
    SG_Ergebnisse->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Aufgabe"), QStringLiteral("Versuche"),
         QStringLiteral("Gel\u00F6st"), QStringLiteral("Im Versuch"),
         QStringLiteral("Letzter Fehler"), QStringLiteral("Letzte Zeit")});
    SG_Ergebnisse->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Ergebnisse->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Ergebnisse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Ergebnisse->horizontalHeader()->setStretchLastSection(true);
    SG_Ergebnisse->verticalHeader()->hide();
    SG_Ergebnisse->setMinimumSize(720, 260);
    layout->addWidget(SG_Ergebnisse);
    auto* label = new QLabel(QStringLiteral("Dateien, die keine Ergebnisse sind:"), this);
    layout->addWidget(label);
    LB_Abgelehnt = new QListWidget(this);
    LB_Abgelehnt->setObjectName(QStringLiteral("LB_Abgelehnt"));
    LB_Abgelehnt->setMaximumHeight(100);
    label->setBuddy(LB_Abgelehnt);
    layout->addWidget(LB_Abgelehnt);
    auto* buttons = new QDialogButtonBox(this);
    // Buttons with the action role do not close the dialog. Their handlers below store the action
    // first and then accept.
    B_ModellOeffnen = buttons->addButton(QStringLiteral("Letztes &Modell \u00F6ffnen"),
                                         QDialogButtonBox::ActionRole);
    B_ModellOeffnen->setObjectName(QStringLiteral("B_ModellOeffnen"));
    B_Csv =
        buttons->addButton(QStringLiteral("Als &CSV exportieren..."), QDialogButtonBox::ActionRole);
    B_Csv->setObjectName(QStringLiteral("B_Csv"));
    BB_Schliessen =
        buttons->addButton(QStringLiteral("Schlie\u00DFen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(B_ModellOeffnen, &QPushButton::clicked, this, [this] {
        const int row = SG_Ergebnisse->currentRow();
        // No row is current, so there is no model to open and the dialog stays.
        if (row < 0)
            return;
        // The index comes from the item's data and not from the row on the screen, which changes
        // with sorting.
        Chosen = TResultsAction{TResultsAction::TKind::OpenModel,
                                SG_Ergebnisse->item(row, 0)->data(Qt::UserRole).toULongLong(),
                                {}};
        accept();
    });
    // A double click goes through the button, so both ways run the same handler.
    connect(SG_Ergebnisse, &QTableWidget::cellDoubleClicked, B_ModellOeffnen, &QPushButton::click);
    connect(B_Csv, &QPushButton::clicked, this, [this] {
        // The order is taken at the moment of the click, so the export follows the sorting the
        // user sees.
        Chosen = TResultsAction{TResultsAction::TKind::ExportCsv, 0, ShownOrder()};
        accept();
    });
    layout->addWidget(buttons);
}

// Gives the indices into the folder's rows from top to bottom as shown. Three learners stored as
// C, A, B and sorted by name give 1, 2, 0.
std::vector<std::size_t> TF_Ergebnisse::ShownOrder() const {
    std::vector<std::size_t> order;
    for (int r = 0; r < SG_Ergebnisse->rowCount(); ++r)
        order.push_back(SG_Ergebnisse->item(r, 0)->data(Qt::UserRole).toULongLong());
    return order;
}

std::optional<TResultsAction> TF_Ergebnisse::Execute(const TResultFolder& folder) {
    // Clears the action of an earlier call.
    Chosen.reset();
    // With sorting on, setting a cell in the sorted column would move the row at once, and the
    // cells that follow would land in another learner's row.
    SG_Ergebnisse->setSortingEnabled(false);
    SG_Ergebnisse->setRowCount(static_cast<int>(folder.Rows.size()));
    for (std::size_t k = 0; k < folder.Rows.size(); ++k) {
        const TResultRow& r = folder.Rows[k];
        const int row = static_cast<int>(k);
        auto* name = new QTableWidgetItem(U(r.Learner));
        // The index of the row in folder.Rows travels with the item through every sort. The open
        // handler and ShownOrder() read it from column 0.
        name->setData(Qt::UserRole, static_cast<qulonglong>(k));
        SG_Ergebnisse->setItem(row, 0, name);
        SG_Ergebnisse->setItem(
            row, 1, new QTableWidgetItem(U(r.TaskTitle.empty() ? r.TaskFile : r.TaskTitle)));
        SG_Ergebnisse->setItem(row, 2, new TNumberItem(QString::number(r.Attempts), r.Attempts));
        SG_Ergebnisse->setItem(
            row, 3, new QTableWidgetItem(r.Solved ? QStringLiteral("ja") : QStringLiteral("nein")));
        // An attempt number of 0 leaves the cell empty but still sorts as 0, ahead of the solved
        // ones.
        SG_Ergebnisse->setItem(
            row, 4,
            new TNumberItem(r.SolvedAt > 0 ? QString::number(r.SolvedAt) : QString(), r.SolvedAt));
        SG_Ergebnisse->setItem(row, 5, new QTableWidgetItem(MistakeText(r.LastMistake)));
        SG_Ergebnisse->setItem(row, 6, new QTableWidgetItem(U(r.LastTime)));
    }
    SG_Ergebnisse->setSortingEnabled(true);
    // Sorts by name on every call, whatever column was chosen the last time.
    SG_Ergebnisse->sortItems(0);
    SG_Ergebnisse->resizeColumnsToContents();
    if (!folder.Rows.empty())
        SG_Ergebnisse->selectRow(0);
    LB_Abgelehnt->clear();
    for (const TRejectedFile& f : folder.Rejected)
        LB_Abgelehnt->addItem(U(f.FileName + ": " + f.Reason));
    B_ModellOeffnen->setEnabled(!folder.Rows.empty());
    B_Csv->setEnabled(!folder.Rows.empty());
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Both handlers that accept the dialog set Chosen first, so it holds an action here.
    return Chosen;
}
