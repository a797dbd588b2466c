#include "engine/canvas/pointer_handlers.h"
#include "engine/reflection/describe.h"
#include "engine/scene/component.h"
#include "levels/combo_meter_info_provider.h"

namespace korvath {
namespace {

/// For trying the combo meter without a fight: a click on its object counts as a hit.
class ComboMeterTestProvider final : public Component,
                                     public ComboMeterInfoProvider,
                                     public IPressHandler {
public:
    void OnPointerClick(const UiPointer& /*pointer*/) override { OnEnemyHit(); }
};

} // namespace

KORVATH_DESCRIBE(ComboMeterTestProvider) {}

} // namespace korvath
