#pragma once

#include "engine/core/handle.h"

#include <string>

namespace korvath {

class SceneObject;
struct Mission;

enum class BattleLoopState { Started };

/// Fired by the game flow once a level is playing.
struct GameLoopSetStateSignal {
    BattleLoopState State = BattleLoopState::Started;
};

struct MissionStartedSignal {
    const korvath::Mission* Mission = nullptr;
};

/// An enemy has noticed the hero.
struct ShowEnemyAlertSignal {
    std::string Name;           ///< Of the enemy's object.
    Handle<SceneObject> Target; ///< Its head.
};

} // namespace korvath
