#pragma once

#include "engine/reactive/reactive_property.h"
#include "engine/reflection/reflected.h"
#include "metagame/core/ids.h"

#include <memory>

namespace korvath {

template <class T>
class IMatchable {
public:
    virtual ~IMatchable() = default;
    /// Whether `other` is the same thing, whatever its amount or level.
    virtual bool IsMatch(const T& other) const = 0;
};

template <class T>
class ICloneable {
public:
    virtual ~ICloneable() = default;
    virtual std::shared_ptr<T> Clone() const = 0;
};

/// An amount of one countable thing that the player can own.
class IResource : public IMatchable<IResource>, public ICloneable<IResource> {
public:
    virtual int Amount() const = 0;
    /// Calls `listener` with the amount now and after every change.
    virtual Subscription Subscribe(std::function<void(int)> listener) const = 0;
    /// The name of the kind, without the amount: "Cash", "GoldChestSet".
    virtual std::string ToString() const = 0;
};

/// The base of every kind of resource. A copy has the amount and none of the listeners.
///
/// Only matching resources combine; anything else is an ArgumentError. A result may be negative,
/// and stops at the limits of an int.
class Resource : public IResource {
public:
    /// -1, 0 or 1.
    static int Compare(const IResource& a, const IResource& b);
    static std::shared_ptr<IResource> Add(const IResource& a, const IResource& b);
    static std::shared_ptr<IResource> Subtract(const IResource& a, const IResource& b);
    /// A resource that matches the prototype.
    static std::shared_ptr<IResource> Create(const IResource& resourcePrototype, int amount);

    int Amount() const override { return _amount.Value(); }
    Subscription Subscribe(std::function<void(int)> listener) const override;

    int Compare(const IResource& other) const { return Compare(*this, other); }
    void Add(const IResource& other);
    void Subtract(const IResource& other);

protected:
    explicit Resource(int amount) : _amount(amount) {}

private:
    KORVATH_REFLECTED;
    void SetAmount(int amount) { _amount.SetValue(amount); }

    ReactiveProperty<int> _amount;
};

/// A resource of which there is just one sort, so that amounts compare as values.
template <class Kind>
class Currency : public Resource {
public:
    bool IsMatch(const IResource& other) const override { return typeid(other) == typeid(Kind); }
    std::shared_ptr<IResource> Clone() const override { return std::make_shared<Kind>(Amount()); }

    friend bool operator==(const Kind& a, const Kind& b) { return a.Amount() == b.Amount(); }
    friend auto operator<=>(const Kind& a, const Kind& b) { return a.Amount() <=> b.Amount(); }

protected:
    using Resource::Resource;
};

class Cash final : public Currency<Cash> {
public:
    explicit Cash(int amount = 0) : Currency(amount) {}
    std::string ToString() const override { return "Cash"; }
};

class HeroToken final : public Currency<HeroToken> {
public:
    explicit HeroToken(int amount = 0) : Currency(amount) {}
    std::string ToString() const override { return "HeroToken"; }
};

class AdToken final : public Currency<AdToken> {
public:
    explicit AdToken(int amount = 0) : Currency(amount) {}
    std::string ToString() const override { return "AdToken"; }
};

// The kinds below need an id. Their default constructors are only for reading them from data.

/// Collected level by level, until there are enough to hire the character.
class CharacterParts final : public Resource {
public:
    CharacterParts() : Resource(0) {}
    CharacterParts(korvath::CharacterId characterId, int amount);

    const korvath::CharacterId& CharacterId() const { return _characterId; }
    bool IsMatch(const IResource& other) const override;
    std::shared_ptr<IResource> Clone() const override;
    std::string ToString() const override { return _characterId.ToString() + "CharacterParts"; }

private:
    KORVATH_REFLECTED;
    korvath::CharacterId _characterId;
};

class CharacterShards final : public Resource {
public:
    CharacterShards() : Resource(0) {}
    CharacterShards(korvath::CharacterId characterId, int amount);

    const korvath::CharacterId& CharacterId() const { return _characterId; }
    bool IsMatch(const IResource& other) const override;
    std::shared_ptr<IResource> Clone() const override;
    std::string ToString() const override { return _characterId.ToString() + "CharacterShards"; }

private:
    KORVATH_REFLECTED;
    korvath::CharacterId _characterId;
};

/// Unopened chests of one kind.
class ChestSet final : public Resource {
public:
    ChestSet() : Resource(0) {}
    ChestSet(korvath::ChestId chestId, int amount);

    const korvath::ChestId& ChestId() const { return _chestId; }
    bool IsMatch(const IResource& other) const override;
    std::shared_ptr<IResource> Clone() const override;
    std::string ToString() const override { return _chestId.ToString() + "ChestSet"; }

private:
    KORVATH_REFLECTED;
    korvath::ChestId _chestId;
};

/// Narrows the result of a sum or product, so that a fortune never wraps round into a debt.
int SaturatedAmount(std::int64_t amount);

} // namespace korvath
