/*
 * Builds German phrases from the screen record alone, without looking at the model. Small pieces
 * for a reference, a title and a state are joined into whole sentences for a pointer, a component
 * or a head. A head's reference is read from s.Head, whose index is worked out from the pointer
 * number or from component and field.
 */
#include "view/Describe.h"

// The texts are Windows-1252: "\xFC" is the u with umlaut.

std::string RefWords(TComponentRef r) {
    if (IsValidRef(r))
        return "Komponente " + std::to_string(r);
    if (r == RefNil)
        return "NIL";
    // Whatever is neither a valid component nor nil lands here.
    return "undefiniert";
}

std::string PointerTitle(const TScreen& s, int i) {
    const TModelText& name = s.Pointer(i).Name;
    return name.Empty() ? "Zeiger " + std::to_string(i) : name.Str();
}

std::string FieldTitle(const TScreen& s, int j, int field) {
    const TComponentView& v = s.Component(j);
    const TModelText& label = field == 1 ? v.Label1 : v.Label2;
    return label.Empty() ? "Nachfolger " + std::to_string(field) : label.Str();
}

std::string StateWords(TComponentState state) {
    switch (state) {
    case TComponentState::Direct:
        return "direkt referenziert";
    case TComponentState::Reachable:
        // The literal is split because b and e are hex digits: in one piece the escape would
        // swallow them.
        return "\xFC"
               "ber Nachfolger erreichbar";
    case TComponentState::Lost:
        return "verloren";
    case TComponentState::Free:
        break;
    }
    return "frei";
}

namespace {

// NIL and undefined are states rather than targets, so they go without the verb.
std::string RefPhrase(TComponentRef r) {
    return IsValidRef(r) ? "zeigt auf " + RefWords(r) : RefWords(r);
}

} // namespace

std::string PointerSentence(const TScreen& s, int i) {
    return "Zeiger " + PointerTitle(s, i) + ", " + RefPhrase(s.Head(PointerHeadIndex(i)).Ref);
}

std::string ComponentSentence(const TScreen& s, int j) {
    const TComponentView& v = s.Component(j);
    std::string text = "Komponente " + std::to_string(j);
    // A free component is not described further: content and successors are left out.
    if (v.State == TComponentState::Free)
        return text + ", frei";
    text += v.Content.Empty() ? ", Inhalt leer" : ", Inhalt " + v.Content.Str();
    text += ", " + StateWords(v.State);
    // Field 2 is the left one, so it is read out before field 1.
    if (v.Field2Visible)
        text += ", " + FieldTitle(s, j, 2) + ": " + RefWords(s.Head(SuccessorHeadIndex(j, 2)).Ref);
    if (v.Field1Visible)
        text += ", " + FieldTitle(s, j, 1) + ": " + RefWords(s.Head(SuccessorHeadIndex(j, 1)).Ref);
    return text;
}

std::string HeadSentence(const TScreen& s, int head) {
    if (IsPointerHead(head))
        return "Kopf von Zeiger " + PointerTitle(s, HeadPointerNo(head)) + ", " +
               RefPhrase(s.Head(head).Ref);
    const int j = HeadComponentNo(head);
    return "Kopf " + FieldTitle(s, j, HeadField(head)) + " von Komponente " + std::to_string(j) +
           ", " + RefPhrase(s.Head(head).Ref);
}
