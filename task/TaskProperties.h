#pragma once

#include "model/StructureCompare.h"
#include "task/Task.h"

#include <string>
#include <vector>

// Whether the model holds the property.
bool HoldsProperty(const TModelState& m, const TTaskProperty& p);

// The property in German (UTF-8) as the teacher ticks it and the learner reads it, with the
// pointer names of m: "Suchbaum-Ordnung von Baum aus".
std::string DescribeProperty(const TModelState& m, const TTaskProperty& p);

// Why m fails the property, in the learner's terms (UTF-8): "Von Anfang aus erwartet: A → B.
// Bei dir: A → C." Empty when it holds.
std::string PropertyFailure(const TModelState& m, const TTaskProperty& p);

// What a teacher can tick for a goal model: each property that m holds, in a fixed order (per
// pointer in use, then the whole heap), so the list matches what is on the screen.
std::vector<TTaskProperty> CandidateProperties(const TModelState& m);

// The content of a component as the learner reads it: UTF-8, in quotes when empty.
std::string ContentText(const TModelText& t);

// The components in use that no pointer reaches, by number.
std::vector<TComponentRef> LostList(const TModelState& m);
