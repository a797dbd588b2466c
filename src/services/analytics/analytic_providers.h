#pragma once

#include "engine/core/handle.h"
#include "services/sdk/event_data.h"

#include <optional>

namespace korvath {

class Container;
class ICharactersProvider;

/// What goes with every event about the player's progress. It works before there is a saved game.
class IAnalyticProvider {
public:
    virtual ~IAnalyticProvider() = default;

    virtual int CurrentLevelNumber() const = 0;
    virtual std::string ConfigVersion() const = 0;
    virtual ICharactersProvider* CharactersProvider() const = 0;
    virtual EventData GetDefaultStatistic() const = 0;
};

class MockAnalyticProvider final : public IAnalyticProvider {
public:
    int CurrentLevelNumber() const override { return 0; }
    std::string ConfigVersion() const override { return {}; }
    ICharactersProvider* CharactersProvider() const override { return nullptr; }
    EventData GetDefaultStatistic() const override { return {}; }
};

/// The app platform's analytics. Any thread may send. It never throws, and drops events until the
/// platform is initialized.
class IAppPlatformAnalyticService : public virtual Tracked {
public:
    virtual bool IsInitialized() const = 0;
    virtual void SendEvent(const std::string& eventId, const std::optional<EventData>& args) = 0;
};

/// Binds both interfaces.
void BindAnalyticProviders(Container& container);

} // namespace korvath
