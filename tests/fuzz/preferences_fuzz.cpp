// Any bytes as a preferences file: what decodes must encode to bytes that decode to the same
// values.
#include "engine/preferences/preference_table.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto table = korvath::DecodePreferences(bytes);
    if (table && korvath::DecodePreferences(korvath::EncodePreferences(*table)) != table) {
        std::abort();
    }
    return 0;
}
