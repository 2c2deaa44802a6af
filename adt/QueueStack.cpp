#include "adt/QueueStack.h"

bool SchlangeLeer(TPointerVar kopf) {
    return IstNil(kopf);
}

bool StapelLeer(TPointerVar top) {
    return IstNil(top);
}

void HoleRaus(TModelState& m, TPointerVar& kopf, TPointerVar& fuss) {
    if (!PointsToComponent(kopf))
        return;
    const TComponentRef x = kopf.Target;
    if (fuss.Target == x)
        HoleNachfolger(m, fuss);
    HoleNachfolger(m, kopf);
    FreeComponent(m, x);
}

void FuegeEin(TModelState& m, TPointerVar& kopf, TPointerVar& fuss, std::string_view text,
              int anchorPointerNo) {
    const TComponentRef n = NewElement(m, text, RefNil, anchorPointerNo);
    if (n <= 0)
        return;
    if (PointsToComponent(kopf)) {
        if (PointsToComponent(fuss))
            m.Successor(fuss.Target, 1) = n;
        fuss.Target = n;
    } else {
        kopf.Target = n;
        fuss.Target = n;
    }
}

void ZieheRaus(TModelState& m, TPointerVar& top) {
    if (!PointsToComponent(top))
        return;
    const TComponentRef x = top.Target;
    HoleNachfolger(m, top);
    FreeComponent(m, x);
}

void LegeDrauf(TModelState& m, TPointerVar& top, std::string_view text, int anchorPointerNo) {
    const TComponentRef n = NewElement(m, text, top.Target, anchorPointerNo);
    if (n <= 0)
        return;
    top.Target = n;
}

TOperationResult RunSchlangeLeer1(TModelState& m, int, std::string_view) {
    TOperationResult r;
    r.Truth = SchlangeLeer(m.Pointer(1));
    return r;
}

TOperationResult RunHoleRaus1(TModelState& m, int, std::string_view) {
    TOperationResult r;
    HoleRaus(m, m.Pointer(1), m.Pointer(2));
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunFgeEin1(TModelState& m, int, std::string_view text) {
    TOperationResult r;
    r.ActivePanelNo = 2;
    FuegeEin(m, m.Pointer(1), m.Pointer(2), text, r.ActivePanelNo);
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunLiesKopf1(TModelState& m, int, std::string_view) {
    TOperationResult r;
    r.Content = Inhalt(m, m.Pointer(1));
    return r;
}

TOperationResult RunStapelLeer1(TModelState& m, int, std::string_view) {
    TOperationResult r;
    r.Truth = StapelLeer(m.Pointer(1));
    return r;
}

TOperationResult RunZieheRaus1(TModelState& m, int, std::string_view) {
    TOperationResult r;
    ZieheRaus(m, m.Pointer(1));
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunLegeDrauf1(TModelState& m, int, std::string_view text) {
    TOperationResult r;
    r.ActivePanelNo = 1;
    LegeDrauf(m, m.Pointer(1), text, r.ActivePanelNo);
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunLiesTop1(TModelState& m, int, std::string_view) {
    TOperationResult r;
    r.Content = Inhalt(m, m.Pointer(1));
    return r;
}
