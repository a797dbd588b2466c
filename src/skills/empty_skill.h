/*
 * Answers skill calls with fixed, neutral results, so that ActiveSkillsManager can return a
 * reference from each lookup and its callers can go on without a null check. Setters and orders
 * are ignored, except that Use with arguments throws. To tell it from a real skill, compare
 * addresses, as ActiveSkillsManager::Add does.
 */
#pragma once

#include "units/contracts/active_skill.h"
#include "units/contracts/damage_object.h"
#include "units/stats/stats_collection.h"

namespace korvath {

/// What a lookup gives when the unit has no such skill. It does nothing and is never available.
class EmptySkill final : public IActiveSkill {
public:
    const std::string& Id() const override { return _id; }
    void SetId(std::string) override {}
    const std::string& Key() const override { return _nothing; }
    bool IsRange() const override { return false; }
    bool AllowRun() const override { return false; }
    const std::string& Family() const override { return _nothing; }
    bool Enabled() const override { return false; }
    void SetEnabled(bool) override {}
    ButtonState UseTrigger() const override { return ButtonState::None; }
    // Not Running, so it cannot pass for the skill in use. GetSkillStatus therefore gives Failed
    // for a model that is not listed, but Inactive for a null one.
    SkillStatus Status() const override { return SkillStatus::Failed; }
    const Event<SkillStatus>& OnSetStatus() const override { return _onSetStatus; }
    float Cooldown() const override { return 0.0f; }
    float CooldownDuration() const override { return 0.0f; }
    Vec2 UsageRange() const override { return {}; }
    Handle<IUnit> Owner() const override { return {}; }
    std::shared_ptr<ISkillTarget> Target() const override { return {}; }
    // Code that takes the provider from a looked-up skill must allow for this null.
    IConfigProviderService* ConfigProvider() const override { return nullptr; }
    korvath::StatsStorage& StatsStorage() override { return _statsStorage; }
    int Priority() const override { return 0; }

    void Reset() override {}
    void Interrupt() override {}
    bool TryInterrupt(int) override { return false; }
    void Use(const SkillArguments&) override {
        throw std::logic_error("The empty skill takes no arguments");
    }
    void Use() override {}
    bool TryContinue(ButtonState) override { return false; }
    bool IsAvailable(std::string_view) override { return false; }
    bool IsUsed() const override { return false; }
    const UnitList& FoundTargets() const override { return _foundTargets; }
    DamageObject ConstructDamage(const DamageObject&) override { return {}; }

private:
    std::string _id = "Empty skill";
    // Key and Family return references, so the string has to live as long as the skill.
    std::string _nothing;
    Event<SkillStatus> _onSetStatus;
    korvath::StatsStorage _statsStorage;
    UnitList _foundTargets;
};

} // namespace korvath
