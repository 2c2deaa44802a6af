/*
 * Builds and runs the modal options dialog from the table OptionBoxes. The constructor makes the
 * check boxes and stores them in Boxes under their option numbers, so later steps find a box by
 * number. Execute fills them through Load, runs the dialog and, when OK or Speichern closed it,
 * reads back the states with Checks along with the new password. Showing the dialog and clicking a
 * group box both run ApplyGroupRule, which changes enabled states but no check marks. The widgets
 * live on between openings, so Load has to run before the dialog is shown again.
 */
#include "U_Option.h"

#include "DeklCommon.h"
#include "ModelText.h"
#include "PasswordField.h"
#include "Toolbar.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace {

// Equal to ItemHeight, so the item rows of a panel touch without a gap.
constexpr int ItemStep = 16;
constexpr int ItemHeight = 16;
constexpr int BoxHeight = 17;
constexpr int PanelPadding = 4; // above the first and below the last item
constexpr int PictureSize = 24;
constexpr int LeftColumn = 8;
constexpr int LeftWidth = 240;
constexpr int RightColumn = 264;
constexpr int RightWidth = 237;

// Where a group stands on its page: the group box at (BoxX, Y), its panel below at PanelX. The
// left column's box stands beside the page's picture.
struct TGroupPlace {
    int Group;
    int BoxX;
    int PanelX;
    int Y;
    // The panel's width; the box gets what is left of it, so both end at the same x. In the left
    // column the box starts at 8 + 24 + 8 = 40 and is 240 - 32 = 208 wide, ending at 248 like the
    // panel.
    int Width;
};

// A group in OptionBoxes needs a line here: its box and its items' boxes are made from this table,
// and Load, Checks and ApplyGroupRule dereference the box of every entry in OptionBoxes. Y must
// leave room for the panel above. The panel of the group at 10 starts at 32, and with three items
// it is 56 high and ends at 88, before the next group at 96; a fourth item would take it to 104.
constexpr TGroupPlace GroupPlaces[] = {
    {Opt::TreeStandard, LeftColumn + PictureSize + 8, LeftColumn, 10, LeftWidth},
    {Opt::TreeSearch, RightColumn, RightColumn, 10, RightWidth},
    {Opt::TreeOutput, RightColumn, RightColumn, 96, RightWidth},
    {Opt::TreeAvl, RightColumn, RightColumn, 182, RightWidth},
    {Opt::ListGroup, LeftColumn + PictureSize + 8, LeftColumn, 10, LeftWidth},
    {Opt::SearchListGroup, RightColumn, RightColumn, 10, RightWidth},
    {Opt::QueueGroup, LeftColumn + PictureSize + 8, LeftColumn, 10, LeftWidth},
    {Opt::StackGroup, LeftColumn + PictureSize + 8, LeftColumn, 10, LeftWidth},
};

// Indexed by page number and, on the general page, by the row of the kind box, so its order must
// match both the first four pages and the Kind entries of OptionBoxes.
constexpr TStructureKind PageKinds[] = {skTree, skList, skQueue, skStack};

// A caption is shown as it stands: an "&" in it is no mnemonic.
QString BoxText(std::string_view cp1252) {
    return ModelToQString(cp1252).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Passes the length along, because a string_view need not end in a null character.
QString Latin1(std::string_view ascii) {
    return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
}

QLabel* KindPicture(QWidget* parent, const char* name, TStructureKind k, int x, int y) {
    auto* pic = new QLabel(parent);
    pic->setObjectName(QString::fromLatin1(name));
    pic->setGeometry(x, y, PictureSize, PictureSize);
    pic->setPixmap(StructureKindPicture(k, PictureSize));
    return pic;
}

// Hidden items count too, since the constructor gives them a row of their own; the panel's height
// and the rows therefore agree.
int ItemCount(int group) {
    int n = 0;
    for (const TOptionBox& b : OptionBoxes)
        n += b.Role == TOptionBoxRole::Item && b.Group == group ? 1 : 0;
    return n;
}

} // namespace

