#include "adt/Traversal.h"

namespace {

enum class TOrder { Pre, In, Post };

void Visit(const TModelState& m, TPointerVar p, std::string& output) {
    const TModelText c = Inhalt(m, p);
    if (!output.empty())
        output.append(OutputSeparator);
    output.append(c.View());
    if (output.size() > OutputLength)
        output.resize(OutputLength);
}

// A full output cannot change any more, so the walk stops there; the depth bound ends it on a
// cycle whose contents never fill the text (empty contents add nothing at the start).
void Walk(const TModelState& m, TPointerVar p, std::string& output, TOrder order, int depth) {
    if (!PointsToComponent(p) || depth > MaxLinks || output.size() >= OutputLength)
        return;
    if (order == TOrder::Pre)
        Visit(m, p, output);
    Walk(m, LinkerTeilbaum(m, p), output, order, depth + 1);
    if (order == TOrder::In && output.size() < OutputLength)
        Visit(m, p, output);
    Walk(m, RechterTeilbaum(m, p), output, order, depth + 1);
    if (order == TOrder::Post && output.size() < OutputLength)
        Visit(m, p, output);
}

TOperationResult Output(TModelState& m, int op, TOrder order) {
    TOperationResult r;
    if (IsPointerNo(op))
        Walk(m, m.Pointer(op), r.Output, order, 0);
    return r;
}

// side 1 rotates left (the right child comes up), side 2 rotates right.
void Rotate(TModelState& m, TPointerVar& p, int side) {
    if (!PointsToComponent(p))
        return;
    const TComponentRef a = p.Target;
    const TComponentRef b = m.Successor(a, side);
    if (!IsValidRef(b))
        return;
    const int other = 3 - side;
    m.Successor(a, side) = m.Successor(b, other);
    m.Successor(b, other) = a;
    p.Target = b;
}

TOperationResult RunRotation(TModelState& m, int op, int side) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    TPointerVar& p = m.Pointer(op);
    const TComponentRef a = p.Target;
    Rotate(m, p, side);
    if (PointsToComponent(p)) {
        TComponentCell& b = m.Component(p.Target);
        b.X = m.Component(a).X;
        b.Y = m.Component(a).Y;
    }
    LenkeUm(m, a, p.Target);
    r.Arrange = p;
    return r;
}

} // namespace

void Preorder(const TModelState& m, TPointerVar p, std::string& output) {
    Walk(m, p, output, TOrder::Pre, 0);
}

void Inorder(const TModelState& m, TPointerVar p, std::string& output) {
    Walk(m, p, output, TOrder::In, 0);
}

void Postorder(const TModelState& m, TPointerVar p, std::string& output) {
    Walk(m, p, output, TOrder::Post, 0);
}

std::string TraversalMessage(std::string_view head, std::string_view output) {
    std::string s(head);
    s.push_back('\r');
    s.append(output);
    if (s.size() > OutputLength)
        s.resize(OutputLength);
    return s;
}

void LinksRotation(TModelState& m, TPointerVar& p) {
    Rotate(m, p, 1);
}

void RechtsRotation(TModelState& m, TPointerVar& p) {
    Rotate(m, p, 2);
}

TOperationResult RunPreorderAusgabe1(TModelState& m, int op, std::string_view) {
    return Output(m, op, TOrder::Pre);
}

TOperationResult RunInorderAusgabe1(TModelState& m, int op, std::string_view) {
    return Output(m, op, TOrder::In);
}

TOperationResult RunPostorderAusgabe1(TModelState& m, int op, std::string_view) {
    return Output(m, op, TOrder::Post);
}

TOperationResult RunLinksrotation1(TModelState& m, int op, std::string_view) {
    return RunRotation(m, op, 1);
}

TOperationResult RunRechtsrotation1(TModelState& m, int op, std::string_view) {
    return RunRotation(m, op, 2);
}
