/*
 * Plays a random user on the editor core and tells when a rule breaks. Each Step draws its choices
 * through Pick, runs one action on Model, History, View and Drag, and brings Screen up to date
 * only as far as the routine's TRedraw asks; LastStep keeps what was done. The caller then runs
 * Check, which works on copies and compares Screen and the undo history with results computed
 * anew. During a drag only CheckModel holds, so DragMoves calls it after each move. An empty
 * string means that no rule was broken.
 */
#pragma once

// The editor core driven as the main window drives it, one gesture or command at a time, with the
// choices taken from a source of numbers: the seeded random test and the fuzz target share it.
// Only what the window offers is done: a click goes to a visible control, typing to a field that
// takes it. After every step Check compares the state with what a full recomputation gives.

#include "formats/ModelFile.h"
#include "model/History.h"
#include "model/ModelState.h"
#include "rtl/RtlError.h"
#include "rtl/TextFile.h"
#include "settings/Options.h"
#include "view/Arrange.h"
#include "view/DirectEdit.h"
#include "view/Drag.h"
#include "view/ScreenModel.h"
#include "view/ViewState.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

class TEditorScript {
public:
    static constexpr int WindowWidth = 1000;

    // next gives the choices; any numbers will do.
    explicit TEditorScript(std::function<unsigned()> next) : Next(std::move(next)) {
        // Kind is set before ResetModel here and wherever else this class resets a model. The
        // refresh comes last, so that Screen fits the model before the first step asks what is
        // visible.
        Model.Kind = skGeneralList;
        ResetModel(Model);
        ResetHistory(History, Model);
        RefreshView(Model, Screen);
    }

    TModelState Model{};
    THistory History{};
    TViewState View{};
    TScreen Screen{};
    TDragState Drag{};
    TOptionTable Options{};
    std::string LastStep; // what the last step did, for a failure report

    // One gesture or command. Returns the first broken rule seen on the way, or "".
    std::string Step() {
        // Weighted so that the heap fills up and structures grow before a kind switch clears
        // them again.
        switch (Pick(20)) {
        case 0:
            return Hover();
        case 1:
        case 2:
        case 3:
        case 4:
            // Four of the twenty numbers lead here, more than to any other action, since this is
            // what fills the heap.
            return OnPointer("+", [&](int i) { Apply(PlusClick(Model, History, View, i)); });
        case 5:
            return OnPointer("-", [&](int i) { Apply(MinusClick(Model, History, View, i)); });
        case 6:
            return OnPointer("pointer dot",
                             [&](int i) { Apply(PointerDotClick(Model, History, i)); });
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
            // One in ten of one in twenty: with evenly spread numbers about one step in 200
            // switches the kind, and the others hover.
            return Pick(10) == 0 ? SwitchKind() : Hover();
        case 13:
            LastStep = "Neue Anordnung";
            Apply(ArrangeActivePointer(Model, History, View, WindowWidth));
            return {};
        case 14:
            return WriteAndReadBack();
        case 15:
        case 16:
        case 17:
            return HeadDrag();
        default:
            return PanelDrag();
        }
    }

    // The rules that hold between steps.
    std::string Check() const {
        if (std::string e = CheckModel(); !e.empty())
            return e;
        // Each drag step runs through to DragEnd, which has to put back all three: the mode, the
        // dragged head and the move frame.
        if (Drag.Mode != TDragMode::Idle || Screen.DraggedHead != -1 || Screen.MoveFrame.Visible)
            return "a drag is left open";
        // Reachability and colours as a plain fixpoint over the links gives them.
        const std::array<int, ComponentCount> dist = Distances();
        for (int j = 1; j <= ComponentCount; ++j)
            if (Screen.Component(j).State != StateOf(Model, dist, j))
                return "component " + std::to_string(j) + " shown in the wrong state";
        // The screen as the steps left it equals a full refresh.
        TScreen full = Screen;
        RefreshView(Model, full);
        if (std::string e = SameScreen(Screen, full); !e.empty())
            return "screen differs from a full refresh: " + e;
        // Undo then Redo, and Redo then Undo, give back the model.
        for (const bool undoFirst : {true, false}) {
            // Done on copies, so the check leaves the script's own model and history as they are.
            // When there is nothing to undo or redo in the first direction, that round is skipped.
            TModelState m = Model;
            THistory h = History;
            if (!(undoFirst ? Undo(h, m) : Redo(h, m)))
                continue;
            if (!(undoFirst ? Redo(h, m) : Undo(h, m)))
                return undoFirst ? "Redo after Undo does nothing" : "Undo after Redo does nothing";
            if (StatesDiffer(m, Model))
                return undoFirst ? "Undo then Redo changed the model"
                                 : "Redo then Undo changed the model";
        }
        return {};
    }

