/*
 * Turns a share of lost health into a damage stage by configured thresholds, and a stage into a
 * mask on the model's material.
 */
#include "units/health/unit_damage_renderer.h"

#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "metagame/configuration/configuration_exception.h"

#include <fmt/format.h>

namespace korvath {

void UnitDamageRenderer::SetDamageStage(UnitDamageStage damageStage) {
    // Without a renderer no stage is recorded. The stored stage starts empty, so the first call
    // gets through even for Stage0.
    if (!_renderer || std::exchange(_currentDamageStage, damageStage) == damageStage) {
        return;
    }
    Vec4 mask;
    if (damageStage != UnitDamageStage::Stage0) {
        // Stage1 to Stage4 map to components 0 to 3, so Stage3 sets mask[2].
        mask[static_cast<int>(damageStage) - 1] = 1.0f;
    }
    _renderer->OwnMaterial().SetVector("_MaskVariant", mask);
}

UnitDamageStage UnitDamageRendererSetConfig::GetDamageStage(float damagePercent) const {
    // Searched from the back, so items must be in ascending order: with 0, 0.3 and 0.6, a loss of
    // 0.5 gives the 0.3 entry.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->damagePercent <= damagePercent) {
            return item->damageStage;
        }
    }
    throw ConfigurationException(fmt::format("Can't find {0} for damage percent {1}",
                                             "UnitDamageRendererConfig", damagePercent));
}

KORVATH_ENUM(UnitDamageStage, Stage0, Stage1, Stage2, Stage3, Stage4);

KORVATH_DESCRIBE(UnitDamageRenderer) {
    type.Field("renderer", &Self::_renderer);
}

KORVATH_DESCRIBE(UnitDamageRendererConfig) {
    type.Field("damagePercent", &Self::damagePercent).Field("damageStage", &Self::damageStage);
}

KORVATH_DESCRIBE(UnitDamageRendererSetConfig) {
    type.Field("items", &Self::items);
}

} // namespace korvath
