#pragma once

#include "model/ModelState.h"
#include "view/StepChange.h"

#include <cstdint>
#include <string>

// The gestures and commands of the editor, one per method that can change the session. A lesson
// mode is asked about each before it runs.
enum class TGesture : std::uint8_t {
    New,
    Open,
    Save,
    SaveAs,
    Exit,
    SwitchKind,
    PointerButton,
    PanelPress, // the moves and the release of a drag follow its press
    HeadPress,
    Plus,
    Minus,
    PointerDot,
    SuccessorDot,
    Content,
    PanelKey,
    HeadKey,
    NamePointers,
    NameSuccessors,
    Undo,
    Redo,
    Operation,
    Arrange,
    TeacherOptions,
};

// A lesson mode (stepping through an operation, a task, a prediction): a state of the editor,
// in a unit of its own under editor/, held by TEditor and made active with EnterMode. While it is
// active, every gesture passes Admits first, and every step the learner takes is handed to it.
class IEditorMode {
public:
    virtual ~IEditorMode() = default;

    // Whether the gesture may run now. A refused gesture does nothing but tell the sentence of
    // RefusalText (empty tells nothing).
    virtual bool Admits(TGesture g) const = 0;
    virtual TCp1252String RefusalText(TGesture) const { return {}; }
    // A step of the learner ended: the model before and after it, and what changed.
    virtual void StepTaken(const TModelState& /*before*/, const TModelState& /*after*/,
                           const TStepChange& /*change*/) {}
};
