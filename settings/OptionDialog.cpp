/*
 * Keeps the rules of the options dialog apart from its widgets: a constant table describes the
 * check boxes, and the functions turn settings into box states and the user's answer back into
 * settings. ChecksOf supplies the opening states, OptionBoxEnabled applies the group rule to the
 * current ones, and ApplyOptionChoice stores the result. Check states are indexed by option
 * number, not by position in the box table, whose numbers have gaps. A blank caption marks an
 * entry that was not mentioned in a file, and both directions depend on that mark.
 */
#include "settings/OptionDialog.h"

#include "settings/Availability.h"
#include "settings/Password.h"

#include <algorithm>

namespace {

using enum TOptionPage;

// A group box names its own option as its group, so Group is a usable option number for group and
// item boxes alike.
constexpr TOptionBox GroupBox(int option, std::string_view name, std::string_view caption,
                              TOptionPage page, bool hidden = false) {
    return {option, name, caption, TOptionBoxRole::Group, option, page, hidden};
}

// The group must have a row of its own in the table: ChecksOf leaves options without a row false,
// which would keep the item disabled.
constexpr TOptionBox ItemBox(int option, std::string_view name, std::string_view caption, int group,
                             TOptionPage page, bool hidden = false) {
    return {option, name, caption, TOptionBoxRole::Item, group, page, hidden};
}

// NoOption is -1 and no index, so Group may be used for a lookup only after the role has been
// checked, as OptionBoxEnabled does.
constexpr TOptionBox KindBox(int option, std::string_view name, std::string_view caption) {
    return {option, name, caption, TOptionBoxRole::Kind, NoOption, Allgemein, false};
}

// The boxes of "Unterricht", one per row in the order of the table.
constexpr TOptionBox LessonBox(int option, std::string_view name, std::string_view caption,
                               bool onWhenAbsent) {
    // The one helper that sets OnWhenAbsent; boxes made by the others keep the default, false.
    return {option,   name,       caption, TOptionBoxRole::Lesson,
            NoOption, Unterricht, false,   onWhenAbsent};
}

// True for a zero-length caption and also for one of blanks only, so padding alone does not make
// an entry count as mentioned.
bool CaptionEmpty(const TOptionEntry& entry) {
    return entry.Caption.View().find_first_not_of(' ') == std::string_view::npos;
}

} // namespace

// Indexed by the value of TOptionPage, so the order must follow the enumerators: Schlange is 2 and
// gives "ADT Schlange".
const std::array<std::string_view, OptionPageCount> OptionPageCaptions = {
    "ADT Baum", "ADT Liste", "ADT Schlange", "ADT Stapel", "Allgemein", "Unterricht"};

