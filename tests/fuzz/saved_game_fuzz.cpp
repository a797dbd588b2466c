// Any bytes as the text of a saved game. What loads must write out text that loads to the same.
#include "engine/core/log.h"
#include "metagame/serialization/data_serializer.h"
#include "metagame/state/game_state.h"

#include <cstdint>
#include <cstdlib>

namespace {

const korvath::Subscription quiet = korvath::Log::Listen([](auto, auto) {});

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const korvath::JsonSerializer serializer;
    std::shared_ptr<korvath::GameState> state;
    try {
        state = serializer.Deserialize<korvath::GameState>(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        // The game reports this, and leaves the save as it is.
        return 0;
    }
    const std::string written = serializer.Serialize(*state);
    if (serializer.Serialize(*serializer.Deserialize<korvath::GameState>(written)) != written) {
        std::abort();
    }
    return 0;
}
