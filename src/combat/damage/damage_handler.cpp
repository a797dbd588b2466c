/*
 * Runs a received hit through a unit's chain of handlers and builds that chain from configuration.
 * TakeHit calls only the first handler; each one does its work and then calls the next itself, so
 * changes to the hit or the arguments are seen by the handlers behind it. A conditional handler
 * can end the walk by not making that call.
 */
#include "combat/damage/damage_handler.h"

#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

void LinearDamageHandler::HandleDamage(DamageObject& receivedDamage, DamageHandlerArguments& args) {
    ExecuteHandler(receivedDamage, args);
    if (Next() != nullptr) {
        Next()->HandleDamage(receivedDamage, args);
    }
}

void ConditionalDamageHandler::HandleDamage(DamageObject& receivedDamage,
                                            DamageHandlerArguments& args) {
    // The condition comes first because it is also the handler's work; testing Next() before it
    // would skip that work in the last handler.
    if (CanStartNextHandler(receivedDamage, args) && Next() != nullptr) {
        Next()->HandleDamage(receivedDamage, args);
    }
}

void UnitDamageHandler::AddHandler(std::unique_ptr<IDamageHandler> next) {
    if (_handlersChain) {
        _handlersChain->Last().SetNext(std::move(next));
    } else {
        _handlersChain = std::move(next);
    }
}

std::vector<std::string> UnitDamageHandler::HandlersNames() const {
    return _handlersChain ? _handlersChain->Names() : std::vector<std::string>();
}

void UnitDamageHandler::TakeHit(DamageObject& damage) {
    if (_handlersChain) {
        // The arguments last for one hit, so no flag carries over to the next.
        DamageHandlerArguments args;
        _handlersChain->HandleDamage(damage, args);
    }
}

DamageHandlerFactory::DamageHandlerFactory(Container& container,
                                           IConfigProviderService& configProviderService)
    : _container(container), _config(configProviderService.Require<UnitDamageHandlersConfig>()) {}

// Handlers keep a reference to `unit`, so it must outlive the chain. They are appended in
// configured order, which is the order they run in.
std::unique_ptr<UnitDamageHandler> DamageHandlerFactory::CreateChain(IUnit& unit) const {
    auto chain = std::make_unique<UnitDamageHandler>();
    Container unitScope(&_container);
    unitScope.BindInstance<IUnit>(unit);
    for (const auto& builder : _config.Handlers) {
        Container scope(&unitScope);
        chain->AddHandler(builder->Build(scope));
    }
    return chain;
}

std::unique_ptr<IDamageHandler> DamageHandlerFactory::CreateHandler(Container& container,
                                                                    std::string_view typeName) {
    Json entry = Json::Object();
    // "ZoomEffectHandler" becomes an entry of type "ZoomEffectHandlerBuilder", read the same way
    // as configured data.
    entry.Set("$type", Json(std::string(typeName) + "Builder"));
    try {
        return DataReader().Read<std::shared_ptr<AbstractDamageHandlerBuilder>>(entry)->Build(
            container);
    } catch (const DataError&) {
        return nullptr;
    }
}

KORVATH_DESCRIBE(UnitDamageHandlersConfig) {
    type.Field("Handlers", &Self::Handlers);
}

} // namespace korvath
