#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "units/factory/unit_settings.h"
#include "units/unit.h"

namespace korvath {
namespace {

/// For a unit that also has a rigid body: keeps it upright, and pins it while the unit settings'
/// blocking conditions hold.
class UnitRigidbodyStateController final : public UnitComponent {
    void OnStart() override {
        Unit().Attributes().OnAttributesChanged().Add(this,
                                                      &UnitRigidbodyStateController::Constrain);
        Constrain();
    }

    void Constrain() {
        const auto holds = [this](const AttributeConditionRef& block) {
            return block && block.IsPassed(Unit().Attributes().Attributes());
        };
        if (const Handle<Rigidbody> body = Object().Get<Rigidbody>()) {
            const bool freezeAll = holds(Unit().Settings().BlockRigidbody());
            body->constraints = {.freezePositionX = freezeAll,
                                 .freezePositionZ =
                                     freezeAll || holds(Unit().Settings().BlockZAxisRigidbody()),
                                 .freezeRotationX = true,
                                 .freezeRotationZ = true};
        }
    }
};

} // namespace

KORVATH_DESCRIBE(UnitRigidbodyStateController) {}

} // namespace korvath