    // The rules that hold also in the middle of a drag.
    std::string CheckModel() const {
        if (!IsKnownKind(Model.Kind))
            return "kind out of range";
        auto inRange = [](TComponentRef r) { return r >= RefUndefined && r <= ComponentCount; };
        for (const TPointerVar& p : Model.Pointers)
            if (!inRange(p.Target))
                return "pointer target out of range";
        // ClearComponent on this copy says what an empty cell looks like, so the rule follows that
        // routine and needs no values of its own.
        TModelState cleared = Model;
        for (int j = 1; j <= ComponentCount; ++j) {
            const TComponentCell& c = Model.Component(j);
            if (!inRange(c.Successors[0]) || !inRange(c.Successors[1]))
                return "successor of " + std::to_string(j) + " out of range";
            if (c.InUse != 0)
                continue;
            ClearComponent(cleared, j);
            const TComponentCell& e = cleared.Component(j);
            if (!(c.Content == e.Content) || !(c.Info == e.Info) || c.X != e.X || c.Y != e.Y ||
                c.Successors != e.Successors)
                return "free component " + std::to_string(j) + " not cleared";
        }
        return {};
    }

private:
    // Gives 0 to n - 1; n must not be 0. Each call uses up one number, so a Pick added or left out
    // gives all later numbers another meaning, and a recorded input then plays a different run.
    unsigned Pick(unsigned n) { return Next() % n; }

    // What joins the press, the moves and the end of a drag is kept in the members, so a new
    // context for each call will do.
    TDragContext Ctx() { return {Model, History, View, Screen, Drag}; }

    // Does no more than the routine asked for. That is the point: if a routine asks for too
    // little, Screen stays behind the model and Check finds the difference from a full refresh.
    void Apply(TRedraw r) {
        if (Has(r, TRedraw::All))
            RefreshView(Model, Screen);
        else if (r == TRedraw::MemoryTable)
            ShowMemoryTable(Model, Screen);
    }

    // A text of up to 12 characters from a small alphabet, with a byte beyond ASCII.
    std::string Text() {
        // An array of single characters and not a string literal, so that sizeof gives 6 and no
        // terminating zero can be drawn.
        static constexpr char Alphabet[] = {'a', 'B', '7', ' ', '\xE4', '-'};
        std::string t(Pick(13), ' ');
        for (char& c : t)
            c = Alphabet[Pick(sizeof Alphabet)];
        return t;
    }

    // Panels are numbered from 1, hence the 1 + before each Pick. A hidden panel makes the step do
    // nothing, but LastStep names it all the same.
    std::string Hover() {
        switch (Pick(3)) {
        case 0: {
            const int i = 1 + static_cast<int>(Pick(PointerCount));
            LastStep = "hover pointer " + std::to_string(i);
            if (Screen.Pointer(i).Visible)
                SetActivePointerPanel(View, i);
            break;
        }
        case 1: {
            const int j = 1 + static_cast<int>(Pick(ComponentCount));
            LastStep = "hover component " + std::to_string(j);
            if (Screen.Component(j).Visible)
                SetActiveComponentPanel(View, j);
            break;
        }
        default:
            LastStep = "hover memory";
            SetActiveMemoryPanel(View);
        }
        return {};
    }

    template <class F> std::string OnPointer(const char* what, F f) {
        const int i = 1 + static_cast<int>(Pick(PointerCount));
        LastStep = std::string(what) + " on pointer " + std::to_string(i);
        if (Screen.Pointer(i).Visible) {
            // The mouse has to be over a panel before it can click there, so the panel becomes
            // active before f runs.
            SetActivePointerPanel(View, i);
            f(i);
        }
        return {};
    }

    std::string SuccessorDot() {
        const int j = 1 + static_cast<int>(Pick(ComponentCount));
        const int f = 1 + static_cast<int>(Pick(2));
        LastStep = "dot " + std::to_string(f) + " of component " + std::to_string(j);
        const TComponentView& v = Screen.Component(j);
        // Both the component and the chosen dot must be visible, as which of the two fields shows
        // is kept for each component.
        if (v.Visible && (f == 1 ? v.Field1Visible : v.Field2Visible))
            Apply(SuccessorDotClick(Model, History, j, f));
        return {};
    }

    std::string Typing() {
        const int j = 1 + static_cast<int>(Pick(ComponentCount));
        const std::string text = Text();
        LastStep = "typing '" + text + "' into component " + std::to_string(j);
        const TComponentView& v = Screen.Component(j);
        if (v.Visible && v.ContentVisible && v.ContentEnabled) {
            // As the window does: the typed panel shows the stored (cut) content at once.
            const TRedraw r = ContentTyped(Model, j, text);
            // Only the typed component is shown anew here; the rest of the redraw is left to what
            // ContentTyped asks for.
            if (r != TRedraw::Nothing)
                ShowComponent(Model, Screen, j);
            Apply(r);
        }
        return {};
    }

