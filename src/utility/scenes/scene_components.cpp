/*
 * Drives small scene components each frame and gives reflection the names of their fields and
 * methods. The tumbling component picks its rates in OnEnable and applies them in OnUpdate; the
 * others pass their work to engine services.
 */
#include "utility/scenes/scene_components.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/platform/links.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/debug_lines.h"

namespace korvath {

KORVATH_DESCRIBE(DontDestroyComponent) {}
KORVATH_DESCRIBE(BoxColliderStageDrawer) {}

KORVATH_DESCRIBE(RandomRotationUtility) {
    type.Field("speed", &Self::speed);
}

KORVATH_DESCRIBE(Link) {
    type.Field("url", &Self::url).Method("OpenUrl", &Self::OpenUrl);
}

void RandomRotationUtility::OnEnable() {
    Random& random = Random::Shared();
    _randomRotation = {random.Value(), random.Value(), random.Value()};
}

void RandomRotationUtility::OnUpdate() {
    // Scaling by the frame time makes the turn independent of the frame rate: a component of 0.5
    // at speed 90 gives 45 degrees a second.
    Object().Rotate(_randomRotation * speed * Time::Delta());
}

void Link::OpenUrl() const {
    Engine::Get<Links>().Open(url);
}

void BoxColliderStageDrawer::OnUpdate() {
    constexpr Color Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f};
    DebugLines& lines = Engine::Get<DebugLines>();
    // The collider is looked up only while lines are visible, and an object without one draws
    // nothing.
    if (const auto box = lines.visible ? Object().Get<BoxCollider>() : nullptr) {
        lines.Box(Object().Position() + box->Center(), box->Size(), Quat(), Yellow);
    }
}

} // namespace korvath
