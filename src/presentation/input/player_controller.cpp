#include "engine/injection/signal_bus.h"
#include "engine/reflection/describe.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/input/input_signals.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "utility/math/camera_utility.h"

namespace korvath {
namespace {

/// Connects the game's input to the hero: buttons go to its skills, and the stick moves it relative
/// to the camera.
class PlayerController final : public UnitComponent {
public:
    void Construct(SignalBus& signals, ICameraManager& cameraManager) {
        _signals = signals;
        _cameraManager = cameraManager;
    }

    /// The hero keeps facing where the camera does, instead of turning to where it goes.
    bool allowMoveBackward = false;

private:
    void OnEnable() override {
        _input += _signals->Subscribe<ButtonInputSignal>(
            [this](const ButtonInputSignal& signal) { OnButton(signal); });
        _input += _signals->Subscribe<DirectionInputSignal>(
            [this](const DirectionInputSignal& signal) { OnStick(signal.Direction); });
    }

    void OnDisable() override { _input.Clear(); }

    void OnButton(const ButtonInputSignal& signal) {
        if (Unit().IsActive() && Unit().CombatManager().IsBuilt()) {
            Unit().CombatManager().SkillTaskManager().HandleEvent(signal.ActionName, signal.State);
        }
    }

    void OnStick(Vec2 stick) {
        IUnit& hero = Unit();
        hero.Events().Fire(StickInputSignal{stick});
        // A stick let go reads zero at once, even while it moves nothing: what reads it later must
        // not find the last push.
        if (IsZero(stick)) {
            hero.State().StickDirection = Vec2(0.0f);
            hero.Attributes().TryRemove(attr::ControlledByJoystick);
        }
        const Handle<IThirdPersonCamera> camera = _cameraManager->PlayerCamera();
        if (!hero.IsActive() || hero.State().DisableInput || !camera) {
            return;
        }
        if (!IsZero(stick)) {
            hero.Attributes().TryApply(attr::ControlledByJoystick);
        }
        const Vec2 look = camera->Forward();
        const Vec2 move = CameraUtility::ConvertToCameraDirection(stick, look);
        const bool run = hero.Movement().Settings().Stats().runByDefault;
        hero.State().StickDirection = move;
        if (allowMoveBackward) {
            hero.Movement().MoveAndLook(move, look, run);
        } else {
            hero.Movement().Move(move, run);
        }
    }

    Handle<SignalBus> _signals;
    Handle<ICameraManager> _cameraManager;
    Subscriptions _input;
};

} // namespace

KORVATH_DESCRIBE(PlayerController) {
    type.Field("allowMoveBackward", &Self::allowMoveBackward).Inject(&Self::Construct);
}

} // namespace korvath
