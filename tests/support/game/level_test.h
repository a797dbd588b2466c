#pragma once

#include "engine/injection/container.h"
#include "levels/enemies/brain/bots_brain.h"
#include "levels/enemies/enemy_controller.h"
#include "levels/game_factory.h"
#include "support/engine/engine_test.h"

namespace korvath {

/// The real game with a new save and the city loaded, and no windows or game flow: the test builds
/// and starts its levels. The hero stands still unless the test moves him.
class LevelTest : public EngineTest {
public:
    LevelTest();

    template <class Service>
    static Service& Resolve() {
        return Container::Root().Resolve<Service>();
    }
    static IGameFactory& Factory() { return Resolve<IGameFactory>(); }
    static IBotsBrain& Brain() { return Resolve<IBotsBrainProvider>().Current(); }
    static IUnit& Hero() { return *Factory().Player(); }
    /// Those in play that are not beaten.
    static std::vector<Handle<EnemyController>> Enemies();
    /// The middle of the level's plaza.
    static Vec3 Site();

    /// Before the first Build: makes every level these waves, given as a JSON array, at "MissionA".
    static void UseWaves(const std::string& waves);
    /// Clears what there is, prepares the current level and puts a new hero on his perch.
    void Build();
    void Play();
    /// Builds and plays, with the hero in the middle of the plaza.
    void StartFight();
    static void PlaceHero(Vec3 position);
    /// A blow from the hero.
    static void Hit(IUnit& enemy, float damage);

    /// Starts the game's services in the present engine.
    void Boot();

    int completions = 0;

private:
    Subscription _completion;
};

} // namespace korvath
