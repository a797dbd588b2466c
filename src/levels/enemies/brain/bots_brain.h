#pragma once

#include "levels/enemies/brain/bot_group.h"
#include "units/unit.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class IBotTargetsStorage {
public:
    virtual ~IBotTargetsStorage() = default;
    /// Each once, and only those that still exist.
    virtual UnitList Targets() const = 0;
    virtual void Add(Handle<IUnit> unit) = 0;
    virtual void Clear() = 0;
};

class BotTargetsStorage final : public IBotTargetsStorage {
public:
    UnitList Targets() const override;
    void Add(Handle<IUnit> unit) override;
    void Clear() override { _targets.clear(); }

private:
    UnitList _targets;
};

/// Decides which enemies may attack, and when. An enemy attacks only while it holds a token, and
/// no more tokens are ever out than the limit.
class IBotsBrain : public virtual Tracked {
public:
    virtual int TokensLimit() const = 0;
    /// The limit less the tokens that are out.
    virtual int TotalAvailableTokens() const = 0;
    virtual UnitList Targets() const = 0;
    /// In order of creation. Groups are never removed.
    virtual std::vector<Handle<IBotGroup>> Groups() const = 0;
    /// Groups that `config` does not name keep their settings. It must outlive its use here.
    virtual void SetConfiguration(const IBrainConfig& config) = 0;
    virtual void DeclareTargets(const UnitList& targets) = 0;
    virtual void ClearTargets() = 0;
    /// Starting hands out tokens at once; stopping takes all of them back.
    virtual void SetPlay(bool state) = 0;
    /// A bot whose group no configuration has named never gets a token.
    virtual void RegisterBot(Handle<IBot> bot) = 0;
    virtual void RemoveBot(Handle<IBot> bot) = 0;
    virtual void ReturnToken(OwnedToken token) = 0;
};

class BotsBrain final : public IBotsBrain {
public:
    BotsBrain(const IBrainConfig& config, const IBotGroupsFactory& groupsFactory);

    int TokensLimit() const override { return _config->TokensLimit(); }
    int TotalAvailableTokens() const override;
    UnitList Targets() const override { return _targetsStorage.Targets(); }
    std::vector<Handle<IBotGroup>> Groups() const override;
    void SetConfiguration(const IBrainConfig& config) override;
    void DeclareTargets(const UnitList& targets) override;
    void ClearTargets() override { _targetsStorage.Clear(); }
    void SetPlay(bool state) override;
    void RegisterBot(Handle<IBot> bot) override;
    void RemoveBot(Handle<IBot> bot) override;
    void ReturnToken(OwnedToken token) override;

private:
    Routine Loop();
    void OperateGroupTokens(IBotGroup& group);
    bool HasLivingTarget() const;
    IBotGroup* FindGroup(const BotGroupId& id) const;
    IBotGroup& FindOrAddGroup(const BotGroupConfig& config);

    const IBrainConfig* _config = nullptr;
    BotTargetsStorage _targetsStorage;
    std::vector<std::unique_ptr<IBotGroup>> _groups;
    std::vector<Handle<IBotGroup>> _groupsPriorityOrder;
    const IBotGroupsFactory& _groupsFactory;
    CoroutineContainer _loop;
};

class IBotsBrainProvider : public virtual Tracked {
public:
    /// The game's one brain.
    virtual IBotsBrain& Current() = 0;
    /// Stops it and forgets its targets. Its groups and bots stay.
    virtual void Reset() = 0;
};

class BotsBrainProvider final : public IBotsBrainProvider {
public:
    BotsBrainProvider(const IBrainConfig& defaultConfig, const IBotGroupsFactory& groupsFactory)
        : _defaultConfig(defaultConfig), _groupsFactory(groupsFactory) {}

    IBotsBrain& Current() override;
    void Reset() override;

private:
    const IBrainConfig& _defaultConfig;
    const IBotGroupsFactory& _groupsFactory;
    std::unique_ptr<IBotsBrain> _brain;
};

} // namespace korvath
