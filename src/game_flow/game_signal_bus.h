#pragma once

#include "cheats/contracts/cheat_contracts.h"
#include "engine/injection/signal_bus_view.h"
#include "levels/contracts/game_loop_signals.h"
#include "metagame/contracts/metagame_signals.h"

namespace korvath {

/// Listening to the game's signals. A listener takes the signal, or no arguments.
class ISignalObservable : public SignalBusView {};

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
