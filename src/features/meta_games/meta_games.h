#pragma once

#include "engine/core/handle.h"
#include "metagame/core/meta_game_type.h"

#include <functional>

namespace korvath {

class Container;

/// The reward mini game that may follow a won level: the cases, or the roulette and then the
/// skills.
class IMetaGames : public virtual Tracked {
public:
    /// Calls `complete`, which may be empty, exactly once: when the mini game's last window is
    /// hidden, or at once when there is none for that type.
    virtual void TryShow(int level, MetaGameType meta, std::function<void()> complete) = 0;
    /// Called as the screens after a won level open. The mini games fly the level's cash into the
    /// counter; where none follows, the counter shows what the player has at once.
    virtual void SettleCashCounter(int level, MetaGameType meta) = 0;
};

/// Showing a mini game needs an IWindowProvider and an IUINavigator in that scope.
void BindMetaGames(Container& container);

} // namespace korvath
