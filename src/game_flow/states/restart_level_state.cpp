/*
 * Plays the current level again without loading its scene. Run shows the fade, HideScreens takes
 * the battle popups away under it, and Restart rebuilds the level, perches the hero, starts the
 * fight and enters GameLoopState. Leaving the state lifts the fade, so whatever must stay unseen
 * has to happen before that last transition.
 */
#include "game_flow/states/restart_level_state.h"

#include "engine/camera/camera_brain.h"
#include "engine/render/camera.h"
#include "game_flow/states/game_loop_state.h"
#include "game_flow/steps/level_starter.h"
#include "levels/game_factory.h"
#include "levels/spawning/spawn_point.h"
#include "movement/web_points/web_handles.h"
#include "presentation/cameras/camera_manager.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/battle/health_bar_set_popup.h"
#include "ui/views/battle/indicators_popup.h"
#include "ui/views/system/fade_popup.h"
#include "units/unit.h"

namespace korvath {

// Finds both candidates in one pass. With the fight at the origin and fixed handles at (10, 5, 0),
// (20, 12, 0) and (40, 50, 0), the first is the closest, the second is the highest within 30, and
// the third is too far to count, so the result is (20, 12, 0). Were the third the only one, it
// would be returned as the closest.
Vec3 RestartLevelState::ChoosePerch(const IWebHandlesProvider& handles, Vec3 fight) {
    std::optional<Vec3> closest;
    std::optional<Vec3> highest;
    for (const Handle<IWebHandle>& handle : handles.All()) {
        // Handles that are not fixed are passed over, even when no other is left.
        if (!handle->IsFixed()) {
            continue;
        }
        const Vec3 position = handle->Position();
        const float distance = Distance(fight, position);
        if (!closest || distance < Distance(fight, *closest)) {
            closest = position;
        }
        // A handle at exactly the radius still counts. The strict comparison of heights keeps the
        // first of two equally high ones.
        if (distance <= SpawnHeightRadius && (!highest || position.y > highest->y)) {
            highest = position;
        }
    }
    return highest.value_or(closest.value_or(Vec3(0.0f)));
}

void RestartLevelState::Run() {
    _windows.GetPopup<FadePopupViewModel>()->Show.Execute(Then(&RestartLevelState::HideScreens));
}

void RestartLevelState::Exit() {
    _windows.GetPopup<FadePopupViewModel>()->Hide.Execute();
}

void RestartLevelState::HideScreens() {
    _windows.GetPopup<HealthBarSetPopupViewModel>()->Hide.Execute();
    _windows.GetPopup<IndicatorsPopupViewModel>()->Hide.Execute();
    _startNextRoutine.Start(Restart());
}

Routine RestartLevelState::Restart() {
    Factory().CurrentLevelService().Reset();
    // The old level is cleared before the new one is prepared, and the brain is configured after
    // that, since its configuration belongs to the prepared level.
    co_await Factory().Level()->Clear();
    co_await Factory().PrepareLevel();
    co_await _starter.RebuildLevelAndPlayer();
    _starter.ConfigureBrain();
    co_await MovePlayerToSpawnPoint();
    // The game camera would ease over from the perch's still view, past walls that hide the hero;
    // under the cover there is nothing to ease for, so it cuts to him. The cameras take up the
    // switch in the frame after it.
    co_await NextFrame();
    if (const Handle<Camera> camera = Camera::Main()) {
        if (const Handle<CameraBrain> brain = camera->Object().Get<CameraBrain>()) {
            brain->Cut();
        }
    }
    // The fight waits until the hero has landed and the camera has cut to him, so that enemies do
    // not set on him while he is still being placed.
    _starter.StartFight();
    _windows.GetPopup<HealthBarSetPopupViewModel>()->TryShow.Execute();
    _windows.GetPopup<IndicatorsPopupViewModel>()->TryShow.Execute();
    GoTo<GameLoopState>();
}

Routine RestartLevelState::MovePlayerToSpawnPoint() {
    constexpr float LandingSeconds = 1.0f;

    const Vec3 fight =
        _spawnPoints.Get(Factory().CurrentLevelService().Current().Mission->MissionPoint)
            ->Position();
    const Vec3 perch = ChoosePerch(_webHandles, fight);
    SceneObject& body = Factory().Player()->Transform();
    // He must be turned before LandPlayer is called, which takes the game camera's heading from
    // his. From a perch at (20, 12, 0) to a fight at the origin the heading is (-20, 0, 0): level,
    // not tilted down.
    body.SetForward(Horizontal(fight - perch));
    body.SetPosition(perch);
    // A still view for the landing; LandPlayer switches to the game camera when he stands.
    _cameras.SetCamera(CameraType::Static);
    co_await _starter.LandPlayer(LandingSeconds);
}

} // namespace korvath
