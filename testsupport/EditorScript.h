/*
 * Plays a user of the editor from a stream of numbers and checks the session against independent
 * calculations. A caller builds a TEditorScript, then alternates Step and Check; an empty string
 * from either means no broken rule was found, and LastStep helps to tell what led to one. Step
 * picks a gesture by weight and sends it to the TEditor, which calls back into TScriptDialogs when
 * it needs an answer. Both draw from the same stream, so one sequence of numbers settles the
 * actions and the answers together.
 */
#pragma once

// The editor core driven one gesture or command at a time, with the choices and the dialogs'
// answers taken from a source of numbers: the seeded soak test and the fuzz target share it. Only
// what the window offers is done: a click goes to a visible control, typing to a field that takes
// it, an operation to an item the menu shows. After every step Check compares the session with
// what a full recomputation gives.

#include "editor/Editor.h"
#include "formats/ModelFile.h"
#include "rtl/RtlError.h"
#include "rtl/TextFile.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// The dialogs answered from the numbers: a cancel now and then, texts from a small alphabet, and
// one scratch file for every save and open.
class TScriptDialogs : public IEditorDialogs {
public:
    // pick(n) must return a number below n, because the answers use it as an index.
    TScriptDialogs(std::function<unsigned(unsigned)> pick, std::filesystem::path file)
        : Pick(std::move(pick)), File(std::move(file)) {}

    // A text of up to 12 characters from a small alphabet, with a byte beyond ASCII.
    std::string Text() {
        // A list of characters without a closing zero, so sizeof gives exactly the six that can be
        // picked. \xE4 is the a umlaut in Windows-1252.
        static constexpr char Alphabet[] = {'a', 'B', '7', ' ', '\xE4', '-'};
        // Pick(13) gives 0 to 12, so the empty text occurs too.
        std::string t(Pick(13), ' ');
        for (char& c : t)
            c = Alphabet[Pick(sizeof Alphabet)];
        return t;
    }

    std::optional<std::string> OpenModelFileName() override { return FileOrCancel(); }
    std::optional<std::string> SaveModelFileName() override { return FileOrCancel(); }
    TConfirmAnswer ConfirmYesNoCancel(const std::string&) override {
        static constexpr TConfirmAnswer Answers[] = {TConfirmAnswer::Yes, TConfirmAnswer::No,
                                                     TConfirmAnswer::Cancel};
        return Answers[Pick(3)];
    }
    std::optional<TPointerNames> PointerNamesDialog(const TModelState&) override {
        // One answer in four is a cancel, here and in the two other name dialogs.
        if (Pick(4) == 0)
            return std::nullopt;
        TPointerNames names;
        // Each name is drawn on its own, so empty and equal names can occur.
        for (TModelText& n : names)
            n.Assign(Text());
        return names;
    }
    std::optional<TSuccessorNames> TreeSuccessorNamesDialog(const TModelState&) override {
        if (Pick(4) == 0)
            return std::nullopt;
        TSuccessorNames names;
        for (TModelText& n : names)
            n.Assign(Text());
        return names;
    }
    std::optional<TModelText> ListSuccessorNameDialog(const TModelState&) override {
        if (Pick(4) == 0)
            return std::nullopt;
        TModelText name;
        name.Assign(Text());
        return name;
    }
    std::optional<int> ChooseHeadTarget(const std::vector<std::string>& items, int, int,
                                        int) override {
        // The number after the last item stands for cancel. With three items Pick(4) gives 0 to 2
        // for an item and 3 for none. The added one also keeps Pick from being called with 0 when
        // the list is empty.
        const int k = static_cast<int>(Pick(static_cast<unsigned>(items.size()) + 1));
        if (k == static_cast<int>(items.size()))
            return std::nullopt;
        return k;
    }
    // The teacher's options write the working folder's options file; the script stays out.
    std::optional<std::string> PasswordDialog() override { return std::nullopt; }
    TOptionChoice OptionsDialog(const TOptionTable&, TOptionPage) override { return {}; }
    std::optional<TCp1252String> InputText(const TCp1252String&,
                                           const TCp1252String& proposed) override {
        // A quarter of the answers cancel, a quarter keep the proposed text and half of them bring
        // a new one.
        switch (Pick(4)) {
        case 0:
            return std::nullopt;
        case 1:
            return proposed;
        default:
            return TCp1252String(Text());
        }
    }
    void ShowInformation(const TCp1252String&) override {}
    void ShowInformationAtOrigin(const TCp1252String&) override {}

private:
    std::optional<std::string> FileOrCancel() {
        // One file dialog in five is cancelled. The others name the same file, so an open finds
        // what the last save wrote.
        if (Pick(5) == 0)
            return std::nullopt;
        return File.string();
    }

