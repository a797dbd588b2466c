#pragma once

#include "engine/core/handle.h"
#include "metagame/entities/game.h"

namespace korvath {

class Container;

struct CreateGameData {
    std::string Nickname;
    std::string DeviceId;
    std::string ABTestGroup;
    std::string Country;
    ApplicationStoreName ApplicationStore = ApplicationStoreName::Apple;
    std::string ClientVersion;
};

class IGameService : public virtual Tracked {
public:
    virtual bool IsGameCreated() const = 0;
    /// Saves a new game with the starting content, in place of any other. If that content cannot be
    /// given, nothing is saved.
    virtual metagame::Game CreateGame(const CreateGameData& data) = 0;
    /// Throws InvalidOperationError before there is a game.
    virtual metagame::Game Get() const = 0;
};

class IQualitySettingsService : public virtual Tracked {
public:
    /// The player's choice, or else what suits a device with that score.
    virtual QualityLevel GetQualityLevel(float performanceScore) const = 0;
    virtual void SetQualityLevel(QualityLevel qualityLevel) = 0;
};

class ITutorialService : public virtual Tracked {
public:
    /// The saved list itself, in order of completion.
    virtual const std::vector<std::string>& GetCompletedSequences() const = 0;
    virtual void CompleteSequence(const std::string& sequenceName) = 0;
};

void BindGameServices(Container& container);

} // namespace korvath
