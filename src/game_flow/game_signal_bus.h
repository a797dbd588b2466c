#pragma once

#include "cheats/contracts/cheat_contracts.h"
#include "engine/injection/signal_bus.h"
#include "levels/contracts/game_loop_signals.h"
#include "metagame/contracts/metagame_signals.h"

namespace korvath {

/// Listening to the game's signals. A listener takes the signal, or no arguments.
class ISignalObservable {
public:
    virtual ~ISignalObservable() = default;

    /// Listens until Unsubscribe, or until `owner` is destroyed.
    template <class Signal, class Owner, class Method>
    void Subscribe(Owner* owner, Method method) {
        Bus().Subscribe<Signal>(owner, method);
    }

    /// Does nothing when that method is not subscribed.
    template <class Signal, class Owner, class Method>
    void Unsubscribe(Owner* owner, Method method) {
        Bus().Unsubscribe<Signal>(owner, method);
    }

private:
    virtual SignalBus& Bus() = 0;
};

class IGameLoopSignalObserver {
public:
    virtual ~IGameLoopSignalObserver() = default;
    virtual void Fire(const GameLoopSetStateSignal& signal) = 0;
};

/// The scope's signal bus behind small interfaces, for code that knows nothing of the container.
class GameSignalBus final : public ISignalObservable,
                            public ICharacterSignalObserver,
                            public ISkillSignalObserver,
                            public ICheatSignalObserver,
                            public IGameLoopSignalObserver {
public:
    explicit GameSignalBus(SignalBus& signalBus) : _signalBus(signalBus) {}

    void Fire(const CharacterUpgradedSignal& signal) override { _signalBus.Fire(signal); }
    void Fire(const SkillObtainedSignal& signal) override { _signalBus.Fire(signal); }
    void Fire(const SetCampaignLevelCheatSignal& signal) override { _signalBus.Fire(signal); }
    void Fire(const CompleteCampaignLevelCheatSignal& signal) override { _signalBus.Fire(signal); }
    void Fire(const GameLoopSetStateSignal& signal) override { _signalBus.Fire(signal); }

private:
    SignalBus& Bus() override { return _signalBus; }

    SignalBus& _signalBus;
};

} // namespace korvath
