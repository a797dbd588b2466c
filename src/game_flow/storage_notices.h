#pragma once

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "utility/state_machine/need_initialize.h"

#include <string>

namespace korvath {

class GameStateMachine;
class UIHintService;

/// Tells the player when the preferences file was found damaged, cannot be written, is used by
/// another copy of the game, or was saved by another copy so that this one must be started again.
/// A notice
/// waits for a level to be under way, so that no loading screen hides it, and is shown on a board
/// of its own that is drawn over every window and holds it still for long enough to be read.
class StorageNotices final : public Tracked, public INeedInitialize {
public:
    /// Where notices stand: below the top bar and the tutorial's prompts, above the hero.
    static constexpr float ScreenHeight = 0.6f;

    explicit StorageNotices(GameStateMachine& stateMachine) : _stateMachine(stateMachine) {}

    void Initialize() override;

private:
    Routine Tell(std::string phraseKey);

    GameStateMachine& _stateMachine;
    Handle<UIHintService> _board;
};

} // namespace korvath
