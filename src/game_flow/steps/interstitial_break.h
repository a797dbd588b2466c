#pragma once

#include "metagame/core/ids.h"

#include <functional>

namespace korvath {

class IAdsService;
class IGameSettingsConfiguration;
struct ServicesSettings;

/// An advertisement between two steps of the game.
class InterstitialBreak {
public:
    InterstitialBreak(IAdsService& ads, IGameSettingsConfiguration& settings,
                      const ServicesSettings& services)
        : _ads(ads), _settings(settings), _services(services) {}

    /// The campaign is far enough on, and the player has not bought the breaks off.
    bool IsAllowedAt(int level) const;
    /// Whether the break of a won level comes before its reward, rather than after its windows.
    bool ComesBeforeCompletion() const;
    /// Calls `then` however it goes: at once when there is nothing to show.
    void Show(const InterstitialPlacementName& placement, std::function<void()> then) const;
    /// The pending advertisement, if there is one, calls nothing.
    void Forget() const;

private:
    IAdsService& _ads;
    IGameSettingsConfiguration& _settings;
    const ServicesSettings& _services;
};

} // namespace korvath
