#pragma once

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"
#include "units/contracts/feedback_settings.h"
#include "units/contracts/skill_models.h"

namespace korvath {

class IUnit;
class IUnitFactory;

/// The box collider on its object is water, which no hero can swim in: one whose feet sink into it
/// makes a splash and leaps out.
class WaterArea final : public Component {
public:
    /// Without a factory, as in the art viewer, there is never a hero.
    void Construct(IUnitFactory* unitFactory);

    AssetRef<ActiveSkillModel> leaveSkill; ///< The hero need not own it.
    std::string splashEffect;
    SoundKey splashSound;

private:
    void OnUpdate() override;
    void ThrowOut(IUnit& hero, float surfaceHeight);

    Handle<IUnitFactory> _unitFactory;
};

} // namespace korvath
