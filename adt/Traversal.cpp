#include "adt/Traversal.h"

#include <array>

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

// Silent[x][d]: the walk from component x at depth d visits only empty contents. While the output
// is still empty such a walk adds nothing at all, so it is skipped; on dense cycles of empty
// contents that is what keeps the walk from following every one of its 2^16 paths.
using TSilence = std::array<std::array<bool, MaxLinks + 2>, ComponentCount + 1>;

TSilence SilentWalks(const TModelState& m) {
    TSilence silent{};
    for (auto& row : silent)
        row.fill(true); // row 0 and depth MaxLinks + 1: nothing is visited there
    for (int d = MaxLinks; d >= 0; --d) {
        for (int x = 1; x <= ComponentCount; ++x) {
            bool quiet = m.Component(x).Content.Empty();
            for (const TComponentRef s : m.Component(x).Successors)
                quiet =
                    quiet && (!IsValidRef(s) ||
                              silent[static_cast<std::size_t>(s)][static_cast<std::size_t>(d + 1)]);
            silent[static_cast<std::size_t>(x)][static_cast<std::size_t>(d)] = quiet;
        }
    }
    return silent;
}

struct TWalk {
    const TModelState& Model;
    std::string& Output;
    TOrder Order;
    TSilence Silent;
};

// A full output cannot change any more, so the walk stops there; the depth bound ends it on a
// cycle whose contents never fill the text.
void Walk(TWalk& w, TPointerVar p, int depth) {
    if (!PointsToComponent(p) || depth > MaxLinks || w.Output.size() >= OutputLength)
        return;
    if (w.Output.empty() &&
        w.Silent[static_cast<std::size_t>(p.Target)][static_cast<std::size_t>(depth)])
        return;
    if (w.Order == TOrder::Pre)
        Visit(w.Model, p, w.Output);
    Walk(w, LinkerTeilbaum(w.Model, p), depth + 1);
    if (w.Order == TOrder::In && w.Output.size() < OutputLength)
        Visit(w.Model, p, w.Output);
    Walk(w, RechterTeilbaum(w.Model, p), depth + 1);
    if (w.Order == TOrder::Post && w.Output.size() < OutputLength)
        Visit(w.Model, p, w.Output);
}

void Traverse(const TModelState& m, TPointerVar p, std::string& output, TOrder order) {
    TWalk w{m, output, order, SilentWalks(m)};
    Walk(w, p, 0);
}

TOperationResult Output(TModelState& m, int op, TOrder order) {
    TOperationResult r;
    if (IsPointerNo(op))
        Traverse(m, m.Pointer(op), r.Output, order);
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
    Traverse(m, p, output, TOrder::Pre);
}

void Inorder(const TModelState& m, TPointerVar p, std::string& output) {
    Traverse(m, p, output, TOrder::In);
}

void Postorder(const TModelState& m, TPointerVar p, std::string& output) {
    Traverse(m, p, output, TOrder::Post);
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
