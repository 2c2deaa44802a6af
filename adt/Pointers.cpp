#include "adt/Pointers.h"

namespace {

// Writes go only into components in use. A routine's local copy of a link may still carry the
// number of a component that a deeper step has just freed (through a cycle or a shared
// component); writing through it would put links or a content into a free cell.
bool WritableTarget(const TModelState& m, TPointerVar p) {
    return PointsToComponent(p) && m.Component(p.Target).InUse != 0;
}

// The same copies may carry a freed number back up as the link to write; FreeComponent has made
// every reference to that component undefined, and so does the write.
TComponentRef Written(const TModelState& m, TComponentRef r) {
    return IsValidRef(r) && m.Component(r).InUse == 0 ? RefUndefined : r;
}

} // namespace

bool IstNil(TPointerVar p) {
    return p.Target == RefNil;
}

bool IstUndefiniert(TPointerVar p) {
    return p.Target == RefUndefined;
}

TModelText Inhalt(const TModelState& m, TPointerVar p) {
    if (!PointsToComponent(p))
        return {};
    return m.Component(p.Target).Content;
}

TPointerVar LinkerTeilbaum(const TModelState& m, TPointerVar p) {
    if (PointsToComponent(p))
        p.Target = m.Successor(p.Target, 2);
    return p;
}

TPointerVar RechterTeilbaum(const TModelState& m, TPointerVar p) {
    if (PointsToComponent(p))
        p.Target = m.Successor(p.Target, 1);
    return p;
}

void HoleNachfolger(const TModelState& m, TPointerVar& p) {
    if (PointsToComponent(p))
        p.Target = m.Successor(p.Target, 1);
}

void SetzeInhalt(TModelState& m, TPointerVar p, std::string_view text) {
    if (WritableTarget(m, p))
        m.Component(p.Target).Content = text;
}

void SetzeLinks(TModelState& m, TPointerVar p, TPointerVar q) {
    if (WritableTarget(m, p))
        m.Successor(p.Target, 2) = Written(m, q.Target);
}

void SetzeRechts(TModelState& m, TPointerVar p, TPointerVar q) {
    if (WritableTarget(m, p))
        m.Successor(p.Target, 1) = Written(m, q.Target);
}

TComponentRef NewElement(TModelState& m, std::string_view text, TComponentRef next,
                         int anchorPointerNo) {
    TPointerVar scratch;
    const TComponentRef n = AllocateComponent(m, scratch, anchorPointerNo);
    if (n <= 0)
        return 0;
    TComponentCell& c = m.Component(n);
    c.Successors = {next, RefNil};
    c.Content = text;
    return n;
}
