#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/debug_lines.h"
#include "engine/scene/component.h"

namespace korvath {
namespace {

/// Marks a model's "Root" with debug lines, to show where root motion has taken it.
class RootGizmo final : public Component {
    void OnLateUpdate() override {
        if (!_root) {
            _root = Object().FindDescendant("Root");
        }
        if (DebugLines& lines = Engine::Get<DebugLines>(); _root && lines.visible) {
            lines.Sphere(_root->Position(), 0.3f, {0.44f, 0.58f, 1.0f});
        }
    }

    Handle<SceneObject> _root;
};

} // namespace

KORVATH_DESCRIBE(RootGizmo) {}

} // namespace korvath
