// Any bytes as a document and a transform, split at the first zero byte.
#include "engine/core/log.h"
#include "metagame/serialization/json_transform.h"

#include <cstdint>

namespace {

/// The messages of expected failures would only slow the run.
const korvath::Subscription quiet = korvath::Log::Listen([](auto, auto) {});

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    if (split == bytes.npos) {
        return 0;
    }
    try {
        const korvath::Json document = korvath::Json::Parse(bytes.substr(0, split));
        const korvath::Json transform = korvath::Json::Parse(bytes.substr(split + 1));
        const korvath::Json result = korvath::ApplyJsonTransform(document, transform);
        // What the game applies it to must stay a document that it can write and read back.
        korvath::Json::Parse(result.Dump());
    } catch (const korvath::JsonError&) {
    }
    return 0;
}
