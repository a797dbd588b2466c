/*
 * Builds one modified configuration on first use and returns that same object afterwards.
 */
#include "metagame/configuration/game_config_provider.h"

#include "metagame/configuration/data/game_config.h"
#include "metagame/core/assert_utils.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

GameConfig& GameConfigProvider::Get() {
    if (!_config) {
        const GameConfig* source = _configProviderService.Get<GameConfig>();
        // Checked before the dereference below; a throw leaves _config empty, so the next call
        // tries again.
        AssertUtils::NotNull(source, "source");
        _config = _gameConfigModifier->Modify(*source);
    }
    return *_config;
}

std::string GameConfigProvider::GetVersion() {
    return Get().Version;
}

} // namespace korvath
