#pragma once

#include "engine/injection/container.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/contracts/campaign_level_info_provider.h"
#include "metagame/storage/game_state_storage.h"
#include "support/engine/engine_test.h"

namespace korvath {

/// The metagame with no scene, over small_game_config.json: the player starts with Ann and 40 cash,
/// and Bob and Cid are to be unlocked. The clock starts at noon.
class MetagameTest : public EngineTest, public ICampaignLevelInfoProvider {
public:
    /// Starts the program, on the same data folder if it has been started before.
    void Launch();
    /// Launches, and creates the saved game.
    void NewGame();

    template <class Service>
    static Service& The() {
        return Container::Root().Resolve<Service>();
    }
    /// The configuration in use, which a test may change.
    static GameConfig& Config();
    static GameState& State() { return The<IGameStateStorage>().Get(); }
    static int CashHeld() { return State().Inventory.Cash.Amount(); }
    /// The live game as JSON, and what the preferences hold.
    static std::string LiveText();
    static std::string StoredText();

    static void Give(const IContent& content);
    static void Give(const IResource& resource) { Give(ResourceContent(resource)); }
    void WinLevel(bool isBoss = false);

    /// A file under tests/.
    static std::string ReadTestFile(const std::string& path);

    /// What the level "dropped".
    std::vector<std::shared_ptr<IResource>> loot;
    bool usesShippedConfig = false;

protected:
    /// For more bindings, before the container is started.
    virtual void Install(Container& /*container*/) {}

private:
    bool IsBoss() const override { return _isBoss; }
    std::vector<std::shared_ptr<IResource>> GetLoot() const override { return loot; }

    bool _isBoss = false;
};

/// The message of what `action` throws; empty when it throws nothing.
std::string ErrorOf(const std::function<void()>& action);

} // namespace korvath
