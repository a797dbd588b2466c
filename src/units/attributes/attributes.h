#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace korvath {

namespace detail {
/// A copy of `name` that lasts as long as the process.
std::string_view InternAttributeName(std::string_view name);
} // namespace detail

/// A flag known by its name, as cheap to copy and compare as a number. Data holds the bare name.
template <class Kind>
class NamedAttribute {
public:
    constexpr NamedAttribute() : NamedAttribute(std::string_view(""), 0) {}
    explicit consteval NamedAttribute(const char* name)
        : NamedAttribute(std::string_view(name), 0) {}
    static NamedAttribute Named(std::string_view name) {
        return {detail::InternAttributeName(name), 0};
    }

    constexpr std::string_view Name() const { return _name; }
    /// Equal for equal attributes, and the same from run to run.
    constexpr std::uint64_t Hash() const { return _hash; }
    constexpr bool operator==(const NamedAttribute& other) const { return _hash == other._hash; }

private:
    constexpr NamedAttribute(std::string_view name, int) : _name(name) {
        for (const char letter : name) {
            _hash = (_hash ^ static_cast<unsigned char>(letter)) * 0x100000001b3; // FNV-1a
        }
    }

    std::string_view _name;
    std::uint64_t _hash = 0xcbf29ce484222325;
};

/// Something that a unit is doing, or is exempt from.
using UnitAttribute = NamedAttribute<struct UnitAttributeKind>;
/// A property of one attack that the receiving side looks at.
using DamageAttribute = NamedAttribute<struct DamageAttributeKind>;

enum class AttributeConditionOperator { Included, Excluded };

namespace UnitAttributesUtility {

inline constexpr std::string_view LIST_CONFIG_PATH =
    "Assets/Project/Configurations/AttributesConfig/UnitAttributesList.asset";

inline constexpr UnitAttribute Dying{"Dying"};
inline constexpr UnitAttribute Invulnerable{"Invulnerable"};
inline constexpr UnitAttribute Evading{"Evading"};
inline constexpr UnitAttribute Moving{"Moving"};
inline constexpr UnitAttribute UsingSkill{"UsingSkill"};
inline constexpr UnitAttribute TakingDamage{"TakingDamage"};
inline constexpr UnitAttribute PreparingToJump{"PreparingToJump"};
inline constexpr UnitAttribute Dead{"Dead"};
inline constexpr UnitAttribute Stunned{"Stunned"};
inline constexpr UnitAttribute InAir{"InAir"};
inline constexpr UnitAttribute Laying{"Laying"};
inline constexpr UnitAttribute StandingUp{"StandingUp"};
inline constexpr UnitAttribute FlyingUp{"FlyingUp"};
inline constexpr UnitAttribute FlyingDown{"FlyingDown"};
inline constexpr UnitAttribute LaunchingUp{"LaunchingUp"};
inline constexpr UnitAttribute ForceMoving{"ForceMoving"};
inline constexpr UnitAttribute IgnoreDropWeapon{"IgnoreDropWeapon"};
inline constexpr UnitAttribute EquippedWeapon{"EquippedWeapon"};
inline constexpr UnitAttribute MovingToWall{"MovingToWall"};
inline constexpr UnitAttribute CanUseSkill{"CanUseSkill"};
inline constexpr UnitAttribute ControlledByJoystick{"ControlledByJoystick"};
inline constexpr UnitAttribute ReloadWeapon{"ReloadWeapon"};
inline constexpr UnitAttribute Waiting{"Waiting"};
inline constexpr UnitAttribute IgnoreTokenReturnOnHit{"IgnoreTokenReturnOnHit"};
inline constexpr UnitAttribute CanAutoMeleeBlock{"CanAutoMeleeBlock"};
inline constexpr UnitAttribute MeleeBlocking{"MeleeBlocking"};
inline constexpr UnitAttribute UsingBaseAttack{"UsingBaseAttack"};
inline constexpr UnitAttribute Spawning{"Spawning"};
inline constexpr UnitAttribute EquippedMeleeWeapon{"EquippedMeleeWeapon"};
inline constexpr UnitAttribute EquippedRangeWeapon{"EquippedRangeWeapon"};
inline constexpr UnitAttribute FacingToWall{"FacingToWall"};
inline constexpr UnitAttribute Climbing{"Climbing"};
inline constexpr UnitAttribute BeginClimbing{"BeginClimbing"};
inline constexpr UnitAttribute Invisible{"Invisible"};
inline constexpr UnitAttribute OnPillar{"OnPillar"};
inline constexpr UnitAttribute Crouch{"Crouch"};
inline constexpr UnitAttribute Falling{"Falling"};
inline constexpr UnitAttribute Landing{"Landing"};
inline constexpr UnitAttribute PlayingWebJumpAnimation{"IsPlayingWebJumpAnimation"};
inline constexpr UnitAttribute PlayingJumpAnimation{"IsPlayingJumpAnimation"};
inline constexpr UnitAttribute WallRunning{"WallRunning"};
inline constexpr UnitAttribute BeginWallRunning{"BeginWallRunning"};
inline constexpr UnitAttribute BlockAirControls{"BlockAirControls"};
inline constexpr UnitAttribute IsBot{"IsBot"};
inline constexpr UnitAttribute BeginWallRunningFromGround{"BeginWallRunningFromGround"};
inline constexpr UnitAttribute BackflipStarted{"BackflipStarted"};

bool PassedCondition(std::span<const UnitAttribute> attributes, UnitAttribute attribute,
                     AttributeConditionOperator op);

} // namespace UnitAttributesUtility

struct DamageObject;

namespace DamageAttributesUtility {

inline constexpr std::string_view LIST_CONFIG_PATH =
    "Assets/Project/Configurations/AttributesConfig/DamageAttributesList.asset";

/// The target is not turned towards the attacker.
inline constexpr DamageAttribute DisableFacing{"IgnoreAutoFacing"};
inline constexpr DamageAttribute PullToSource{"PullToSource"};
/// The last blow of a combo, which earns more attack power.
inline constexpr DamageAttribute ComboFinished{"ComboFinished"};
inline constexpr DamageAttribute KnockDown{"KnockDown"};
/// Hurts the attacker's own team too.
inline constexpr DamageAttribute IgnoreTeam{"IgnoreTeam"};
/// Earns no attack power.
inline constexpr DamageAttribute NoFocus{"NoFocus"};
inline constexpr DamageAttribute CanAttackLayingTargets{"CanAttackLayingTargets"};

bool PassedCondition(std::span<const DamageAttribute> attributes, DamageAttribute attribute,
                     AttributeConditionOperator op);
/// Whether the damage has every one of them.
bool HasAttributes(const DamageObject& damage, std::span<const DamageAttribute> attributes);

} // namespace DamageAttributesUtility

namespace attr = UnitAttributesUtility;
namespace damage_attr = DamageAttributesUtility;

} // namespace korvath
