#pragma once

#include "adt/Tree.h"

// The search tree orders contents as integers: smaller ones lie left (successor 2), greater ones
// right (successor 1). Texts are cut to 10 characters before they are compared or stored.

using TCompare = bool (*)(std::string_view a, std::string_view b);

// Integer order on the low 16 bits of the value (40000 counts as -25536). A text that is no
// integer comes after every integer; two such texts compare by their Windows-1252 bytes and are
// equal only when they are the same text.
bool Kleiner(std::string_view a, std::string_view b);
bool Groesser(std::string_view a, std::string_view b);

// The descents take the less-than test first and the greater-than test second. Each recursive
// step hands a copy of the child link down and writes its target back into the parent after.
// found/present are only written, never read.

// found := some component on the ordered descent from p holds a content equal to text.
void Suchen(const TModelState& m, TPointerVar p, std::string_view text, bool& found,
            TCompare kleiner = Kleiner, TCompare groesser = Groesser);
// Inserts text as a new leaf (placed below pointer anchorPointerNo) where the descent ends, or
// sets present when it is there already. With the heap full the link where the leaf would hang
// (or p itself) becomes undefined.
void SuchEinfuegen(TModelState& m, TPointerVar& p, std::string_view text, bool& present,
                   int anchorPointerNo, TCompare kleiner = Kleiner, TCompare groesser = Groesser);
// Removes the component holding text from the tree under p: found := true and LoescheKnoten, or
// found := false when the descent meets no such content.
void Loeschen(TModelState& m, TPointerVar& p, std::string_view text, bool& found,
              TCompare kleiner = Kleiner, TCompare groesser = Groesser);
// Removes p's component from its tree: by its left or right subtree when the other side is nil,
// otherwise it takes the content of the rightmost component of its left subtree (the walk ends
// at a nil or undefined successor 1) and deletes that content from the left subtree, sharing the
// caller's found flag as Loeschen does.
void LoescheKnoten(TModelState& m, TPointerVar& p, bool& found, TCompare kleiner = Kleiner,
                   TCompare groesser = Groesser);

// The items. RunSuchen1: Truth = found, no arrangement. RunSuchEinfgen1: Truth = already
// present, arranges from op. RunLschen1: Truth = found, arranges from op.
TOperationResult RunSuchen1(TModelState& m, int op, std::string_view text);
TOperationResult RunSuchEinfgen1(TModelState& m, int op, std::string_view text);
TOperationResult RunLschen1(TModelState& m, int op, std::string_view text);
