#pragma once

#include "adt/Tree.h"

#include <string>

// Traversal output and rotations of the binary tree.

// The output text and the whole message both hold at most this many characters.
constexpr std::size_t OutputLength = 255;
// Between two contents of an output text.
constexpr std::string_view OutputSeparator = " | ";

// Append the contents of the tree under p to output in preorder (visit, left, right), inorder
// (left, visit, right) or postorder (left, right, visit). Each visit appends the content, after
// the separator when output is not empty, and cuts to OutputLength. A shared component is listed
// once per path. The walk stops once output is full or a path is MaxLinks long.
void Preorder(const TModelState& m, TPointerVar p, std::string& output);
void Inorder(const TModelState& m, TPointerVar p, std::string& output);
void Postorder(const TModelState& m, TPointerVar p, std::string& output);

// The message box text: the head, a carriage return, the output, cut to OutputLength.
std::string TraversalMessage(std::string_view head, std::string_view output);

// Rotation at p's component A with its right child B (left child for RechtsRotation): A's right
// becomes B's left, B's left becomes A, p moves to B. Nothing when p points nowhere or the child
// is nil or undefined. Only p and the two successor fields change.
void LinksRotation(TModelState& m, TPointerVar& p);
void RechtsRotation(TModelState& m, TPointerVar& p);

// The items. The output items return Output and change nothing. The rotations rotate pointer op
// itself, give the new root the old root's position, redirect the old root's parents (LenkeUm)
// and arrange from op.
TOperationResult RunPreorderAusgabe1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunInorderAusgabe1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunPostorderAusgabe1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunLinksrotation1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunRechtsrotation1(TModelState& m, int op, std::string_view text = {});
