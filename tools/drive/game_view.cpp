#include "game_view.h"

#include "engine/canvas/canvas_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game_flow/game_state_machine.h"
#include "game_flow/states/game_loop_state.h"
#include "levels/enemies/active_enemy_provider.h"
#include "levels/enemies/enemy_controller.h"
#include "levels/game_factory.h"
#include "levels/spawning/spawn_point.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/game_state_storage.h"
#include "units/contracts/combat_manager.h"

namespace korvath {

std::string game_view::StateName() {
    const IExitableState* state = Resolve<GameStateMachine>().ActiveState().Get();
    return state != nullptr ? ReadableName(typeid(*state)) : "None";
}

bool game_view::IsFighting() {
    if (!Resolve<GameStateMachine>().IsIn<GameLoopState>()) {
        return false;
    }
    // This is asked every frame, and searching every canvas for the button cost more than the
    // rest of the driver's frame. There is one "Pause" in the game, so the one found last stands
    // until it is gone or hidden; only the hit test, which sees any window in the way, runs anew.
    static Handle<SceneObject> pause;
    if (!pause || !pause->IsActiveInHierarchy() || pause->IsBeingDestroyed()) {
        pause = Engine::Get<CanvasSystem>().FindWidget("Pause");
    }
    return pause && Engine::Get<CanvasSystem>().TapPoint(*pause);
}

std::optional<Vec2> game_view::TapPointOf(std::string_view widget) {
    const CanvasSystem& canvases = Engine::Get<CanvasSystem>();
    const Handle<SceneObject> object = canvases.FindWidget(widget);
    return object ? canvases.TapPoint(*object) : std::nullopt;
}

bool game_view::IsShown(std::string_view widget) {
    const Handle<SceneObject> object = Engine::Get<CanvasSystem>().FindWidget(widget);
    return object && object->IsActiveInHierarchy();
}

Handle<IUnit> game_view::Hero() {
    return Resolve<IGameFactory>().Player();
}

UnitList game_view::LivingEnemies() {
    // The bot and the record both ask in every frame, so the list is made in one go from the
    // enemies in play, rather than from a copy of them all.
    const ReactiveCollection<Handle<EnemyController>>& active =
        Resolve<IActiveEnemyProvider>().ActiveEnemy();
    UnitList enemies;
    enemies.reserve(static_cast<std::size_t>(active.Count()));
    for (const Handle<EnemyController>& enemy : active) {
        Handle<IUnit> unit = enemy->FindUnit();
        if (unit && !unit->IsDyingOrDead()) {
            enemies.push_back(std::move(unit));
        }
    }
    return enemies;
}

Vec3 game_view::MissionPosition() {
    const Mission& mission = *Resolve<ICurrentLevelService>().Current().Mission;
    return Resolve<ISpawnPointsProvider>().Get(mission.MissionPoint)->Position();
}

int game_view::LevelNumber() {
    IGameStateStorage& storage = Resolve<IGameStateStorage>();
    return storage.IsStateExists() ? storage.Get().CampaignProgress.CurrentLevel : 0;
}

int game_view::CashAmount() {
    IGameStateStorage& storage = Resolve<IGameStateStorage>();
    return storage.IsStateExists() ? storage.Get().Inventory.Cash.Amount() : 0;
}

} // namespace korvath
