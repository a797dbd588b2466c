#pragma once

#include "engine/routines/routine.h"
#include "utility/state_machine/need_initialize.h"

#include <string>

namespace korvath {

class GameStateMachine;
class UIHintService;

/// Tells the player when the preferences file was found damaged, or cannot be written. A notice
/// waits for a level to be under way, so that no loading screen hides it.
class StorageNotices final : public Tracked, public INeedInitialize {
public:
    StorageNotices(GameStateMachine& stateMachine, UIHintService& hints)
        : _stateMachine(stateMachine), _hints(hints) {}

    void Initialize() override;

private:
    Routine Tell(std::string phraseKey);

    GameStateMachine& _stateMachine;
    UIHintService& _hints;
};

} // namespace korvath
