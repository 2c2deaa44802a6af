#include "adt/List.h"

int Vorgaenger(const TModelState& m, TComponentRef x) {
    for (int j = 1; j <= ComponentCount; ++j)
        if (m.Successor(j, 1) == x)
            return j;
    return 0;
}

bool ListeLeer(TPointerVar anfang) {
    return IstNil(anfang);
}

void ListeSuchen(const TModelState& m, TPointerVar anfang, TPointerVar& aktuell,
                 std::string_view text, bool& found) {
    found = false;
    const TModelText s(text);
    TPointerVar r = anfang;
    for (int links = 0; PointsToComponent(r) && links <= MaxLinks; ++links) {
        if (Inhalt(m, r) == s) {
            found = true;
            aktuell.Target = r.Target;
        }
        HoleNachfolger(m, r);
    }
}

void ListeEinfuegen(TModelState& m, TPointerVar& anfang, TPointerVar& ende, TPointerVar& aktuell,
                    std::string_view text, int anchorPointerNo) {
    if (PointsToComponent(aktuell)) {
        const TComponentRef x = aktuell.Target;
        const int i = Vorgaenger(m, x);
        const TComponentRef n = NewElement(m, text, x, anchorPointerNo);
        if (n <= 0)
            return;
        if (i > 0)
            m.Successor(i, 1) = n;
        else
            anfang.Target = n;
        aktuell.Target = n;
    } else {
        const TComponentRef n = NewElement(m, text, RefNil, anchorPointerNo);
        if (n <= 0)
            return;
        anfang.Target = n;
        ende.Target = n;
        aktuell.Target = n;
    }
}

void ListeLoeschen(TModelState& m, TPointerVar& anfang, TPointerVar& ende, TPointerVar& aktuell) {
    if (!PointsToComponent(aktuell))
        return;
    const TComponentRef x = aktuell.Target;
    const int i = Vorgaenger(m, x);
    if (i > 0) {
        m.Successor(i, 1) = m.Successor(x, 1);
        if (ende.Target == x) {
            ende.Target = static_cast<TComponentRef>(i);
            aktuell.Target = static_cast<TComponentRef>(i);
        } else {
            HoleNachfolger(m, aktuell);
        }
    } else {
        HoleNachfolger(m, anfang);
        if (ende.Target == x)
            HoleNachfolger(m, ende);
        HoleNachfolger(m, aktuell);
    }
    FreeComponent(m, x);
}

TOperationResult RunListeLeer1(TModelState& m, int, std::string_view) {
    TOperationResult r;
    r.Truth = ListeLeer(m.Pointer(1));
    return r;
}

TOperationResult RunHoleNachfolger1(TModelState& m, int op, std::string_view) {
    if (IsPointerNo(op))
        HoleNachfolger(m, m.Pointer(op));
    return {};
}

TOperationResult RunLiesInhalt1(TModelState& m, int op, std::string_view) {
    TOperationResult r;
    if (IsPointerNo(op))
        r.Content = Inhalt(m, m.Pointer(op));
    return r;
}

TOperationResult RunBelegeInhalt1(TModelState& m, int op, std::string_view text) {
    if (IsPointerNo(op))
        SetzeInhalt(m, m.Pointer(op), text);
    return {};
}

TOperationResult RunSuchen2(TModelState& m, int, std::string_view text) {
    TOperationResult r;
    ListeSuchen(m, m.Pointer(1), m.Pointer(3), text, r.Truth);
    return r;
}

TOperationResult RunEinfgen1(TModelState& m, int, std::string_view text) {
    TOperationResult r;
    r.ActivePanelNo = 3;
    ListeEinfuegen(m, m.Pointer(1), m.Pointer(2), m.Pointer(3), text, r.ActivePanelNo);
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunLschen2(TModelState& m, int, std::string_view) {
    TOperationResult r;
    ListeLoeschen(m, m.Pointer(1), m.Pointer(2), m.Pointer(3));
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunSortiertEinfgen1(TModelState& m, int op, std::string_view) {
    TOperationResult r;
    if (IsPointerNo(op))
        r.Arrange = m.Pointer(op);
    return r;
}
