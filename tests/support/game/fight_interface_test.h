#pragma once

#include "engine/platform/key.h"
#include "levels/generation/level.h"
#include "services/view_tracking/view_navigation_tracking.h"
#include "support/engine/fingers.h"
#include "support/game/arena_test.h"
#include "support/game/window_test.h"
#include "ui/contracts/game_flow_contracts.h"
#include "ui/navigation/ui_navigator.h"

namespace korvath {

/// The shipped windows with their mediators, over the arena, with a hero in it. It stands in for
/// the game flow.
class FightInterfaceTest : public ArenaTest, public ICurrentLevelService, public IMissionRestarter {
public:
    FightInterfaceTest();

    /// Goes from the fade to the battle screen, as a level's start does.
    void ShowBattle();
    /// Destroys the hero and makes another, as a retry does.
    void ReplaceHero();
    void PressKey(Key key);
    /// Moves the plaza far off to one side of the lens, `degrees` round the middle of the screen
    /// from its right (90 is up), and steps a frame, so that its marker stands at that edge.
    void PutTheFightOffTheScreen(float degrees);
    static Handle<SceneObject> Widget(std::string_view name) { return WindowTest::Widget(name); }
    static std::string TextOf(std::string_view name) { return WindowTest::TextOf(name); }

    template <class Model>
    Model& ModelOf() {
        return *scope.Resolve<IWindowModelsFactory>().Build<Model>();
    }

    const Level& Current() override { return _level; }
    int LevelNumber() const override { return 1; }
    void CompleteLevel() override {}
    void Reset() override {}
    void RestartMission() override { ++restarts; }

    Container scope{&Container::Root()};
    int restarts = 0;
    Fingers fingers{*this};

private:
    Mission _mission;
    Level _level{.Mission = &_mission};
};

} // namespace korvath