TF_Option::TF_Option(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Option"));
    SetUpFixedDialog(*this, 513, 320);
    setWindowTitle(QStringLiteral("Optionen"));
    FitCaption(*this);

    // Made before the buttons because later siblings are stacked above earlier ones. The notebook
    // fills the whole 513 by 320 dialog and would cover buttons made before it.
    TN_Optionen = new QTabWidget(this);
    TN_Optionen->setObjectName(QStringLiteral("TN_Optionen"));
    TN_Optionen->setGeometry(0, 0, 513, 320);
    TN_Optionen->setUsesScrollButtons(false);
    for (std::size_t p = 0; p < OptionPageCount; ++p) {
        // Made without a parent; addTab puts it into the notebook, which then owns it.
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("Seite%1").arg(p + 1));
        TN_Optionen->addTab(page, Latin1(OptionPageCaptions[p]));
        Pages[p] = page;
    }
    static constexpr const char* PagePictureNames[] = {"I_Baum", "I_Liste", "I_Schlange",
                                                       "I_Stapel"};
    for (std::size_t p = 0; p < I_Seite.size(); ++p)
        I_Seite[p] = KindPicture(Pages[p], PagePictureNames[p], PageKinds[p], LeftColumn, 6);

    // The groups with their panels and items, in the order of the option numbers.
    for (const TGroupPlace& place : GroupPlaces) {
        // Dereferenced unchecked: the Group of each place must have an entry in OptionBoxes.
        const TOptionBox& group = *FindOptionBox(place.Group);
        QWidget* page = Page(group.Page);
        auto* box = new QCheckBox(BoxText(group.Caption), page);
        box->setObjectName(Latin1(group.Name));
        box->setGeometry(place.BoxX, place.Y, place.Width - (place.BoxX - place.PanelX), BoxHeight);
        // The signal clicked comes from the user's clicks and not from setChecked, so Load can set
        // the boxes one by one without running the rule on a half-filled dialog.
        connect(box, &QCheckBox::clicked, this, [this] { CB_Baum_StandardClick(); });
        Boxes[static_cast<std::size_t>(group.Option)] = box;

        auto* panel = new QFrame(page);
        // Replaces the first three characters of the group's name with "P_". The name must have at
        // least three, or substr throws.
        panel->setObjectName(QStringLiteral("P_") + Latin1(group.Name.substr(3)));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(place.PanelX, place.Y + BoxHeight + 5, place.Width,
                           ItemCount(group.Option) * ItemStep + 2 * PanelPadding);
        panel->setAccessibleName(BoxText(group.Caption));
        Panels[static_cast<std::size_t>(group.Option)] = panel;

        int row = 0;
        for (const TOptionBox& b : OptionBoxes) {
            if (b.Role != TOptionBoxRole::Item || b.Group != group.Option)
                continue;
            auto* item = new QCheckBox(BoxText(b.Caption), panel);
            item->setObjectName(Latin1(b.Name));
            // The row advances for a hidden item as well, which leaves a gap at its place. Row 2
            // stands at y = 4 + 16 * 2 = 36 within the panel.
            item->setGeometry(8, PanelPadding + ItemStep * row++, place.Width - 16, ItemHeight);
            Boxes[static_cast<std::size_t>(b.Option)] = item;
            item->setHidden(b.Hidden);
        }
        if (group.Hidden) {
            box->hide();
            panel->hide();
        }
    }

    // "Allgemein": the kinds that may be chosen, each with its picture, and the new password.
    QWidget* general = Page(TOptionPage::Allgemein);
    L_Datenstrukturen = new QLabel(QStringLiteral("Erlaubte Datenstrukturen:"), general);
    L_Datenstrukturen->setObjectName(QStringLiteral("L_Datenstrukturen"));
    L_Datenstrukturen->setGeometry(16, 12, 200, BoxHeight);
    static constexpr const char* KindPictureNames[] = {"I_ADT_Baum", "I_ADT_Liste", "I_ADT_Queue",
                                                       "I_ADT_Stack"};
    int row = 0;
    for (const TOptionBox& b : OptionBoxes) {
        if (b.Role != TOptionBoxRole::Kind)
            continue;
        const int y = 36 + 30 * row;
        // The row indexes three lists of four, so OptionBoxes may hold at most four Kind entries,
        // in the order tree, list, queue, stack.
        I_ADT[static_cast<std::size_t>(row)] = KindPicture(
            general, KindPictureNames[row], PageKinds[static_cast<std::size_t>(row)], 16, y);
        auto* box = new QCheckBox(BoxText(b.Caption), general);
        box->setObjectName(Latin1(b.Name));
        // Centres the box on its picture: in row 1 the picture is at y = 66 and the box at 66 +
        // (24 - 17) / 2 = 69.
        box->setGeometry(16 + PictureSize + 8, y + (PictureSize - BoxHeight) / 2, 180, BoxHeight);
        Boxes[static_cast<std::size_t>(b.Option)] = box;
        ++row;
    }
    // "Unterricht": the lesson modes the learners may use, one box per row.
    QWidget* lessons = Page(TOptionPage::Unterricht);
    L_Unterricht = new QLabel(QStringLiteral("Die Lernenden d\u00FCrfen benutzen:"), lessons);
    L_Unterricht->setObjectName(QStringLiteral("L_Unterricht"));
    L_Unterricht->setGeometry(16, 12, 300, BoxHeight);
    row = 0;
    for (const TOptionBox& b : OptionBoxes) {
        if (b.Role != TOptionBoxRole::Lesson)
            continue;
        auto* box = new QCheckBox(BoxText(b.Caption), lessons);
        box->setObjectName(Latin1(b.Name));
        box->setGeometry(24, 40 + 28 * row++, 300, BoxHeight);
        Boxes[static_cast<std::size_t>(b.Option)] = box;
    }

    L_Passwort = new QLabel(QStringLiteral("Passwort:"), general);
    L_Passwort->setObjectName(QStringLiteral("L_Passwort"));
    L_Passwort->setGeometry(272, 12, 72, BoxHeight);
    L_Passwort->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    E_Passwort =
        MakePasswordField(general, QStringLiteral("E_Passwort"), QStringLiteral("Neues Passwort"));
    E_Passwort->setGeometry(352, 10, 145, 21);
    L_Passwort->setBuddy(E_Passwort);

    // The buttons lie in front of the notebook, below the pages' contents.
    // The save button always carries its picture; its caption is short enough beside it.
    BB_Save = new QPushButton(QStringLiteral("Speichern"), this);
    BB_Save->setGeometry(216, 282, 93, 27);
    BB_Save->setIcon(QIcon::fromTheme(QStringLiteral("document-save"),
                                      style()->standardIcon(QStyle::SP_DialogSaveButton)));
    BB_Save->setObjectName(QStringLiteral("BB_Save"));
    // SaveResult differs from Accepted (1) and Rejected (0), which lets Execute tell the buttons
    // apart. For the same reason done emits neither accepted nor rejected here, only finished.
    connect(BB_Save, &QPushButton::clicked, this, [this] { done(SaveResult); });
    BB_Cancel =
        MakeDialogButton(*this, QStringLiteral("Abbruch"),
                         style()->standardIcon(QStyle::SP_DialogCancelButton), 320, 282, 85, 27);
    BB_Cancel->setObjectName(QStringLiteral("BB_Cancel"));
    connect(BB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    BB_OK = MakeDialogButton(*this, QStringLiteral("OK"),
                             style()->standardIcon(QStyle::SP_DialogOkButton), 416, 282, 85, 27);
    BB_OK->setObjectName(QStringLiteral("BB_OK"));
    BB_OK->setDefault(true);
    connect(BB_OK, &QPushButton::clicked, this, &QDialog::accept);
}

