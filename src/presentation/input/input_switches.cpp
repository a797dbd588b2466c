/*
 * Holds two switches: one flips the canvas system's flag for accepting presses, the other listens
 * on the signal bus and toggles a list of objects.
 */
#include "presentation/input/input_switches.h"

#include "engine/canvas/canvas_system.h"
#include "engine/core/engine.h"
#include "engine/injection/signal_bus.h"
#include "engine/reflection/describe.h"
#include "presentation/input/input_signals.h"

namespace korvath {

KORVATH_DESCRIBE(InputLocker) {}

KORVATH_DESCRIBE(SceneObjectDisabler) {
    type.Field("HandleAction", &Self::HandleAction)
        .Field("Objects", &Self::Objects)
        .Field("state", &Self::state)
        .Inject(&Self::Construct);
}

void InputLocker::Lock() {
    Engine::Get<CanvasSystem>().acceptsPresses = false;
}

// The flag is shared and nothing is counted: a single Unlock ends the effect of any number of Lock
// calls.
void InputLocker::Unlock() {
    Engine::Get<CanvasSystem>().acceptsPresses = true;
}

void SceneObjectDisabler::Construct(SignalBus& signals) {
    signals.Subscribe<ButtonInputSignal>(this, &SceneObjectDisabler::InputEvent);
}

void SceneObjectDisabler::InputEvent(const ButtonInputSignal& signal) {
    // Only PRESS counts, so the HOLD and RELEASE of the same push do not toggle the objects back.
    if (signal.ActionName != HandleAction || signal.State != ButtonState::PRESS) {
        return;
    }
    for (const Handle<SceneObject>& object : Objects) {
        if (object) {
            object->SetActive(state);
        }
    }
    // Flipped after the loop, so that one press gives all the objects the same value.
    state = !state;
}

} // namespace korvath
