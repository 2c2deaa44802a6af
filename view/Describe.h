#pragma once

#include "view/ScreenModel.h"

#include <string>

// The screen elements as sentences for a screen reader, Windows-1252, built from what the screen
// shows. A reference reads "Komponente 5", "NIL" or "undefiniert".
std::string RefWords(TComponentRef r);
// "Zeiger_1" or, unnamed, "Zeiger 1".
std::string PointerTitle(const TScreen& s, int i);
// "Links" or, unnamed, "Nachfolger 2".
std::string FieldTitle(const TScreen& s, int j, int field);
// "Zeiger Anfang, zeigt auf Komponente 3" / "Zeiger Anfang, NIL".
std::string PointerSentence(const TScreen& s, int i);
// "Komponente 3, Inhalt 7, verloren, Links: NIL, Rechts: Komponente 5": content, state and the
// successors shown, the left one first.
std::string ComponentSentence(const TScreen& s, int j);
// "Kopf von Zeiger Anfang, zeigt auf Komponente 3" / "Kopf Links von Komponente 2, NIL".
std::string HeadSentence(const TScreen& s, int head);
// "direkt referenziert", "über Nachfolger erreichbar", "verloren" or "frei".
std::string StateWords(TComponentState state);
