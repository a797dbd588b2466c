/*
 * Runs the rounds in which groups of bots receive and give back attack tokens. SetConfiguration
 * creates or updates the groups and sorts them by priority. SetPlay starts the loop, where each
 * group first takes back finished tokens and then hands out what the overall limit leaves. Without
 * a living target, tokens only come back. BotsBrainProvider creates the brain on first use and
 * keeps it through Reset.
 */
#include "levels/enemies/brain/bots_brain.h"

#include "metagame/core/assert_utils.h"
#include "units/unit_state/unit_state.h"

#include <algorithm>
#include <iterator>

namespace korvath {

UnitList BotTargetsStorage::Targets() const {
    UnitList existing;
    existing.reserve(_targets.size());
    std::ranges::copy_if(_targets, std::back_inserter(existing),
                         [](const Handle<IUnit>& target) { return target != nullptr; });
    return existing;
}

void BotTargetsStorage::Add(Handle<IUnit> unit) {
    // Targets() filters only a copy; entries of vanished units leave the list itself here.
    std::erase(_targets, nullptr);
    if (std::find(_targets.begin(), _targets.end(), unit) == _targets.end()) {
        _targets.push_back(unit);
    }
}

BotsBrain::BotsBrain(const IBrainConfig& config, const IBotGroupsFactory& groupsFactory)
    : _groupsFactory(groupsFactory) {
    SetConfiguration(config);
}

int BotsBrain::TotalAvailableTokens() const {
    // With a limit of 4 and two groups that have 2 and 1 tokens out, 1 is left.
    int available = TokensLimit();
    for (const auto& group : _groups) {
        available -= group->SentToBotTokens();
    }
    return available;
}

std::vector<Handle<IBotGroup>> BotsBrain::Groups() const {
    std::vector<Handle<IBotGroup>> groups;
    for (const auto& group : _groups) {
        groups.emplace_back(group.get());
    }
    return groups;
}

void BotsBrain::SetConfiguration(const IBrainConfig& config) {
    _config = &config;
    for (const BotGroupConfig& groupConfig : config.GroupConfigs()) {
        IBotGroup& group = FindOrAddGroup(groupConfig);
        // Must come before SetConfig, which refills the pool: tokens still held by bots would then
        // no longer be counted as out.
        group.ForceTakeBackTokens();
        group.SetConfig(groupConfig);
    }
    // The order is rebuilt only here, so a group that RegisterBot adds later is not served by the
    // loop until the next configuration. Groups of equal priority stay in order of creation.
    _groupsPriorityOrder = Groups();
    std::ranges::stable_sort(_groupsPriorityOrder, std::greater(),
                             [](Handle<IBotGroup> group) { return group->Priority(); });
}

void BotsBrain::DeclareTargets(const UnitList& targets) {
    for (const Handle<IUnit>& target : targets) {
        _targetsStorage.Add(target);
    }
}

void BotsBrain::SetPlay(bool state) {
    if (state) {
        _loop.Start(Loop());
        return;
    }
    for (const auto& group : _groups) {
        group->ForceTakeBackTokens();
    }
    _loop.Stop();
}

void BotsBrain::RegisterBot(Handle<IBot> bot) {
    AssertUtils::NotNull(bot, "Bot");
    // Only the id is set, so a group created from this has maxAttackers 0 and an empty pool. A
    // group that exists already keeps its own settings.
    BotGroupConfig withoutTokens;
    withoutTokens.groupId = bot->GroupId();
    FindOrAddGroup(withoutTokens).RegisterBot(bot);
}

void BotsBrain::RemoveBot(Handle<IBot> bot) {
    AssertUtils::NotNull(bot, "Bot");
    if (IBotGroup* group = FindGroup(bot->GroupId())) {
        group->RemoveBot(bot);
    }
}

void BotsBrain::ReturnToken(OwnedToken token) {
    // A token whose group is not found is destroyed when this method ends.
    if (IBotGroup* group = token ? FindGroup(token->GroupId()) : nullptr) {
        group->TakeBackToken(std::move(token));
    }
}

Routine BotsBrain::Loop() {
    while (true) {
        for (const Handle<IBotGroup>& group : _groupsPriorityOrder) {
            OperateGroupTokens(*group);
        }
        // Read in every round, so a new configuration changes the pace from the next wait on.
        co_await Seconds(_config->TickRate());
    }
}

void BotsBrain::OperateGroupTokens(IBotGroup& group) {
    group.TakeBackTokens();
    if (HasLivingTarget()) {
        // Computed anew for each group, so what a group of higher priority has just handed out is
        // already deducted.
        group.DistributeTokens(TotalAvailableTokens());
    }
}

bool BotsBrain::HasLivingTarget() const {
    return std::ranges::any_of(
        Targets(), [](Handle<IUnit> target) { return target->State().Health().Value() > 0; });
}

IBotGroup* BotsBrain::FindGroup(const BotGroupId& id) const {
    const auto found = std::ranges::find(_groups, id, &IBotGroup::GroupId);
    return found != _groups.end() ? found->get() : nullptr;
}

IBotGroup& BotsBrain::FindOrAddGroup(const BotGroupConfig& config) {
    if (IBotGroup* group = FindGroup(config.GroupId())) {
        return *group;
    }
    return *_groups.emplace_back(_groupsFactory.InstantiateGroup(config));
}

IBotsBrain& BotsBrainProvider::Current() {
    if (!_brain) {
        _brain = std::make_unique<BotsBrain>(_defaultConfig, _groupsFactory);
    }
    return *_brain;
}

void BotsBrainProvider::Reset() {
    // Without a brain there is nothing to stop, and none is created for it.
    if (_brain) {
        _brain->SetPlay(false);
        _brain->ClearTargets();
    }
}

} // namespace korvath
