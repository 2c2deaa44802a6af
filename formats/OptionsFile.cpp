/*
 * Turns option entries into text lines and back, and reads and writes the settings made of a
 * password line followed by such lines. ApplyOptionLine finds its fields by their distance from
 * the first "=", which ties it to the layout FormatOptionLine produces. Reading changes the
 * settings in place, line by line, and OptionsFileFailureMessage relies on that when it judges
 * what a broken reading left behind.
 */
#include "formats/OptionsFile.h"

#include "settings/Password.h"

#include "rtl/Cp1252.h"
#include "rtl/RtlError.h"
#include "rtl/StrToInt.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr std::size_t NumberField = 3; // characters before "=" that hold the entry number
constexpr std::size_t FlagField = 3;   // characters after "=" that hold the flag
constexpr int OptionsFileBlanks = 8;   // between the caption field and the number
} // namespace

void ApplyOptionLine(std::string_view line, TOptionTable& options) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return;
    // With 8 blanks, entry 7 has its digit at position 28 and "=" at 29, so the field starts at 26
    // and holds "  7". On the short line "5=1" it starts at 0, which leaves no room for a caption,
    // and the entry's caption becomes empty.
    const std::size_t numberStart = eq >= NumberField ? eq - NumberField : 0;
    const std::optional<std::int32_t> number =
        TryStrToInt(line.substr(numberStart, eq - numberStart));
    if (!number || *number < 0 || *number >= OptionCount)
        return;
    const std::optional<std::int32_t> flag = TryStrToInt(line.substr(eq + 1, FlagField));

    TOptionEntry& entry = options[static_cast<std::size_t>(*number)];
    // A missing or unreadable flag counts as not allowed, since an empty optional never equals 1.
    entry.Allowed = flag == 1 ? 1 : 0;
    // The caption is the first 20 characters; on a short line it never takes in the number field.
    entry.Caption.Assign(OneLine(line.substr(0, std::min(CaptionLength, numberStart))));
}

std::string FormatOptionLine(const TOptionEntry& entry, int number, int blanks) {
    std::string line(entry.Caption.View());
    // Pads a short caption and would cut a longer one, so the number starts at the same column on
    // all lines with the same blanks.
    line.resize(CaptionLength, ' ');
    line.append(static_cast<std::size_t>(std::max(blanks, 0)), ' ');
    // The number is not padded. A one-digit number needs at least two blanks before it, or the
    // three-character field read back would take in the caption's end.
    line += std::to_string(number);
    line += entry.Allowed ? "= 1" : "= 0";
    return line;
}

void ReadOptions(TLineReader& in, TSettings& settings) {
    settings.Password = in.ReadLine();
    while (!in.Eof())
        ApplyOptionLine(in.ReadLine(), settings.Options);
}

void WriteOptions(TLineWriter& out, const TSettings& settings) {
    out.WriteLine(StoredPasswordForm(settings.Password));
    for (int n = 0; n < OptionCount; ++n) {
        // Comes before entries 0, 10, 20 and so on, even if the whole block has no captions.
        // Reading passes over these lines because they hold no "=".
        if (n % 10 == 0)
            out.WriteLine();
        const TOptionEntry& entry = settings.Options[static_cast<std::size_t>(n)];
        if (!entry.Caption.Empty())
            out.WriteLine(FormatOptionLine(entry, n, OptionsFileBlanks));
    }
}

void ReadOptionsFile(const std::filesystem::path& path, TSettings& settings) {
    TLineReader in = OpenTextFile(path);
    ReadOptions(in, settings);
}

void WriteOptionsFile(const std::filesystem::path& path, const TSettings& settings) {
    TLineWriter out;
    WriteOptions(out, settings);
    WriteFileAtomic(path, out.Text());
}

std::string OptionsFileFailureMessage(std::string_view folder, std::string_view runtimeText,
                                      const TSettings& after) {
    bool anyAllowed = false;
    for (const TOptionEntry& e : after.Options)
        anyAllowed = anyAllowed || e.Allowed != 0;
    std::string msg = "Die Optionsdatei \"";
    msg += OptionsFileName;
    msg += "\" im Ordner \"";
    msg += folder;
    msg += "\" konnte nicht gelesen werden: ";
    msg += runtimeText;
    msg += anyAllowed ? ". Es gelten nur die Einstellungen, die vor dem Fehler gelesen wurden."
                      : ". Ohne ihre Einstellungen wird nur die allgemeine Liste angeboten, "
                        "ohne ADT-Operationen.";
    return msg;
}
