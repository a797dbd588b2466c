/*
 * Boots the game's services, loads the city and lets a test drive a level by hand. Build runs the
 * factory's routine to its end and prepares the brain, the camera and the completion counter; Play
 * then starts the level and sets the enemies on the hero. Whatever uses the hero or the level's
 * site needs a built level first.
 */
#include "support/game/level_test.h"

#include "engine/content/content_library.h"
#include "engine/content/scene_manager.h"
#include "game_flow/installers/global_installer.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/spawning/spawn_point.h"
#include "metagame/services/game_service.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/presentation_installer.h"
#include "support/game/no_remote_configuration.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/damage_object.h"

namespace korvath {

LevelTest::LevelTest() {
    Boot();
}

void LevelTest::Boot() {
    Container& root = Container::Root();
    ContentLibrary::Current().Load<GlobalInstaller>("global_installer").InstallBindings(root);
    NoRemoteConfiguration::Bind(root);
    ContentLibrary::Current()
        .Load<CameraManagerInstaller>("camera_manager_installer")
        .InstallBindings(root);
    root.Start();
    // A save that already holds a game is kept, so a second Boot over the same data carries on
    // with it.
    if (!Resolve<IGameService>().IsGameCreated()) {
        Resolve<IGameService>().CreateGame(
            {.Nickname = "Tester", .DeviceId = "test", .ClientVersion = "1"});
    }
    SceneManager::Current().Load("city");
}

std::vector<Handle<EnemyController>> LevelTest::Enemies() {
    auto enemies = Resolve<IActiveEnemyProvider>().ActiveEnemy().Items();
    // Works on a copy of the provider's list, so beaten enemies are left out here without being
    // removed from play.
    std::erase_if(enemies,
                  [](Handle<EnemyController> enemy) { return enemy->Unit().IsDyingOrDead(); });
    return enemies;
}

Vec3 LevelTest::Site() {
    const Level& level = Resolve<ICurrentLevelService>().Current();
    return Resolve<ISpawnPointsProvider>().Get(level.Mission->MissionPoint)->Position();
}

// The text is pasted in unchecked, so it must be a complete JSON array. It takes the id of the
// campaign's levels, which is why it has to come before they are loaded.
void LevelTest::UseWaves(const std::string& waves) {
    ContentLibrary::Current().AddText("campaign_levels",
                                      R"({"$type": "LevelsDatabase", "missionSet": {"Levels": [
        {"Scene": "city", "Missions": [{"LoopType": "Any", "MissionPoints": ["MissionA"], "Schemes": [{
            "PlayerSpawnPoint": "PlayerA", "SpawnScheme": "formation_ring",
            "Phases": [{"$type": "WavesPhaseConfig", "waves": )" +
                                          waves + "}]}]}]}]}}");
}

void LevelTest::Build() {
    const RoutineHandle building = StartUnhosted(Factory().SetPlayer(CharacterId("Vornik"), true));
    // A failed assertion leaves only this method, so StartFight would still go on to its next
    // step.
    ASSERT_TRUE(RunUntil([&] { return !building.IsRunning(); }));
    Resolve<IBotsBrainProvider>().Reset();
    Brain().SetConfiguration(Factory().BrainConfig());
    Resolve<ICameraManager>().SetTarget(Factory().Player());
    // Build does not reset the counter, so it adds up over the levels of a test.
    _completion = Factory().Level()->OnComplete().Subscribe([this] { ++completions; });
}

void LevelTest::Play() {
    Factory().StartLevel();
    // The hero is declared a target before the brain is switched on, so it has someone to fight
    // from the start.
    Brain().DeclareTargets({Factory().Player()});
    Brain().SetPlay(true);
}

void LevelTest::StartFight() {
    Build();
    PlaceHero(Site());
    Play();
}

void LevelTest::PlaceHero(Vec3 position) {
    Hero().Transform().SetPosition(position);
}

void LevelTest::Hit(IUnit& enemy, float damage) {
    DamageObject blow;
    blow.data.damage = damage;
    blow.TemporaryData.Inflictor = Hero();
    blow.TemporaryData.Priority = 9;
    // Given straight to the enemy's manager, without passing through the hero's own sending of
    // damage.
    enemy.CombatManager().TakeHit(blow);
}

} // namespace korvath
