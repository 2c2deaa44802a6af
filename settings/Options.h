#pragma once

#include "model/ShortString.h"

#include <array>
#include <cstdint>
#include <string>

constexpr std::size_t CaptionLength = 20;
using TCaption = TShortString<CaptionLength>;

struct TOptionEntry {
    std::uint8_t Allowed = 0;
    TCaption Caption;

    friend bool operator==(const TOptionEntry&, const TOptionEntry&) = default;
};

constexpr int OptionCount = 101; // entries 0..100
using TOptionTable = std::array<TOptionEntry, OptionCount>;

// Option numbers.
namespace Opt {
// Group switches.
constexpr int TreeStandard = 0;
constexpr int TreeSearch = 20;
constexpr int TreeOutput = 30;
constexpr int TreeAvl = 40;
constexpr int ListGroup = 50;
constexpr int SearchListGroup = 60;
constexpr int QueueGroup = 70;
constexpr int StackGroup = 80;
// Tree operations.
constexpr int BaumLeer = 1;
constexpr int LiesWurzel = 2;
constexpr int HoleLinkenTeilbaum = 3;
constexpr int HoleRechtenTeilbaum = 4;
constexpr int BelegeWurzelinhalt = 5;
constexpr int ErzeugeBlatt = 6;
constexpr int LinksLeer = 7;
constexpr int RechtsLeer = 8;
constexpr int IstBlatt = 9;
constexpr int LoescheBlatt = 10;
constexpr int LoescheBaum = 11;
constexpr int ErsetzeDurchLinkenTeilbaum = 12;
constexpr int ErsetzeDurchRechtenTeilbaum = 13;
constexpr int Suchen = 21;
constexpr int SuchEinfuegen = 22;
constexpr int Loeschen = 23;
constexpr int PreOrder = 31;
constexpr int InOrder = 32;
constexpr int PostOrder = 33;
constexpr int LinksRotation = 41;
constexpr int RechtsRotation = 42;
// List operations.
constexpr int ListeLeer = 51;
constexpr int HoleNachfolger = 52;
constexpr int LiesInhalt = 53;
constexpr int BelegeInhalt = 54;
constexpr int SuchenListe = 55;
constexpr int EinfuegenListe = 56;
constexpr int LoeschenListe = 57;
constexpr int SortEinfuegen = 61;
// Queue operations.
constexpr int SchlangeLeer = 71;
constexpr int HoleRaus = 72;
constexpr int FuegeEin = 73;
constexpr int LiesKopf = 74;
// Stack operations.
constexpr int StapelLeer = 81;
constexpr int ZieheRunter = 82;
constexpr int LegeDrauf = 83;
constexpr int LiesTop = 84;
// Structure kinds.
constexpr int AdtBaum = 90;
constexpr int AdtListe = 91;
constexpr int AdtQueue = 92;
constexpr int AdtStack = 93;
// The lesson modes the learners may use (page "Unterricht").
constexpr int Schrittweise = 94;
constexpr int Vorhersage = 95; // the learner predicts before an operation runs
} // namespace Opt

// The option table and the teacher password as one record (the main window owns one).
struct TSettings {
    TOptionTable Options{};
    std::string Password; // stored form: Argon2id digest text, or a plain text
};
