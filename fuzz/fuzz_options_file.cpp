// Any bytes as an options file: reading must not crash, and every entry stays within the table.
#include "formats/OptionsFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TSettings settings;
    TLineReader in(std::string(reinterpret_cast<const char*>(data), size));
    ReadOptions(in, settings);
    if (settings.Password.size() > TLineReader::MaxLineLength)
        __builtin_trap();
    for (const TOptionEntry& entry : settings.Options)
        if (entry.Allowed > 1 || entry.Caption.Length > CaptionLength)
            __builtin_trap();
    return 0;
}
