/*
 * Keeps a press time and a hold flag for each action name between signals, and listens to the
 * signal bus from Initialize until Dispose.
 */
#pragma once

#include "engine/core/subscription.h"
#include "engine/injection/lifecycle.h"

#include <map>
#include <string>

namespace korvath {

class IGameFeaturesConfiguration;
class SignalBus;
struct ButtonInputSignal;

/// Reports how long each battle button was held, when the configuration asks for that.
class UiInputAnalyticService final : public IInitializable, public IDisposable {
public:
    UiInputAnalyticService(SignalBus& signalBus, IGameFeaturesConfiguration& gameFeatures)
        : _signalBus(signalBus), _gameFeatures(gameFeatures) {}

    void Initialize() override;
    void Dispose() override { _subscription.Reset(); }

private:
    struct InputActionState {
        int pressMs = 0;
        bool isHold = false;
    };

    void HandleInputEvent(const ButtonInputSignal& signal);

    SignalBus& _signalBus;
    IGameFeaturesConfiguration& _gameFeatures;
    std::map<std::string, InputActionState> _states;
    // Its handler captures this. Being declared last, it is destroyed first, before the states
    // that the handler writes to.
    Subscription _subscription;
};

} // namespace korvath