// Captions are Windows-1252: \xF6 is "ö", \xFC is "ü".
const std::array<TOptionBox, OptionBoxCount> OptionBoxes{{
    GroupBox(Opt::TreeStandard, "CB_Baum_Standard", "Standard-Operationen", Baum),
    ItemBox(Opt::BaumLeer, "CB_BaumLeer", "Baum leer?", Opt::TreeStandard, Baum),
    ItemBox(Opt::LiesWurzel, "CB_LiesWurzel", "Lies Wurzel", Opt::TreeStandard, Baum),
    ItemBox(Opt::HoleLinkenTeilbaum, "CB_HoleLinkenTeilbaum", "Hole linken Teilbaum",
            Opt::TreeStandard, Baum),
    ItemBox(Opt::HoleRechtenTeilbaum, "CB_HoleRechtenTeilbaum", "Hole rechten Teilbaum",
            Opt::TreeStandard, Baum),
    ItemBox(Opt::BelegeWurzelinhalt, "CB_BelegeWurzelinhalt", "Belege Wurzelinhalt",
            Opt::TreeStandard, Baum),
    ItemBox(Opt::ErzeugeBlatt, "CB_ErzeugeBlatt", "Erzeuge Blatt", Opt::TreeStandard, Baum),
    ItemBox(Opt::LinksLeer, "CB_LinksLeer", "Links leer?", Opt::TreeStandard, Baum),
    ItemBox(Opt::RechtsLeer, "CB_RechtsLeer", "Rechts leer?", Opt::TreeStandard, Baum),
    ItemBox(Opt::IstBlatt, "CB_IstBlatt", "Ist Blatt?", Opt::TreeStandard, Baum),
    ItemBox(Opt::LoescheBlatt, "CB_LoescheBlatt", "L\xF6sche Blatt", Opt::TreeStandard, Baum),
    ItemBox(Opt::LoescheBaum, "CB_LoescheBaum", "L\xF6sche Baum", Opt::TreeStandard, Baum),
    ItemBox(Opt::ErsetzeDurchLinkenTeilbaum, "CB_ErsetzeDurchLinkenTeilbaum",
            "Ersetze durch linken Teilbaum", Opt::TreeStandard, Baum),
    ItemBox(Opt::ErsetzeDurchRechtenTeilbaum, "CB_ErsetzeDurchRechtenTeilbaum",
            "Ersetze durch rechten Teilbaum", Opt::TreeStandard, Baum),
    GroupBox(Opt::TreeSearch, "CB_Baum_Such", "Suchbaum-Operationen", Baum),
    ItemBox(Opt::Suchen, "CB_Suchen", "Suchen", Opt::TreeSearch, Baum),
    ItemBox(Opt::SuchEinfuegen, "CB_SuchEinfuegen", "Such-Einf\xFCgen", Opt::TreeSearch, Baum),
    ItemBox(Opt::Loeschen, "CB_Loeschen", "L\xF6schen", Opt::TreeSearch, Baum),
    GroupBox(Opt::TreeOutput, "CB_Baum_Ausgabe", "Ausgabe-Operationen", Baum),
    ItemBox(Opt::PreOrder, "CB_PreOrder", "Preorder-Ausgabe", Opt::TreeOutput, Baum),
    ItemBox(Opt::InOrder, "CB_InOrder", "Inorder-Ausgabe", Opt::TreeOutput, Baum),
    ItemBox(Opt::PostOrder, "CB_PostOrder", "Postorder-Ausgabe", Opt::TreeOutput, Baum),
    GroupBox(Opt::TreeAvl, "CB_Baum_AVL", "AVL-Baum-Operationen", Baum),
    ItemBox(Opt::LinksRotation, "CB_LinksRotation", "Links-Rotation", Opt::TreeAvl, Baum),
    ItemBox(Opt::RechtsRotation, "CB_RechtsRotation", "RechtsRotation", Opt::TreeAvl, Baum),
    GroupBox(Opt::ListGroup, "CB_Liste", "Lineare Liste-Operationen", Liste),
    ItemBox(Opt::ListeLeer, "CB_ListeLeer", "Liste leer?", Opt::ListGroup, Liste),
    ItemBox(Opt::HoleNachfolger, "CB_HoleNachfolger", "Hole Nachfolger", Opt::ListGroup, Liste),
    ItemBox(Opt::LiesInhalt, "CB_LiesInhalt", "Lies Inhalt", Opt::ListGroup, Liste),
    ItemBox(Opt::BelegeInhalt, "CB_BelegeInhalt", "Belege Inhalt", Opt::ListGroup, Liste),
    ItemBox(Opt::SuchenListe, "CB_SuchenListe", "Suchen", Opt::ListGroup, Liste),
    ItemBox(Opt::EinfuegenListe, "CB_EinfuegenListe", "Einf\xFCgen", Opt::ListGroup, Liste),
    ItemBox(Opt::LoeschenListe, "CB_LoeschenListe", "L\xF6schen", Opt::ListGroup, Liste),
    GroupBox(Opt::SearchListGroup, "CB_Liste_Such", "Suchliste-Operationen", Liste, true),
    ItemBox(Opt::SortEinfuegen, "CB_SortEinfuegen", "Sort-Einf\xFCgen", Opt::SearchListGroup, Liste,
            true),
    GroupBox(Opt::QueueGroup, "CB_Queue", "Schlange-Operationen", Schlange),
    ItemBox(Opt::SchlangeLeer, "CB_SchlangeLeer", "Schlange leer?", Opt::QueueGroup, Schlange),
    ItemBox(Opt::HoleRaus, "CB_HoleRaus", "Hole raus", Opt::QueueGroup, Schlange),
    ItemBox(Opt::FuegeEin, "CB_FuegeEin", "F\xFCge ein", Opt::QueueGroup, Schlange),
    ItemBox(Opt::LiesKopf, "CB_LiesKopf", "Lies Kopf", Opt::QueueGroup, Schlange),
    GroupBox(Opt::StackGroup, "CB_Stack", "Stapel-Operationen", Stapel),
    ItemBox(Opt::StapelLeer, "CB_StapelLeer", "Stapel leer?", Opt::StackGroup, Stapel),
    ItemBox(Opt::ZieheRunter, "CB_ZieheRunter", "Ziehe runter", Opt::StackGroup, Stapel),
    ItemBox(Opt::LegeDrauf, "CB_LegeDrauf", "Lege drauf", Opt::StackGroup, Stapel),
    ItemBox(Opt::LiesTop, "CB_LiesTop", "Lies Top", Opt::StackGroup, Stapel),
    KindBox(Opt::AdtBaum, "CB_ADT_Baum", "ADT Baum"),
    KindBox(Opt::AdtListe, "CB_ADT_Liste", "ADT Liste"),
    KindBox(Opt::AdtQueue, "CB_ADT_Queue", "ADT Schlange"),
    KindBox(Opt::AdtStack, "CB_ADT_Stack", "ADT Stapel"),
    // Stepping was always there: a file from before the option allows it.
    LessonBox(Opt::Schrittweise, "CB_Schrittweise", "Schrittweise Abl\xE4ufe", true),
    // Prediction is new: a file that does not know it leaves the operations as they were.
    LessonBox(Opt::Vorhersage, "CB_Vorhersage", "Vorhersage", false),
}};

