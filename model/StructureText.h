#pragma once

#include "model/StructureCompare.h"

#include <string>

// A structure comparison in German words for the learner. The texts are UTF-8, not Windows-1252
// like the model's: the arrows of a chain have no place in the code page. Contents are converted.

// "Komponente mit 40"; "Komponente 5" when its content is empty or not unique in the model;
// "NIL"; "undefiniert".
std::string RefText(const TModelState& m, TComponentRef r);
// The pointer's name, or "Zeiger 3" when it has none.
std::string PointerText(const TModelState& m, int i);
// The successor field's name, or "Nachfolger 2".
std::string FieldText(const TModelState& m, int field);
// "A → B → C", ending in "→ undefiniert" or "→ wieder A"; NIL ends it silently, an empty chain
// is "NIL" or "undefiniert".
std::string ChainText(const TModelState& m, TComponentRef start, int field);

// Each pointer, each wrong content and link and the lost components of the expected model (the
// real result), e.g. "Anfang richtig, Komponente mit 40: Links falsch (erwartet NIL)."
std::string MarksSummary(const TModelState& expected, const TModelState& actual,
                         const TStructureComparison& c);

// The first difference as a sentence, e.g. "Von Anfang aus erwartet: A → B → C. Bei dir: A → C;
// die Komponente mit B ist verloren."; empty when the models are equal.
std::string FirstDifferenceText(const TModelState& expected, const TModelState& actual,
                                const TStructureComparison& c);
