#pragma once

#include "model/ModelState.h"
#include "rtl/Cp1252.h"
#include "view/ScreenModel.h"

#include <array>
#include <string>

// What one step of the learner changed, found by comparing the model before and after it: the
// components whose cell changed and the references (numbered like the heads) that now hold
// another value. Drags, "+", "-", typing, operations, undo and redo are all seen alike.
struct TStepChange {
    std::array<bool, ComponentCount> Components{};  // in use, content, successors or position
    std::array<bool, HeadCount> References{};       // a pointer's target or in-use, a successor
    std::array<bool, PointerCount> PointerPanels{}; // a pointer panel moved, shown or hidden

    bool Any() const;
    bool Component(int j) const { return Components[static_cast<std::size_t>(j - 1)]; }
    bool Reference(int head) const { return References[static_cast<std::size_t>(head)]; }

    friend bool operator==(const TStepChange&, const TStepChange&) = default;
};

TStepChange StepChange(const TModelState& before, const TModelState& after);

// The outline of the last step on the screen: the changed components and references that are
// shown; nothing when the highlighting is off.
void ShowStepHighlight(TScreen& s, const TStepChange& change, bool on);

// The step in words for a screen reader, Windows-1252, for example
// "Anfang zeigt jetzt auf Komponente 3. Komponente 1 ist verloren."; empty when nothing a learner
// sees has changed.
std::string DescribeStep(const TModelState& before, const TModelState& after,
                         const TStepChange& change);

// Told after an insertion that found no free component (the reference meant for it is
// undefined), with the step's own sentence.
inline constexpr TCp1252View NoFreeComponentSentence =
    "Keine freie Komponente mehr: Alle 15 Komponenten sind belegt."_cp1252;

// Whether every component is in use.
bool NoFreeComponent(const TModelState& m);

// Whether an operation found no free component for its new one: none was free before it and
// none is after it, and a reference it changed is now undefined.
bool RanOutOfComponents(const TModelState& before, const TModelState& after);