// The general list and unknown kind values share the default branch, so every input yields a page
// that exists.
TOptionPage OptionPageOfKind(TStructureKind kind) {
    switch (kind) {
    case skTree:
        return Baum;
    case skList:
        return Liste;
    case skQueue:
        return Schlange;
    case skStack:
        return Stapel;
    default:
        return Allgemein;
    }
}

// Linear search by option number; 14, which lies in a gap, gives nullptr. The result points into
// the constant table, so the caller must not free it.
const TOptionBox* FindOptionBox(int option) {
    const auto it = std::find_if(OptionBoxes.begin(), OptionBoxes.end(),
                                 [option](const TOptionBox& b) { return b.Option == option; });
    return it == OptionBoxes.end() ? nullptr : &*it;
}

// The option is used as an index unchecked and must lie in 0..100. With Allowed 0 and a blank
// caption, option 94 is in force because its box has OnWhenAbsent, while 95 is not. Once an entry
// has a caption, Allowed alone decides.
bool OptionInForce(const TOptionTable& options, int option) {
    const TOptionEntry& entry = options[static_cast<std::size_t>(option)];
    const TOptionBox* box = FindOptionBox(option);
    if (box != nullptr && box->OnWhenAbsent && CaptionEmpty(entry))
        return true;
    return entry.Allowed != 0;
}

// The array starts out all false, so option numbers without a box have a defined state.
TOptionChecks ChecksOf(const TOptionTable& options) {
    TOptionChecks checks{};
    for (const TOptionBox& box : OptionBoxes)
        checks[static_cast<std::size_t>(box.Option)] = OptionInForce(options, box.Option);
    return checks;
}

// Looks at the group's check and not at the item's own: while option 0 is unchecked, the items 1
// to 13 are disabled whether they are ticked or not. A number without a box counts as enabled.
bool OptionBoxEnabled(const TOptionChecks& checks, int option) {
    const TOptionBox* box = FindOptionBox(option);
    if (box == nullptr || box->Role != TOptionBoxRole::Item)
        return true;
    return checks[static_cast<std::size_t>(box->Group)];
}

// The entry must be the one at box.Option; nothing here checks that the two belong together. Only
// trailing blanks are cut, so leading ones remain in the result.
std::string OptionBoxCaption(const TOptionBox& box, const TOptionEntry& entry) {
    const std::string_view caption = entry.Caption.View();
    const std::size_t end = caption.find_last_not_of(' ');
    if (end == std::string_view::npos)
        return std::string(box.Caption);
    return std::string(caption.substr(0, end + 1));
}

// Cancel returns before anything is touched. Ok and Save change the settings in the same way and
// differ only in the result; the file itself is not written here.
bool ApplyOptionChoice(const TOptionChoice& choice, TSettings& settings) {
    if (choice.Button == TOptionButton::Cancel)
        return false;
    // Hidden and disabled boxes are taken over as well, so the caller must pass their states
    // along: Checks left at its default would switch those options off. Entries without a box stay
    // as they are.
    for (const TOptionBox& box : OptionBoxes) {
        const auto n = static_cast<std::size_t>(box.Option);
        TOptionEntry& entry = settings.Options[n];
        // Must come before the caption test, which reads the new value. Unticking 94 on an entry
        // without a caption stores 0 and a caption, so OptionInForce then reports it as off;
        // without the caption it would count as on again. Unticking option 1 in the same state
        // leaves its caption blank.
        entry.Allowed = choice.Checks[n] ? 1 : 0;
        // An entry without a caption is not written to the options file, so a box the teacher
        // switched on under its laid-out caption would be lost at the next start: it keeps the
        // caption it was shown with.
        // An option that is on when absent must be written to be off.
        if ((entry.Allowed != 0 || box.OnWhenAbsent) && CaptionEmpty(entry))
            entry.Caption.Assign(std::string(box.Caption));
    }
    // Applies to Ok as well as Save, so after Ok the new password is in the settings although the
    // result asks for no file to be written.
    if (!choice.NewPassword.empty())
        SetPassword(settings, choice.NewPassword);
    return choice.Button == TOptionButton::Save;
}
