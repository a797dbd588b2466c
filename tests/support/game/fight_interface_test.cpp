/*
 * Lays the game's windows and their mediators over the arena, in a container of their own whose
 * parent is the root. The fixture serves as the level service and the mission restarter, so calls
 * from the windows come back to the test. The constructor creates the game, installs and starts
 * the services, initializes the mediators and only then spawns the hero.
 */
#include "support/game/fight_interface_test.h"

#include "engine/content/object_template.h"
#include "engine/core/installation.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game_flow/installers/services_installer.h"
#include "levels/spawning/spawn_point.h"
#include "metagame/services/game_service.h"
#include "services/remote/remote_data_service.h"
#include "ui/mediators/view_mediator_installer.h"
#include "ui/ui_installer.h"
#include "ui/views/battle/battle_screen.h"
#include "ui/views/system/fade_popup.h"
#include "utility/state_machine/need_initialize.h"

namespace korvath {

FightInterfaceTest::FightInterfaceTest() {
    // Otherwise the arena's input hook would send its own stick each frame and compete with the
    // on-screen one.
    sendsStick = false;
    Resolve<IGameService>().CreateGame({.ClientVersion = std::string(installation::Version())});

    scope.BindInstance<ICurrentLevelService>(*this);
    scope.BindInstance<IMissionRestarter>(*this);
    InstallServices(scope);
    scope.BindInterfaces<MockRemoteDataService>();
    Instantiate("user_interface")->Get<UIInstaller>()->InstallBindings(scope);
    InstallViewMediators(scope);
    scope.Start();
    for (INeedInitialize* mediator : scope.ResolveAll<INeedInitialize>()) {
        mediator->Initialize();
    }

    const Handle<SpawnPoint> plaza = SceneObject::Create("Plaza")->Add<SpawnPoint>();
    // The mission and the spawn point share one key, so a lookup of the mission's point finds this
    // plaza.
    plaza->Key = _mission.MissionPoint = SpawnPointId("Plaza");
    plaza->Object().SetPosition({60.0f, 0.0f, 0.0f});
    scope.Resolve<ISpawnPointsStorage>().Add(plaza);
    SpawnHero();
}

void FightInterfaceTest::PutTheFightOffTheScreen(float degrees) {
    SceneObject& plaza = World::Current().FindFirst<SpawnPoint>()->Object();
    const SceneObject& lens = Camera::Main()->Object();
    const float radians = degrees * DegreesToRadians;
    // With 200 m sideways for 5 m ahead, the plaza lies nearly 89 degrees off the lens's axis, yet
    // still in front of it.
    plaza.SetPosition(lens.Position() + lens.Forward() * 5.0f +
                      (lens.Right() * std::cos(radians) + lens.Up() * std::sin(radians)) * 200.0f);
    Step();
}

void FightInterfaceTest::ShowBattle() {
    IUINavigator& navigator = scope.Resolve<IUINavigator>();
    navigator.Show<FadePopupViewModel>();
    navigator.Show<BattleScreenViewModel>();
    Step();
}

void FightInterfaceTest::ReplaceHero() {
    hero->Transform().Destroy();
    Step();
    SpawnHero();
}

void FightInterfaceTest::PressKey(Key key) {
    // Both events are sent before a frame runs, so the key is not held across the steps.
    Engine::Get<Input>().SendKey(key, true);
    Engine::Get<Input>().SendKey(key, false);
    Step(2);
}

} // namespace korvath