// Also nullptr for a number in range that has no box, since Boxes starts out zeroed.
QCheckBox* TF_Option::Box(int option) const {
    return option >= 0 && option < OptionCount ? Boxes[static_cast<std::size_t>(option)] : nullptr;
}

// Filled for group options only; the number of an item, a kind or a lesson mode gives nullptr.
QFrame* TF_Option::Panel(int groupOption) const {
    return groupOption >= 0 && groupOption < OptionCount
               ? Panels[static_cast<std::size_t>(groupOption)]
               : nullptr;
}

// The page's value serves as the tab index, so the enumerators must follow the order of the tabs.
// Enabled states are left as they were until showEvent applies the group rule.
void TF_Option::Load(const TOptionTable& options, TOptionPage page) {
    TN_Optionen->setCurrentIndex(static_cast<int>(page));
    for (const TOptionBox& b : OptionBoxes) {
        const TOptionEntry& entry = options[static_cast<std::size_t>(b.Option)];
        QCheckBox* box = Box(b.Option);
        box->setChecked(OptionInForce(options, b.Option));
        // The caption is set again at each loading because it depends on the table's entry as well
        // as on the box.
        box->setText(BoxText(OptionBoxCaption(b, entry)));
    }
    ClearPasswordField(*E_Passwort);
}

// An option without a box keeps its value-initialised entry. Hidden boxes are read like visible
// ones, so their loaded states come back unchanged.
TOptionChecks TF_Option::Checks() const {
    TOptionChecks checks{};
    for (const TOptionBox& b : OptionBoxes)
        checks[static_cast<std::size_t>(b.Option)] = Box(b.Option)->isChecked();
    return checks;
}

// Disabling a box does not uncheck it. The items of a group that is switched off and on again
// therefore return with their old marks, and one snapshot of the states serves the whole loop.
void TF_Option::ApplyGroupRule() {
    const TOptionChecks checks = Checks();
    for (const TOptionBox& b : OptionBoxes)
        Box(b.Option)->setEnabled(OptionBoxEnabled(checks, b.Option));
}

TOptionChoice TF_Option::Execute(const TOptionTable& options, TOptionPage page) {
    Load(options, page);
    const int result = exec();
    TOptionChoice choice;
    if (result == SaveResult || result == QDialog::Accepted) {
        choice.Button = result == SaveResult ? TOptionButton::Save : TOptionButton::Ok;
        choice.Checks = Checks();
        // Must be read before the field is cleared below.
        choice.NewPassword = PasswordBytes(*E_Passwort);
    }
    // Runs for Abbruch too, so that no typed password stays in the reused dialog.
    ClearPasswordField(*E_Passwort);
    return choice;
}

void TF_Option::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is reused: without this the button that closed it last keeps the focus and
    // Return would press it ("Speichern") instead of the default "OK".
    TN_Optionen->setFocus(Qt::OtherFocusReason);
    // Needed at each showing, because Load changes check marks without emitting clicked.
    ApplyGroupRule();
    CentreOnScreen(*this);
}
