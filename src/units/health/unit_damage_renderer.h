#pragma once

#include "engine/reflection/reflected.h"
#include "units/unit.h"

#include <optional>
#include <vector>

namespace korvath {

class Renderer;

enum class UnitDamageStage { Stage0, Stage1, Stage2, Stage3, Stage4 };

class IUnitDamageRenderer : public virtual Tracked {
public:
    virtual void SetDamageStage(UnitDamageStage damageStage) = 0;
};

/// Shows wear on the hero's model as it loses health.
class UnitDamageRenderer final : public UnitComponent, public IUnitDamageRenderer {
public:
    void SetDamageStage(UnitDamageStage damageStage) override;

private:
    KORVATH_REFLECTED;

    Handle<Renderer> _renderer;
    std::optional<UnitDamageStage> _currentDamageStage;
};

class IUnitDamageRendererConfiguration {
public:
    virtual ~IUnitDamageRendererConfiguration() = default;
    /// The last stage that begins at or below this share of health lost. Throws when none does.
    virtual UnitDamageStage GetDamageStage(float damagePercent) const = 0;
};

struct UnitDamageRendererConfig {
    float damagePercent = 0.0f; ///< The share of health lost, 0 to 1.
    UnitDamageStage damageStage = UnitDamageStage::Stage0;
};

struct UnitDamageRendererSetConfig final : IUnitDamageRendererConfiguration {
    std::vector<UnitDamageRendererConfig> items;

    UnitDamageStage GetDamageStage(float damagePercent) const override;
};

} // namespace korvath
