#pragma once

#include "metagame/configuration/content_pack_configuration.h"
#include "metagame/state/game_state.h"

namespace korvath {

// Both follow the campaign level at the moment they are asked.

/// The chest that hero tokens buy.
class GoldenChest {
public:
    GoldenChest(const CampaignProgressState& state, const IGoldenChestConfiguration& configuration)
        : _state(&state), _configuration(&configuration) {}

    const HeroToken& OpenPrice() const {
        return _configuration->GetOpenPrice(_state->CurrentLevel);
    }
    ChestSet Reward() const { return {_configuration->GetChest(_state->CurrentLevel), 1}; }

private:
    const CampaignProgressState* _state;
    const IGoldenChestConfiguration* _configuration;
};

/// The chest that greets a new player.
class WelcomeChest {
public:
    WelcomeChest(GameState& state, const IChestConfiguration& configuration)
        : _state(&state), _configuration(&configuration) {}

    bool IsShown() const { return _state->IsWelcomeChestShown; }
    void SetIsShown(bool isShown) const { _state->IsWelcomeChestShown = isShown; }
    ChestSet Reward() const {
        return {_configuration->GetWelcome(_state->CampaignProgress.CurrentLevel), 1};
    }

private:
    GameState* _state;
    const IChestConfiguration* _configuration;
};

} // namespace korvath