    std::string Naming() {
        if (Pick(2) == 0) {
            // The pointer names are no undo step of their own.
            LastStep = "pointer names";
            for (TModelText& name : Model.PointerNames)
                name.Assign(Text());
        } else {
            LastStep = "successor names";
            // The undo entry has to be made before the names change, or it would hold the new
            // ones.
            PushUndo(History, Model);
            Model.SuccessorName(1).Assign(Text());
            // The second successor name is changed for a tree only.
            if (Model.Kind == skTree)
                Model.SuccessorName(2).Assign(Text());
        }
        // Names are assigned directly, with no routine to return a TRedraw, so the whole view is
        // refreshed.
        RefreshView(Model, Screen);
        return {};
    }

    std::string UndoRedo(bool undo) {
        LastStep = undo ? "Undo" : "Redo";
        // Kept for the case that Undo or Redo reports there was nothing to do: the model must then
        // be exactly as it was.
        const TModelState before = Model;
        if (undo ? Undo(History, Model) : Redo(History, Model))
            RefreshView(Model, Screen);
        else if (StatesDiffer(Model, before))
            return LastStep + " that did nothing changed the model";
        return {};
    }

    std::string SwitchKind() {
        // Pick(5) gives 0 to 4, so the kinds 1 to 5 are drawn, the present one among them.
        const auto kind = static_cast<TStructureKind>(1 + Pick(5));
        LastStep = "switch to kind " + std::to_string(kind);
        Model.Kind = kind;
        ResetModel(Model);
        ResetHistory(History, Model);
        // Panel numbers start at 1, so 0 stands for none of them; the old number belonged to the
        // structure just cleared.
        View.ActivePanelNo = 0;
        RefreshView(Model, Screen);
        return {};
    }

    // Save, then open what was saved: the reset first, the file read, the history as after Open.
    std::string WriteAndReadBack() {
        LastStep = "save and open";
        TLineWriter out;
        WriteModelFile(out, Model, Options);
        // Read into locals, so that Model and Options still hold the originals to compare with.
        TModelState read;
        read.Kind = Model.Kind;
        ResetModel(read);
        ResetHistory(History, read);
        TOptionTable options{};
        TLineReader in(out.Text());
        try {
            ReadModelFile(in, read, options);
        } catch (const TRtlError& e) {
            return std::string("the saved file does not read back: ") + e.what();
        }
        if (StatesDiffer(read, Model))
            return "the saved file reads back as another model";
        if (options != Options)
            return "the saved options read back otherwise";
        // The run goes on with the model as read, so later steps also work on what came out of the
        // file. It is put in place before MarkSaved, which takes it as the saved state.
        Model = read;
        MarkSaved(History, Model);
        RefreshView(Model, Screen);
        return {};
    }

    // A position near a visible component (in and out of its capture zone) or anywhere.
    std::pair<int, int> MousePosition() {
        const int j = 1 + static_cast<int>(Pick(ComponentCount));
        if (Pick(3) != 0 && Screen.Component(j).Visible) {
            // With x as the example: Pick gives 0 to ComponentPanelWidth + 59, so the position
            // runs from 30 left of the panel to 29 past its right edge.
            const TComponentView& k = Screen.Component(j);
            return {k.X - 30 + static_cast<int>(Pick(ComponentPanelWidth + 60)),
                    k.Y - 30 + static_cast<int>(Pick(ComponentPanelHeight + 60))};
        }
        // Gives x from -20 to 1003 and y from -20 to 747, a little past the window's sides as
        // well. The cast comes before the subtraction, since an unsigned 5 - 20 would wrap to a
        // huge number.
        return {static_cast<int>(Pick(1024)) - 20, static_cast<int>(Pick(768)) - 20};
    }

    // The part that head and panel drags share once the press is done: one to six moves, then the
    // end. panel tells whether the mouse can be over the move frame.
    std::string DragMoves(bool panel) {
        const int moves = 1 + static_cast<int>(Pick(6));
        for (int k = 0; k < moves; ++k) {
            const auto [x, y] = MousePosition();
            // Of the four numbers 0 and 1 give the background, 3 gives another surface, and 2
            // gives the move frame in a panel drag but the background again in a head drag.
            const unsigned s = Pick(4);
            const TDragSurface over =
                s < 2   ? TDragSurface::Background
                : s < 3 ? (panel ? TDragSurface::MoveFrame : TDragSurface::Background)
                        : TDragSurface::Other;
            Apply(DragOver(Ctx(), x, y, over));
            // Check would complain about the open drag here, but the model has to be sound after
            // every single move.
            if (std::string e = CheckModel(); !e.empty())
                return e + " during the drag";
        }
        Apply(DragEnd(Ctx()));
        return {};
    }