    std::function<unsigned(unsigned)> Pick;
    std::filesystem::path File;
};

// Where the script's file goes: memory where the system offers a folder in it, for every save
// waits for the disk.
inline std::filesystem::path ScratchFolder() {
    // With the error code, a system that lacks this folder gives a plain no instead of an
    // exception.
    std::error_code e;
    if (std::filesystem::is_directory("/dev/shm", e))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Owns the editor, its dialogs and the number source for one run. Step may change the session,
// while Check and CheckModel work on copies and leave it as it is.
class TEditorScript {
public:
    // The width handed to each editor call that lays out panels.
    static constexpr int WindowWidth = 1000;

    // next gives the choices; any numbers will do. file: the scratch file saved and opened.
    TEditorScript(std::function<unsigned()> next, std::filesystem::path file)
        : Next(std::move(next)), File(std::move(file)),
          Dialogs([this](unsigned n) { return Pick(n); }, File), Editor(Dialogs) {
        Editor.Start();
        // A constant seed, so that runs differ only through the numbers handed in.
        Editor.Seed(1);
        // Every item of the operations menu is offered, each option with a caption padded to its
        // field as an options file holds it.
        for (std::size_t n = 0; n < Editor.Settings.Options.size(); ++n) {
            std::string caption = "Option " + std::to_string(n);
            caption.resize(CaptionLength, ' ');
            Editor.Settings.Options[n].Allowed = 1;
            Editor.Settings.Options[n].Caption.Assign(caption);
        }
        Editor.PlaceMemoryPanel(WindowWidth);
        // Brings the screen in line with the model, which the first Check already expects.
        Editor.Refresh();
    }
    ~TEditorScript() {
        // A run that never saved has no file to remove, and a destructor must not throw, so the
        // result is ignored.
        std::error_code ignored;
        std::filesystem::remove(File, ignored);
    }

    std::string LastStep; // what the last step did, for a failure report

    // One gesture or command. Returns the first broken rule seen on the way, or "".
    std::string Step() {
        // Weighted so that the heap fills up and structures grow before a kind switch or a new
        // document clears them again.
        switch (Pick(22)) {
        // Of the 22 numbers four lead to a plus click and one to a minus click, so components are
        // added more often than they are freed.
        case 0:
            return Hover();
        case 1:
        case 2:
        case 3:
        case 4:
            return OnPointer("+", [&](int i) { Editor.PlusClick(i); });
        case 5:
            return OnPointer("-", [&](int i) { Editor.MinusClick(i); });
        case 6:
            return OnPointer("pointer dot", [&](int i) { Editor.PointerDotClick(i); });
        case 7:
            return SuccessorDot();
        case 8:
            return Typing();
        case 9:
            return Naming();
        case 10:
            return UndoRedo(true);
        case 11:
            return UndoRedo(false);
        case 12:
            // Only one draw in ten goes to the document commands. With evenly spread numbers that
            // is one step in 220, and the rest press a pointer button.
            return Pick(10) == 0 ? Document() : PointerButton();
        case 13:
            LastStep = "Neue Anordnung";
            Editor.Arrange(WindowWidth);
            return {};
        case 14:
            return SaveAndOpen();
        case 15:
        case 16:
            return Operation();
        case 17:
        case 18:
            return HeadDrag();
        case 19:
            return Keyboard();
        // Takes the numbers left over, 20 and 21.
        default:
            return PanelDrag();
        }
    }

    // The rules that hold between steps.
    std::string Check() const {
        const TModelState& model = Editor.Model;
        const TScreen& screen = Editor.Screen;
        // Comes first, so that a reference out of range is reported as such and not as a wrong
        // state or screen further down.
        if (std::string e = CheckModel(); !e.empty())
            return e;
        // Drags end with a release inside their step, so between steps nothing of one may remain.
        if (Editor.Dragging() || screen.DraggedHead != -1 || screen.MoveFrame.Visible)
            return "a drag is left open";
        // Reachability and colours as a plain fixpoint over the links gives them.
        const std::array<int, ComponentCount> dist = Distances();
        for (int j = 1; j <= ComponentCount; ++j)
            if (screen.Component(j).State != StateOf(model, dist, j))
                return "component " + std::to_string(j) + " shown in the wrong state";
        // The screen as the steps left it equals a full refresh.
        TScreen full = screen;
        // Starts from a copy of the shown screen and not from a blank one, because a refresh
        // builds on what is there, such as the order of the heads.
        RefreshView(model, full);
        if (std::string e = SameScreen(screen, full); !e.empty())
            return "screen differs from a full refresh: " + e;
        // Undo then Redo, and Redo then Undo, give back the model.
        for (const bool undoFirst : {true, false}) {
            // The trial runs on copies of the model and the history, so the session's own position
            // in the history stays put.
            TModelState m = model;
            THistory h = Editor.History;
            // At the end of the history there is nothing to take back or to repeat, and this
            // direction is skipped.
            if (!(undoFirst ? Undo(h, m) : Redo(h, m)))
                continue;
            // After one step in one direction the way back must exist, so a failure here is an
            // error and not an end of the history.
            if (!(undoFirst ? Redo(h, m) : Undo(h, m)))
                return undoFirst ? "Redo after Undo does nothing" : "Undo after Redo does nothing";
            if (StatesDiffer(m, model))
                return undoFirst ? "Undo then Redo changed the model"
                                 : "Redo then Undo changed the model";
        }
        return {};
    }

    // The rules that hold also in the middle of a drag.
    std::string CheckModel() const {
        const TModelState& model = Editor.Model;
        if (!IsKnownKind(model.Kind))
            return "kind out of range";
        // Nil and undefined count as in range, along with the numbers of the components.
        auto inRange = [](TComponentRef r) { return r >= RefUndefined && r <= ComponentCount; };
        for (const TPointerVar& p : model.Pointers)
            if (!inRange(p.Target))
                return "pointer target out of range";
        // A copy in which the free cells are cleared again below. It shows what a cleared cell
        // looks like without touching the session.
        TModelState cleared = model;
        for (int j = 1; j <= ComponentCount; ++j) {
            // The successors are checked before the test for use, so a free cell may not hold a
            // number out of range either.
            const TComponentCell& c = model.Component(j);
            if (!inRange(c.Successors[0]) || !inRange(c.Successors[1]))
                return "successor of " + std::to_string(j) + " out of range";
            if (c.InUse != 0)
                continue;
            // If the cell was cleared properly when it was freed, clearing it once more changes
            // nothing. Any difference is left over from its earlier use.
            ClearComponent(cleared, j);
            const TComponentCell& e = cleared.Component(j);
            if (!(c.Content == e.Content) || !(c.Info == e.Info) || c.X != e.X || c.Y != e.Y ||
                c.Successors != e.Successors)
                return "free component " + std::to_string(j) + " not cleared";
        }
        return {};
    }

    // Read access only. Changes have to go through Step, so that the rules are checked on the way.
    const TEditor& Session() const { return Editor; }

private:
    // n must not be 0. Callers with a list either add one to its size or return early when it is
    // empty.
    unsigned Pick(unsigned n) { return Next() % n; }
    // Pointers and components are numbered from 1, hence the added one.
    int PickPointer() { return 1 + static_cast<int>(Pick(PointerCount)); }
    int PickComponent() { return 1 + static_cast<int>(Pick(ComponentCount)); }

    std::string Hover() {
        switch (Pick(3)) {
        case 0: {
            const int i = PickPointer();
            LastStep = "hover pointer " + std::to_string(i);
            // A hidden panel cannot be hovered, so the step then does nothing. LastStep names it
            // all the same.
            if (Editor.Screen.Pointer(i).Visible)
                Editor.HoverPointer(i);
            break;
        }
        case 1: {
            const int j = PickComponent();
            LastStep = "hover component " + std::to_string(j);
            if (Editor.Screen.Component(j).Visible)
                Editor.HoverComponent(j);
            break;
        }
        default:
            LastStep = "hover memory";
            Editor.HoverMemory();
        }
        return {};
    }

    template <class F> std::string OnPointer(const char* what, F f) {
        const int i = PickPointer();
        LastStep = std::string(what) + " on pointer " + std::to_string(i);
        if (Editor.Screen.Pointer(i).Visible) {
            // The mouse is over the panel before it can click there, so the hover always goes
            // ahead of the click.
            Editor.HoverPointer(i);
            f(i);
        }
        return {};
    }

    std::string SuccessorDot() {
        const int j = PickComponent();
        const int f = 1 + static_cast<int>(Pick(2));
        LastStep = "dot " + std::to_string(f) + " of component " + std::to_string(j);
        const TComponentView& v = Editor.Screen.Component(j);
        // Field 2 is drawn for each kind but shown only in the tree, so in the list kinds such a
        // click is dropped here.
        if (v.Visible && (f == 1 ? v.Field1Visible : v.Field2Visible))
            Editor.SuccessorDotClick(j, f);
        return {};
    }

    std::string Typing() {
        const int j = PickComponent();
        // Drawn before the field is checked, so the step uses up its numbers whether or not the
        // text is typed.
        const std::string text = Dialogs.Text();
        LastStep = "typing '" + text + "' into component " + std::to_string(j);
        const TComponentView& v = Editor.Screen.Component(j);
        // Content is enabled only for components a pointer refers to directly. Typing into the
        // others is not possible in the window either.
        if (v.Visible && v.ContentVisible && v.ContentEnabled)
            Editor.ContentTyped(j, text);
        return {};
    }

    std::string Naming() {
        if (Pick(2) == 0) {
            LastStep = "pointer names";
            Editor.NamePointers();
        } else {
            LastStep = "successor names";
            Editor.NameSuccessors();
        }
        return {};
    }

    std::string UndoRedo(bool undo) {
        LastStep = undo ? "Undo" : "Redo";
        const TModelState before = Editor.Model;
        const TRedraw r = undo ? Editor.UndoStep() : Editor.RedoStep();
        // A result of Nothing tells the window that it need not redraw, so the model has to be
        // unchanged then.
        if (r == TRedraw::Nothing && StatesDiffer(Editor.Model, before))
            return LastStep + " that did nothing changed the model";
        return {};
    }

    std::string PointerButton() {
        const int i = PickPointer();
        LastStep = "pointer button " + std::to_string(i);
        const TPointerButtonState& b =
            Editor.KindControls().PointerButtons[static_cast<std::size_t>(i - 1)];
        if (b.Visible)
            Editor.PointerButtonClick(i, !b.Down);
        return {};
    }

    // The document commands and the kind switch, each asking about unsaved changes.
    std::string Document() {
        switch (Pick(3)) {
        case 0: {
            // Gives 1 to 5. The present kind can be drawn as well, so a switch to the same kind is
            // covered too.
            const auto kind = static_cast<TStructureKind>(1 + Pick(5));
            LastStep = "switch to kind " + std::to_string(kind);
            Editor.SwitchKind(kind);
            break;
        }
        case 1:
            LastStep = "Neu";
            Editor.New();
            break;
        default:
            LastStep = "Speichern";
            Editor.Save();
        }
        return {};
    }

    // "Speichern unter", then "Öffnen" of what was saved: the same model, nothing left to save.
    std::string SaveAndOpen() {
        LastStep = "save as and open";
        // The model and the options read back from what is written.
        TLineWriter out;
        // The first round trip stays in memory and needs no dialog, so it is checked even when the
        // save below is cancelled.
        WriteModelFile(out, Editor.Model, Editor.Settings.Options);
        TModelState read;
        // The reader gets a model of the same kind, already reset, so differences found below come
        // from the text and not from the starting state.
        read.Kind = Editor.Model.Kind;
        ResetModel(read);
        // Starts out empty, so that equal options afterwards must have come from the text.
        TOptionTable options{};
        TLineReader in(out.Text());
        try {
            ReadModelFile(in, read, options);
        } catch (const TRtlError& e) {
            return std::string("the model does not read back: ") + e.what();
        }
        if (StatesDiffer(read, Editor.Model))
            return "the model reads back as another model";
        if (options != Editor.Settings.Options)
            return "the options read back otherwise";
        const TModelState before = Editor.Model;
        // A save that went through asks for the title to be redrawn, and this is how a cancelled
        // dialog is told apart.
        if (!Has(Editor.SaveAs(), TRedraw::Title))
            return {}; // the dialog was cancelled
        if (IsModified(Editor.History, Editor.Model))
            return "a saved model counts as changed";
        try {
            // Open draws its own answer and may be cancelled even though the save was not. The
            // comparison below has to hold in that case as well.
            Editor.Open();
        } catch (const TRtlError& e) {
            return std::string("the saved file does not open: ") + e.what();
        }
        // Compares only while the session's document is the scratch file.
        if (Editor.FileName() == File.string() && StatesDiffer(Editor.Model, before))
            return "the saved file opens as another model";
        return {};
    }

    // The operations menu of a visible pointer, one item it shows.
    std::string Operation() {
        const int i = PickPointer();
        if (!Editor.Screen.Pointer(i).Visible)
            return {};
        // The menu is opened for the pointer first. Its items are read afterwards, and
        // RunOperationItem later gets no pointer number of its own.
        Editor.OpenOperationMenu(i);
        const TOperationMenuState menu = Editor.OperationMenu();
        std::vector<TOperationId> shown;
        for (const TOperationItem& item : OperationItems) {
            const int n = OperationMenuIndex(item.Name);
            // An index below 0 means that the menu has no entry for this operation.
            if (n >= 0 && menu.Items[static_cast<std::size_t>(n)].Visible)
                shown.push_back(item.Id);
        }
        if (shown.empty())
            return {};
        // The list cannot be empty here, which Pick relies on.
        const TOperationId id = shown[Pick(static_cast<unsigned>(shown.size()))];
        LastStep =
            "operation " + std::string(OperationItem(id).Name) + " on pointer " + std::to_string(i);
        Editor.RunOperationItem(id, WindowWidth);
        return {};
    }

    // The keyboard's ways: an arrow key on a visible panel, Enter on a visible head.
    std::string Keyboard() {
        if (Pick(2) == 0) {
            const int head = static_cast<int>(Pick(HeadCount));
            LastStep = "Enter on head " + std::to_string(head);
            if (Editor.Screen.Head(head).Visible)
                Editor.HeadKey(head, 0, 0);
            return {};
        }
        // Gives -1, 0 or 1 for each direction, so diagonal moves and a move by nothing occur too.
        const int dx = static_cast<int>(Pick(3)) - 1;
        const int dy = static_cast<int>(Pick(3)) - 1;
        const bool ctrl = Pick(2) == 0;
        if (Pick(2) == 0) {
            const int i = PickPointer();
            LastStep = "arrow key on pointer " + std::to_string(i);
            if (Editor.Screen.Pointer(i).Visible)
                Editor.PanelKey(TPanelKind::Pointer, i, dx, dy, ctrl);
        } else {
            const int j = PickComponent();
            LastStep = "arrow key on component " + std::to_string(j);
            if (Editor.Screen.Component(j).Visible)
                Editor.PanelKey(TPanelKind::Component, j, dx, dy, ctrl);
        }
        return {};
    }

    // A position near a visible component (in and out of its capture zone) or anywhere.
    std::pair<int, int> MousePosition() {
        const int j = PickComponent();
        const TComponentView& k = Editor.Screen.Component(j);
        // Two times in three the point lies around the component, if that is visible: from 30
        // pixels before the panel's edge to 29 beyond its size on the other side.
        if (Pick(3) != 0 && k.Visible)
            return {k.X - 30 + static_cast<int>(Pick(ComponentPanelWidth + 60)),
                    k.Y - 30 + static_cast<int>(Pick(ComponentPanelHeight + 60))};
        // Gives x from -20 to 1003 and y from -20 to 747, so points left of and above the origin
        // occur too.
        return {static_cast<int>(Pick(1024)) - 20, static_cast<int>(Pick(768)) - 20};
    }

    // Expects that Press has been called. Makes one to six moves and then releases the button.
    std::string DragMoves(bool panel) {
        const int moves = 1 + static_cast<int>(Pick(6));
        for (int k = 0; k < moves; ++k) {
            const auto [x, y] = MousePosition();
            const unsigned s = Pick(4);
            // Of the four values 0 and 1 give the background and 3 another control. 2 gives the
            // move frame when a panel is dragged, and for a head the background again, because
            // only panel drags report the frame.
            const TDragSurface over =
                s < 2   ? TDragSurface::Background
                : s < 3 ? (panel ? TDragSurface::MoveFrame : TDragSurface::Background)
                        : TDragSurface::Other;
            Editor.Move(x, y, over);
            // Checks only the model, because the rules for the screen hold again after the
            // release. A broken rule ends the step at once, with the drag still open.
            if (std::string e = CheckModel(); !e.empty())
                return e + " during the drag";
        }
        Editor.Release();
        return {};
    }

    std::string HeadDrag() {
        const int head = static_cast<int>(Pick(HeadCount));
        LastStep = "drag of head " + std::to_string(head);
        if (!Editor.Screen.Head(head).Visible)
            return {};
        // Pointer heads come first in the numbering, so head 0 belongs to pointer 1. From
        // PointerCount on, each number is split into a component and one of its fields.
        const TEditorItem item = head < PointerCount
                                     ? TEditorItem{TEditorItemKind::PointerHead, head + 1, 0}
                                     : TEditorItem{TEditorItemKind::SuccessorHead,
                                                   HeadComponentNo(head), HeadField(head)};
        // The press lands on the head's upper left corner.
        const THeadView& h = Editor.Screen.Head(head);
        Editor.Press(item, h.X, h.Y, TMouseButton::Left, false, false);
        return DragMoves(false);
    }

    std::string PanelDrag() {
        // Of the eight values 0 to 2 take a pointer panel, 3 to 6 a component panel and 7 the
        // memory panel.
        const unsigned kind = Pick(8);
        const bool ctrl = Pick(2) == 0;
        // One press in eight uses the right button, so that the other button is tried as well.
        const TMouseButton button = Pick(8) == 0 ? TMouseButton::Right : TMouseButton::Left;
        TEditorItem item;
        int x = 0;
        int y = 0;
        const TScreen& screen = Editor.Screen;
        if (kind < 3) {
            item = {TEditorItemKind::PointerPanel, PickPointer(), 0};
            if (!screen.Pointer(item.No).Visible)
                return {};
            x = screen.Pointer(item.No).X;
            y = screen.Pointer(item.No).Y;
        } else if (kind < 7) {
            item = {TEditorItemKind::ComponentPanel, PickComponent(), 0};
            if (!screen.Component(item.No).Visible)
                return {};
            x = screen.Component(item.No).X;
            y = screen.Component(item.No).Y;
        } else {
            item = {TEditorItemKind::MemoryPanel, 0, 0};
            // A hidden memory panel cannot be dragged, so it is shown first instead of dropping
            // the step.
            if (!Editor.MemoryShown())
                Editor.ShowMemory(true); // the view toggle
            x = screen.MemoryPanel.X;
            y = screen.MemoryPanel.Y;
        }
        LastStep = "panel drag " + std::to_string(static_cast<int>(item.Kind)) + "/" +
                   std::to_string(item.No) + (ctrl ? " with Ctrl" : "");
        // The press lands up to 19 pixels inside the panel's upper left corner.
        Editor.Press(item, x + static_cast<int>(Pick(20)), y + static_cast<int>(Pick(20)), button,
                     ctrl, false);
        return DragMoves(true);
    }

    // Gives for each component the number of links from the nearest pointer: 0 when a pointer
    // refers to it directly, -1 when no way leads to it. It is kept plain on purpose, as the
    // yardstick for the states the editor shows.
    std::array<int, ComponentCount> Distances() const {
        const TModelState& model = Editor.Model;
        std::array<int, ComponentCount> dist;
        dist.fill(-1);
        // Pointers that are not in use count too, in line with the states the screen shows.
        for (const TPointerVar& p : model.Pointers)
            if (IsValidRef(p.Target))
                dist[static_cast<std::size_t>(p.Target - 1)] = 0;
        // Repeats until a pass changes nothing. With a pointer on 3 and links 3 to 2 to 1, the
        // first pass sets 2 to 1, the second sets 1 to 2 and the third finds no change. Rings end
        // as well, because a value is replaced only by a smaller one.
        for (bool changed = true; changed;) {
            changed = false;
            for (int k = 1; k <= ComponentCount; ++k) {
                const int d = dist[static_cast<std::size_t>(k - 1)];
                if (d < 0)
                    continue;
                for (const TComponentRef s : model.Component(k).Successors) {
                    if (!IsValidRef(s))
                        continue;
                    int& ds = dist[static_cast<std::size_t>(s - 1)];
                    // Takes the first way found, or a shorter one found later.
                    if (ds < 0 || ds > d + 1) {
                        ds = d + 1;
                        changed = true;
                    }
                }
            }
        }
        return dist;
    }

    // Names the first part in which the two screens differ, or returns "" when the compared parts
    // are equal. The order of the heads is not compared.
    static std::string SameScreen(const TScreen& a, const TScreen& b) {
        for (int i = 1; i <= PointerCount; ++i)
            if (!(a.Pointer(i) == b.Pointer(i)))
                return "pointer panel " + std::to_string(i);
        for (int j = 1; j <= ComponentCount; ++j)
            if (!(a.Component(j) == b.Component(j)))
                return "component panel " + std::to_string(j);
        // Arrows and marks share the numbering of the heads, so one loop covers all three.
        for (int h = 0; h < HeadCount; ++h) {
            if (!(a.Head(h) == b.Head(h)))
                return "head " + std::to_string(h);
            if (!(a.Arrows[static_cast<std::size_t>(h)] == b.Arrows[static_cast<std::size_t>(h)]))
                return "arrow " + std::to_string(h);
            if (!(a.Marks[static_cast<std::size_t>(h)] == b.Marks[static_cast<std::size_t>(h)]))
                return "mark " + std::to_string(h);
        }
        if (!(a.Memory == b.Memory))
            return "memory table";
        return {};
    }

    // The order of these four members matters, as they are built from top to bottom. Dialogs
    // copies File and reaches Next through Pick, and Editor is handed Dialogs, so each has to
    // stand below what it uses.
    std::function<unsigned()> Next;
    std::filesystem::path File;
    TScriptDialogs Dialogs;
    TEditor Editor;
};
