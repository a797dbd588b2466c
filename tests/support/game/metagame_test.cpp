/*
 * Runs the services outside the fights, such as saves, campaign and content, on a temporary data
 * folder. Launch restarts the engine, puts the configuration in place, binds the container and
 * starts it; NewGame does so itself if no launch came before. The other methods change the state
 * through the services or read it back, either live or as stored.
 */
#include "support/game/metagame_test.h"

#include "engine/content/content_library.h"
#include "engine/core/installation.h"
#include "game_flow/installers/metagame_installer.h"
#include "levels/pools/unit_pools.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/models/content_model.h"
#include "metagame/serialization/data_serializer.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/game_service.h"
#include "metagame/storage/device_settings_provider.h"
#include "support/game/no_remote_configuration.h"
#include "units/factory/unit_preset.h"
#include "utility/configuration/config_provider_service.h"
#include "utility/configuration/save_load_config_service.h"
#include "utility/storage/stored_preferences.h"

#include <fstream>
#include <sstream>

namespace korvath {
namespace {

/// Has the same preset under every id.
class AnyUnitDatabase final : public IUnitsDatabase {
public:
    UnitPresets AllUnits() const override { return {}; }
    UnitPresets FindAll(const std::function<bool(const UnitPreset&)>&) const override { return {}; }
    // Never null, whatever the id. The pointer leads into this database and is valid only as long
    // as it lives.
    const UnitPreset* Find(const UnitId&) const override { return &_preset; }

private:
    UnitPreset _preset;
};

} // namespace

void MetagameTest::Launch() {
    Restart({.dataFolder = TemporaryFolder()});
    if (!usesShippedConfig) {
        // Has to come before the asset is first loaded, which happens below when the configuration
        // is saved to the store.
        ContentLibrary::Current().AddText("game_config",
                                          ReadTestFile("support/game/small_game_config.json"));
    }
    const auto store = std::make_shared<SaveLoadConfigService>();
    store->Save(AssetRef<GameConfig>("game_config").Shared(), "GameConfig");

    Container& container = Container::Root();
    container.BindInstance<ISaveLoadConfigService>(store);
    container.Bind<IConfigProviderService, ConfigProviderService>();
    // The fixture answers questions about the campaign's level itself, and the container gets only
    // a reference to it.
    container.BindGetter<ICampaignLevelInfoProvider>(
        [this](Container&) -> ICampaignLevelInfoProvider& { return *this; });
    container.Bind<IUnitsDatabase, AnyUnitDatabase>();
    NoRemoteConfiguration::Bind(container);
    InstallMetagame(container);
    // Runs after the standard bindings and before Start, so what a test adds is there when the
    // services start.
    Install(container);
    container.Start();
}

void MetagameTest::NewGame() {
    // A test that needs its own setup can call Launch first, and it is not repeated here.
    if (!Container::Root().HasBinding<IGameService>()) {
        Launch();
    }
    The<IGameService>().CreateGame(
        {"Player", "device", "default", "US", ApplicationStoreName::Google, "2.4.0"});
}

GameConfig& MetagameTest::Config() {
    return The<IGameConfigProvider>().Get();
}

std::string MetagameTest::LiveText() {
    // Serializes the state in memory, so it can differ from StoredText until the next save.
    return The<IDataSerializer>().Serialize(State());
}

std::string MetagameTest::StoredText() {
    return EncryptedPreferences::GetString("GameState_" + The<IDeviceIdProvider>().Get());
}

void MetagameTest::Give(const IContent& content) {
    The<IContentModel>().ApplyContent(metagame::Game(State()), content);
    // Saves at once, so that the stored text includes the gift as well.
    The<IGameStateStorage>().Save();
}

void MetagameTest::WinLevel(bool isBoss) {
    // Set before the level is completed, because the fixture is the source of the level's
    // information.
    _isBoss = isBoss;
    The<ICampaignService>().CompleteLevel();
}

std::string MetagameTest::ReadTestFile(const std::string& path) {
    std::ostringstream text;
    // A file that cannot be opened gives an empty string, not an error.
    text << std::ifstream(installation::ContentFolder().parent_path() / "tests" / path).rdbuf();
    return text.str();
}

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        // An empty result means that nothing was thrown, unless the message itself was empty.
        // Exceptions not derived from std::exception pass through.
        return error.what();
    }
    return {};
}

} // namespace korvath