    std::string HeadDrag() {
        // Heads count from 0, unlike pointers and components, which count from 1.
        const int head = static_cast<int>(Pick(HeadCount));
        LastStep = "drag of head " + std::to_string(head);
        if (!Screen.Head(head).Visible)
            return {};
        Apply(HeadPress(Ctx(), head));
        return DragMoves(false);
    }

    std::string PanelDrag() {
        // 0 to 2 take a pointer panel, 3 to 6 a component panel and 7 the memory panel, for which
        // no stays 0.
        const unsigned kind = Pick(8);
        const bool ctrl = Pick(2) == 0;
        const TMouseButton button = Pick(8) == 0 ? TMouseButton::Right : TMouseButton::Left;
        int no = 0;
        int x = 0;
        int y = 0;
        TPanelKind panel = TPanelKind::Memory;
        if (kind < 3) {
            panel = TPanelKind::Pointer;
            no = 1 + static_cast<int>(Pick(PointerCount));
            if (!Screen.Pointer(no).Visible)
                return {};
            x = Screen.Pointer(no).X;
            y = Screen.Pointer(no).Y;
        } else if (kind < 7) {
            panel = TPanelKind::Component;
            no = 1 + static_cast<int>(Pick(ComponentCount));
            if (!Screen.Component(no).Visible)
                return {};
            x = Screen.Component(no).X;
            y = Screen.Component(no).Y;
        } else {
            if (!Screen.MemoryPanel.Visible)
                Screen.MemoryPanel.Visible = true; // the view toggle
            x = Screen.MemoryPanel.X;
            y = Screen.MemoryPanel.Y;
        }
        LastStep = "panel drag " + std::to_string(static_cast<int>(panel)) + "/" +
                   std::to_string(no) + (ctrl ? " with Ctrl" : "");
        // The press lands 0 to 19 to the right of and below the panel's corner, so the drag starts
        // from changing grip points.
        Apply(PanelPress(Ctx(), panel, no, x + static_cast<int>(Pick(20)),
                         y + static_cast<int>(Pick(20)), button, ctrl));
        return DragMoves(true);
    }

    // The fewest links from any pointer to each component, -1 for one that cannot be reached.
    // Plain repetition is used so that the result does not rest on the code being checked.
    std::array<int, ComponentCount> Distances() const {
        std::array<int, ComponentCount> dist;
        dist.fill(-1);
        for (const TPointerVar& p : Model.Pointers)
            if (IsValidRef(p.Target))
                dist[static_cast<std::size_t>(p.Target - 1)] = 0;
        // Ends because each change fills a -1 or lowers a number. With a pointer to 3 and the
        // links 3 to 5 and 5 to 3, component 3 gets 0 and 5 gets 1; the link back offers 2, which
        // is not below 0, so the next pass changes nothing.
        for (bool changed = true; changed;) {
            changed = false;
            for (int k = 1; k <= ComponentCount; ++k) {
                const int d = dist[static_cast<std::size_t>(k - 1)];
                if (d < 0)
                    continue;
                for (const TComponentRef s : Model.Component(k).Successors) {
                    if (!IsValidRef(s))
                        continue;
                    int& ds = dist[static_cast<std::size_t>(s - 1)];
                    if (ds < 0 || ds > d + 1) {
                        ds = d + 1;
                        changed = true;
                    }
                }
            }
        }
        return dist;
    }

    // Stops at the first difference and names the part, so that the report points to the panel,
    // head or table that was not redrawn.
    static std::string SameScreen(const TScreen& a, const TScreen& b) {
        for (int i = 1; i <= PointerCount; ++i)
            if (!(a.Pointer(i) == b.Pointer(i)))
                return "pointer panel " + std::to_string(i);
        for (int j = 1; j <= ComponentCount; ++j)
            if (!(a.Component(j) == b.Component(j)))
                return "component panel " + std::to_string(j);
        for (int h = 0; h < HeadCount; ++h) {
            if (!(a.Head(h) == b.Head(h)))
                return "head " + std::to_string(h);
            // Arrows and Marks have one entry for each head and share its index from 0.
            if (!(a.Arrows[static_cast<std::size_t>(h)] == b.Arrows[static_cast<std::size_t>(h)]))
                return "arrow " + std::to_string(h);
            if (!(a.Marks[static_cast<std::size_t>(h)] == b.Marks[static_cast<std::size_t>(h)]))
                return "mark " + std::to_string(h);
        }
        if (!(a.Memory == b.Memory))
            return "memory table";
        return {};
    }

    std::function<unsigned()> Next;
};
