#pragma once

#include "utility/pools/abstract_pools_manager.h"
#include "utility/pools/effect_pool.h"

namespace korvath {

/// The tags of the effects that every fight uses.
namespace SpawnerConstants {
inline constexpr std::string_view DollarCollectEffect = "collectCashEffect";
inline constexpr std::string_view VampirismEffect = "vampirismEffect";
inline constexpr std::string_view HealthEffect = "healthEffect";
inline constexpr std::string_view WebEndEffect = "webEndEffect";
inline constexpr std::string_view HitWebEffect = "hitWebEffect";
inline constexpr std::string_view DefendEffect = "defendEffect";
inline constexpr std::string_view HitEffect = "hitEffect";
inline constexpr std::string_view DustJumpEffect = "dustJumpEffect";
inline constexpr std::string_view DustLandEffect = "dustLandEffect";
} // namespace SpawnerConstants

/// The game's visual effects, by tag. An unknown tag shows nothing and gives an empty handle.
class EffectsPoolsManger final : public AbstractPoolsManager {
public:
    EffectsPoolsManger(const EffectsDictionaryStorage& storage, Container& container);

    /// `prepare` sees the effect before it starts.
    Handle<EffectPoolableElement> Play(std::string_view tag,
                                       std::function<void(EffectPoolableElement&)> prepare);
    Handle<EffectPoolableElement> PlayAt(std::string_view tag, Vec3 position, Quat rotation = {});
};

/// Plays effects at its own object.
class EffectInvoker final : public Component {
public:
    void Construct(EffectsPoolsManger& effects) { _effects = effects; }
    /// A null preset shows nothing.
    void PlayEffect(const EffectPreset* preset) const;

private:
    Handle<EffectsPoolsManger> _effects;
};

} // namespace korvath
