#pragma once

#include "engine/animation/humanoid.h"
#include "engine/content/asset_ref.h"
#include "engine/core/curve.h"
#include "skills/graph/shared_variable.h"
#include "units/contracts/button_state.h"
#include "units/contracts/feedback_settings.h"
#include "units/unit.h"

namespace korvath {

class AbstractPoolableElement;
class WeaponController;
struct ComboModel;
struct DamageObject;
struct DashConfig;
struct EffectPreset;
struct SearchUnitConfig;
struct WeaponPreset;

// Data calls each kind by what stands before "SharedVariable".
using AnimationTriggerSharedVariable = GenericSharedVariable<AnimatorTriggerInfo>;
using BoneSharedVariable = GenericSharedVariable<HumanoidBone>;
using BoolSharedVariable = GenericSharedVariable<bool>;
using ButtonStateSharedVariable = GenericSharedVariable<ButtonState>;
using ComboListSharedVariable = GenericSharedVariable<std::vector<AssetRef<ComboModel>>>;
using ComboSharedVariable = GenericSharedVariable<AssetRef<ComboModel>>;
using ComponentSharedVariable = GenericSharedVariable<Handle<Component>>;
using CurveSharedVariable = GenericSharedVariable<Curve>;
using DamageSharedVariable = GenericSharedVariable<std::shared_ptr<DamageObject>>;
using DamageAttributeSharedVariable = GenericSharedVariable<DamageAttribute>;
using DashConfigSharedVariable = GenericSharedVariable<AssetRef<DashConfig>>;
using DashConfigListSharedVariable = GenericSharedVariable<std::vector<AssetRef<DashConfig>>>;
using EffectPresetSharedVariable = GenericSharedVariable<AssetRef<EffectPreset>>;
using FloatSharedVariable = GenericSharedVariable<float>;
/// An object to make copies of. One that stands in the scene is a TransformSharedVariable.
using SceneObjectSharedVariable = GenericSharedVariable<TemplateRef>;
using IntSharedVariable = GenericSharedVariable<int>;
/// Holds anything, and links to a variable of any kind. Its own value is written {"Int": 3}.
using ObjectSharedVariable = GenericSharedVariable<Value>;
using PoolableEffectSharedVariable = GenericSharedVariable<Handle<AbstractPoolableElement>>;
using QuaternionSharedVariable = GenericSharedVariable<Quat>;
using SearchUnitConfigSharedVariable = GenericSharedVariable<AssetRef<SearchUnitConfig>>;
using SoundSharedVariable = GenericSharedVariable<SoundKey>;
using StringSharedVariable = GenericSharedVariable<std::string>;
using TransformSharedVariable = GenericSharedVariable<Handle<SceneObject>>;
using UnitAttributeSharedVariable = GenericSharedVariable<UnitAttribute>;
using UnitListSharedVariable = GenericSharedVariable<UnitList>;
using UnitSharedVariable = GenericSharedVariable<Handle<IUnit>>;
using Vector2SharedVariable = GenericSharedVariable<Vec2>;
using Vector3SharedVariable = GenericSharedVariable<Vec3>;
using WeaponPresetSharedVariable = GenericSharedVariable<AssetRef<WeaponPreset>>;
using WeaponSharedVariable = GenericSharedVariable<Handle<WeaponController>>;

/// The tag with which a description may mark a node's field as meant to be shared.
inline constexpr std::string_view SharedAttribute = "Shared";

} // namespace korvath
