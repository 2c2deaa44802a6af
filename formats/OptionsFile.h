#pragma once

#include "rtl/TextFile.h"
#include "settings/Options.h"

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr const char* OptionsFileName = "Vostrel.ini";

// Option lines ("caption, blanks, number= flag") as both the options file and the model file use
// them: the entry number from the three characters before the first "=", the flag from up to three
// after it. Lines without "=" or with a number outside 0..100 are ignored.
void ApplyOptionLine(std::string_view line, TOptionTable& options);
// Caption padded to 20, the given number of blanks, the number and "= 1" or "= 0".
std::string FormatOptionLine(const TOptionEntry& entry, int number, int blanks);

// The options file: the password line, then the option lines in blocks of ten. The password is
// always written in digest form (a plain one is digested on the way out). Reading replaces the
// password and the entries the file names; the others keep their values.
void ReadOptions(TLineReader& in, TSettings& settings);
void WriteOptions(TLineWriter& out, const TSettings& settings);
void ReadOptionsFile(const std::filesystem::path& path, TSettings& settings);
void WriteOptionsFile(const std::filesystem::path& path, const TSettings& settings);
// What the learner is told when the options file could not be read at the start: the file, its
// folder (UTF-8), the run time's text and what is offered now, judged from the settings as the
// failed reading left them. UTF-8.
std::string OptionsFileFailureMessage(std::string_view folder, std::string_view runtimeText,
                                      const TSettings& after);
