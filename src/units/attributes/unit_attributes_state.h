#pragma once

#include "engine/core/event.h"
#include "units/attributes/attributes.h"

#include <string>
#include <vector>

namespace korvath {

struct CalculatedUnitAttributeCondition;

/// A unit's attributes as a counted set, so that two causes can hold the same flag without clearing
/// it for each other. Match every Apply with one Remove.
class IUnitAttributesState {
public:
    virtual ~IUnitAttributesState() = default;

    /// Raised after every change of a count, even when the same attributes are still present.
    virtual const Event<>& OnAttributesChanged() const = 0;
    /// Those present, in order of first use. Valid until the next change.
    virtual std::span<const UnitAttribute> Attributes() const = 0;
    virtual bool HasAny(std::span<const UnitAttribute> attributes) const = 0;
    bool HasAny(std::initializer_list<UnitAttribute> attributes) const {
        return HasAny(std::span(attributes));
    }
    virtual bool Has(UnitAttribute attribute) const = 0;
    virtual void Apply(UnitAttribute attribute) = 0;
    /// Adds a count only when the attribute is absent.
    virtual void TryApply(UnitAttribute attribute) = 0;
    virtual void Remove(UnitAttribute attribute) = 0;
    /// Takes one count only when the attribute is present.
    virtual void TryRemove(UnitAttribute attribute) = 0;
    /// The count.
    virtual int Power(UnitAttribute attribute) const = 0;
    virtual void Reset() = 0;
    /// For instance "|InAir|Stunned|".
    virtual std::string ToString() const = 0;
};

class UnitAttributesState final : public IUnitAttributesState {
public:
    explicit UnitAttributesState(std::vector<CalculatedUnitAttributeCondition> calculated);
    ~UnitAttributesState() override;

    const Event<>& OnAttributesChanged() const override { return _onAttributesChanged; }
    std::span<const UnitAttribute> Attributes() const override { return _cachedAttributes; }
    using IUnitAttributesState::HasAny;
    bool HasAny(std::span<const UnitAttribute> attributes) const override;
    bool Has(UnitAttribute attribute) const override;
    void Apply(UnitAttribute attribute) override;
    void TryApply(UnitAttribute attribute) override;
    void Remove(UnitAttribute attribute) override;
    void TryRemove(UnitAttribute attribute) override;
    int Power(UnitAttribute attribute) const override;
    void Reset() override;
    std::string ToString() const override;

private:
    struct Count {
        UnitAttribute attribute;
        int power = 0;
    };

    void AddPower(UnitAttribute attribute, int change);
    void Recalculate();
    /// The bit of `_held` that stands for the attribute.
    static std::uint64_t HeldBit(UnitAttribute attribute) {
        return std::uint64_t{1} << (attribute.Hash() >> 58);
    }

    Event<> _onAttributesChanged;
    std::vector<Count> _attributes;
    std::vector<UnitAttribute> _cachedAttributes;
    /// A bit for each of `_cachedAttributes`. Most attributes asked about are not held, and a
    /// clear bit says so at once.
    std::uint64_t _held = 0;
    std::vector<CalculatedUnitAttributeCondition> _dynamicallyCalculatedAttributes;
};

} // namespace korvath
