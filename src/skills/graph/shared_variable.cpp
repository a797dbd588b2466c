/*
 * Stores the values that graph nodes pass to one another, each either in the variable itself or
 * behind a link to another one. ReadData comes first and decides from the data whether a variable
 * is shared and under what name; Link then ties it to its partner, and from there on Get and Set
 * work on that partner. Variables of the same kind talk directly, while different kinds exchange a
 * Value after a check of their types. One table of kinds drives both the template instantiations
 * and the creation by name, so a new kind is entered in one place.
 */
#include "skills/graph/shared_variable.h"

#include "combat/weapons/weapon_controller.h"
#include "combat/weapons/weapon_preset.h"
#include "engine/content/object_template.h"
#include "skills/graph/variable_kinds.h"
#include "skills/search/unit_searcher.h"
#include "skills/skill_catalogue.h"
#include "skills/states/motion_states.h"
#include "utility/pools/effect_pool.h"

#include <fmt/format.h>

namespace korvath {

// Ignores null, and a variable that the data did not mark as shared, so ReadData has to run first.
// A link to itself would make Get call itself without end; longer rings would do the same, so the
// caller must not build them. Types are not compared here but on use, in CheckedLink.
void SharedVariable::Link(SharedVariable* variable) {
    if (variable && isShared && variable != this) {
        _link = variable;
    }
}

bool SharedVariable::CanLinkTo(const SharedVariable& other) const {
    // A variable that holds Value fits on either side, whatever the other holds. So Int goes with
    // Int and with Object, but not with Float.
    const TypeInfo* anything = &TypeOf<Value>();
    return &HeldType() == &other.HeldType() || &HeldType() == anything ||
           &other.HeldType() == anything;
}

void SharedVariable::ReadData(const Json& json, DataReader& reader) {
    // The text "$target" makes the variable shared under the name "target", and its own value is
    // left alone. A string variable can therefore not be given literal text that begins with a
    // dollar sign.
    isShared = json.IsString() && json.AsString().starts_with('$');
    if (isShared) {
        name = json.AsString().substr(1);
    } else {
        ReadValue(json, reader);
    }
}

// Must be called only with a link in place, as it is dereferenced at once. Checking on use lets
// the message name the variable and both types.
SharedVariable& SharedVariable::CheckedLink() const {
    if (!CanLinkTo(*_link)) {
        throw TypeError(fmt::format("the variable \"{}\" holds {}, not {}", name,
                                    _link->HeldType().Name(), HeldType().Name()));
    }
    return *_link;
}

template <class T>
GenericSharedVariable<T>::GenericSharedVariable() = default;

template <class T>
GenericSharedVariable<T>::GenericSharedVariable(T value) : mValue(std::move(value)) {}

template <class T>
GenericSharedVariable<T>::~GenericSharedVariable() = default;

template <class T>
T GenericSharedVariable<T>::Get() const {
    if (!_link) {
        return mValue;
    }
    // Covers a chain of links as well, since the partner's Get follows its own link in turn. No
    // Value has to be built on this path.
    if (const auto* sameKind = dynamic_cast<const GenericSharedVariable*>(_link)) {
        return sameKind->Get();
    }
    // A variable that holds Value can take whatever its partner has, so it needs no check. For the
    // others CheckedLink compares only the kinds: behind an Object link the content may still be
    // of another type, and that is left to As.
    if constexpr (std::is_same_v<T, Value>) {
        return _link->GetValue();
    } else {
        return CheckedLink().GetValue().template As<T>();
    }
}

template <class T>
void GenericSharedVariable<T>::Set(T value) {
    // With a link, the variable's own value stays untouched and the new one lands at the far end
    // of the chain. No special case for Value is needed as in Get, because CanLinkTo lets that
    // kind through anyway.
    if (!_link) {
        mValue = std::move(value);
    } else if (auto* sameKind = dynamic_cast<GenericSharedVariable*>(_link)) {
        sameKind->Set(std::move(value));
    } else {
        CheckedLink().SetValue(Value(std::move(value)));
    }
}

template <class T>
Value GenericSharedVariable<T>::GetValue() const {
    // Goes through Get, so a linked variable gives its partner's value. Where T is Value itself,
    // the result is that same Value and not one wrapped in another.
    return Value(Get());
}

template <class T>
void GenericSharedVariable<T>::Reset() {
    // Clears only the variable's own value, to 0 for an int or an empty string for text. The link
    // is neither followed nor cut, so the partner needs a Reset of its own.
    mValue = T();
}

template <class T>
void GenericSharedVariable<T>::SetValue(const Value& value) {
    if constexpr (std::is_same_v<T, Value>) {
        Set(value);
    } else {
        // The conversion comes before Set, so if it throws, the old value is still in place.
        Set(value.As<T>());
    }
}

template <class T>
std::unique_ptr<SharedVariable> GenericSharedVariable<T>::Clone() const {
    // The link is not copied, so a shared clone must be linked anew before it reaches a partner.
    // The value is copied as T copies: the clone of a damage variable points at the same
    // DamageObject as the original.
    auto clone = std::make_unique<GenericSharedVariable>(mValue);
    clone->name = name;
    clone->isShared = isShared;
    return clone;
}

template <class T>
const TypeInfo& GenericSharedVariable<T>::HeldType() const {
    return TypeOf<T>();
}

template <class T>
void GenericSharedVariable<T>::ReadValue(const Json& json, DataReader& reader) {
    if constexpr (std::is_same_v<T, Value>) {
        // The data names a kind of its own here, so {"Int": 3} leaves an int of 3 in this
        // variable. The variable made for reading it is dropped once its value has been taken.
        mValue = ReadVariableOfAnyKind(json, reader)->GetValue();
    } else if constexpr (std::is_same_v<T, std::shared_ptr<DamageObject>>) {
        // Each read makes a new DamageObject, so two variables read from data do not share one.
        mValue = std::make_shared<DamageObject>(reader.Read<DamageObject>(json));
    } else {
        reader.Read(json, mValue);
    }
}

// Each kind's name in data, and what it holds.
#define KORVATH_VARIABLE_KINDS(KIND)                                                               \
    KIND(AnimationTrigger, AnimatorTriggerInfo)                                                    \
    KIND(Bone, HumanoidBone)                                                                       \
    KIND(Bool, bool)                                                                               \
    KIND(ButtonState, ButtonState)                                                                 \
    KIND(ComboList, std::vector<AssetRef<ComboModel>>)                                             \
    KIND(Combo, AssetRef<ComboModel>)                                                              \
    KIND(Component, Handle<Component>)                                                             \
    KIND(Curve, Curve)                                                                             \
    KIND(Damage, std::shared_ptr<DamageObject>)                                                    \
    KIND(DamageAttribute, DamageAttribute)                                                         \
    KIND(DashConfig, AssetRef<DashConfig>)                                                         \
    KIND(DashConfigList, std::vector<AssetRef<DashConfig>>)                                        \
    KIND(EffectPreset, AssetRef<EffectPreset>)                                                     \
    KIND(Float, float)                                                                             \
    KIND(SceneObject, TemplateRef)                                                                 \
    KIND(Int, int)                                                                                 \
    KIND(Object, Value)                                                                            \
    KIND(PoolableEffect, Handle<AbstractPoolableElement>)                                          \
    KIND(Quaternion, Quat)                                                                         \
    KIND(SearchUnitConfig, AssetRef<SearchUnitConfig>)                                             \
    KIND(Sound, SoundKey)                                                                          \
    KIND(String, std::string)                                                                      \
    KIND(Transform, Handle<SceneObject>)                                                           \
    KIND(UnitAttribute, UnitAttribute)                                                             \
    KIND(UnitList, UnitList)                                                                       \
    KIND(Unit, Handle<IUnit>)                                                                      \
    KIND(Vector2, Vec2)                                                                            \
    KIND(Vector3, Vec3)                                                                            \
    KIND(WeaponPreset, AssetRef<WeaponPreset>)                                                     \
    KIND(Weapon, Handle<WeaponController>)

// The member bodies are defined in this source file, so other files can link only against the
// types instantiated here. A type may be instantiated explicitly just once, so no two rows of the
// table can hold the same type.
#define KORVATH_INSTANTIATE(Kind, Held) template class GenericSharedVariable<Held>;
KORVATH_VARIABLE_KINDS(KORVATH_INSTANTIATE)
#undef KORVATH_INSTANTIATE

namespace {

std::unique_ptr<SharedVariable> CreateVariable(std::string_view kind, DataReader& reader) {
// Each row becomes one comparison: for Int, `#Kind` gives the text "Int" and
// `Kind##SharedVariable` the type IntSharedVariable. Upper and lower case count.
#define KORVATH_CREATE(Kind, Held)                                                                 \
    if (kind == #Kind) {                                                                           \
        return std::make_unique<Kind##SharedVariable>();                                           \
    }
    // An unknown name falls through all the comparisons to Fail, which must not return, since
    // there is no variable to give back after it.
    KORVATH_VARIABLE_KINDS(KORVATH_CREATE)
#undef KORVATH_CREATE
    reader.Fail(fmt::format("\"{}\" is no kind of variable", kind));
}

} // namespace

std::unique_ptr<SharedVariable> ReadVariableOfAnyKind(const Json& json, DataReader& reader) {
    // A bare name, such as "Int", gives a variable of that kind with its default value.
    if (json.IsString()) {
        return CreateVariable(json.AsString(), reader);
    }
    // Exactly one member is allowed, because its key is the kind: both {} and {"Int": 3, "Bool":
    // true} are refused.
    if (!json.IsObject() || json.Size() != 1) {
        reader.Fail(
            "expected a kind of variable, such as \"Int\", or one with a value: {\"Int\": 3}");
    }
    const auto& [kind, value] = *json.Members().begin();
    std::unique_ptr<SharedVariable> variable = CreateVariable(kind, reader);
    // ReadData rather than ReadValue, so the value may also be a reference: {"Unit": "$target"}
    // gives a shared unit variable named "target".
    variable->ReadData(value, reader);
    return variable;
}

} // namespace korvath
