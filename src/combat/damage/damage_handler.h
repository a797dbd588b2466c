#pragma once

#include "combat/damage/chain_link.h"
#include "engine/injection/container.h"
#include "units/contracts/damage_object.h"
#include "units/unit.h"

namespace korvath {

// The receiver's half of a hit: a chain of handlers that decide whether it counts, take health and
// start reactions. They share nothing but the arguments and the unit's own state.

class IConfigProviderService;

struct DamageHandlerArguments {
    /// Whether the hit breaks what the unit was doing. False until InterruptHandler has run.
    bool InterruptAttack = false;
};

class IDamageHandler : public ChainLink<IDamageHandler> {
public:
    /// `receivedDamage` is this unit's own copy.
    virtual void HandleDamage(DamageObject& receivedDamage, DamageHandlerArguments& args) = 0;

    /// The first handler from here on whose class is exactly `T`, or null.
    template <class T>
    T* Get() {
        if (typeid(*this) == typeid(T)) {
            return static_cast<T*>(this);
        }
        return Next() != nullptr ? Next()->Get<T>() : nullptr;
    }
};

class AbstractDamageHandler : public IDamageHandler {
public:
    AbstractDamageHandler(IUnit& unit, std::string name) : _unit(unit), _name(std::move(name)) {}
    std::string Name() const final { return _name; }

protected:
    IUnit& _unit;

private:
    std::string _name;
};

/// Does its work and always passes the hit on.
class LinearDamageHandler : public AbstractDamageHandler {
public:
    using AbstractDamageHandler::AbstractDamageHandler;
    void HandleDamage(DamageObject& receivedDamage, DamageHandlerArguments& args) final;

private:
    virtual void ExecuteHandler(DamageObject& damage, DamageHandlerArguments& args) = 0;
};

/// Does its work and says whether the hit goes on.
class ConditionalDamageHandler : public AbstractDamageHandler {
public:
    using AbstractDamageHandler::AbstractDamageHandler;
    void HandleDamage(DamageObject& receivedDamage, DamageHandlerArguments& args) final;

private:
    virtual bool CanStartNextHandler(DamageObject& damage, DamageHandlerArguments& args) = 0;
};

/// A unit's chain. With no handlers, hits have no effect.
class UnitDamageHandler final : public Tracked {
public:
    IDamageHandler* Chain() const { return _handlersChain.get(); }
    void AddHandler(std::unique_ptr<IDamageHandler> next);
    std::vector<std::string> HandlersNames() const;
    void TakeHit(DamageObject& damage);

private:
    std::unique_ptr<IDamageHandler> _handlersChain;
};

/// An entry of the configured chain. It holds its handler's settings, for all units.
struct AbstractDamageHandlerBuilder {
    virtual ~AbstractDamageHandlerBuilder() = default;
    /// `container` has the receiving unit bound.
    virtual std::unique_ptr<IDamageHandler> Build(Container& container) const = 0;
};

/// The builder of a handler that has no settings.
template <class Handler>
struct PlainHandlerBuilder final : AbstractDamageHandlerBuilder {
    std::unique_ptr<IDamageHandler> Build(Container& container) const override {
        return container.Create<Handler>();
    }
};

/// Lets data name `Handler`, which has no settings, as "<Handler>Builder".
#define KORVATH_DAMAGE_HANDLER(Handler)                                                            \
    KORVATH_DESCRIBE_AS(PlainHandlerBuilder<Handler>, #Handler "Builder") {}

struct UnitDamageHandlersConfig {
    std::vector<std::shared_ptr<AbstractDamageHandlerBuilder>> Handlers;
};

class DamageHandlerFactory {
public:
    DamageHandlerFactory(Container& container, IConfigProviderService& configProviderService);

    std::unique_ptr<UnitDamageHandler> CreateChain(IUnit& unit) const;
    /// The handler whose class has that name, with default settings; null when there is none.
    static std::unique_ptr<IDamageHandler> CreateHandler(Container& container,
                                                         std::string_view typeName);

private:
    Container& _container;
    const UnitDamageHandlersConfig& _config;
};

} // namespace korvath
