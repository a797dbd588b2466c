#pragma once

#include "skills/usage_sequence.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_events.h"

namespace korvath {

class IAttackPowerConfiguration;

class AbstractSkillTaskManager : public ISkillTaskManager {
public:
    AbstractSkillTaskManager(IUnit& unit, IActiveSkillsManager& skillsManager,
                             const std::vector<ActiveSkillContainer>& baseSkills);

    void Initialize() override {}
    void HandleEvent(std::string_view, ButtonState) override {}
    using ISkillTaskManager::GetPreparedSkill;
    Handle<IActiveSkill> GetPreparedSkill(const ActiveSkillModel* container) final;
    Handle<IActiveSkill> AddSkill(const ActiveSkillModel* container) final;
    void RemoveSkill(const ActiveSkillModel* skill) final { _skillsManager.Remove(skill); }

protected:
    static bool IsPrepared(IActiveSkill& skill, std::string_view familyName);

    IUnit& _unit;
    IActiveSkillsManager& _skillsManager;
};

/// Answers a brain's requests: nothing while a skill runs, and the empty skill when none is ready.
class EnemySkillTaskManager final : public AbstractSkillTaskManager {
public:
    using AbstractSkillTaskManager::AbstractSkillTaskManager;
    using AbstractSkillTaskManager::GetPreparedSkill;

    Handle<IActiveSkill> GetPreparedSkill() override { return GetPreparedSkill("Attack"); }
    Handle<IActiveSkill> GetPreparedSkill(std::string_view familyName) override;
};

/// Turns each button event into at most one of: continuing the running skill, queueing its
/// follow-up, interrupting it, or starting the family's next skill.
class PlayerSkillTaskManager final : public AbstractSkillTaskManager {
public:
    /// The family whose button follows the attack power.
    static constexpr std::string_view FatalityFamilyName = "Ultimate";
    /// On a wall, this button leaps off it; the wall run reads the button itself.
    static constexpr std::string_view WallLeapFamilyName = "WebSwing";
    static constexpr std::string_view ZipFamilyName = "WebZip";
    /// The one family that may cut a flinch short.
    static constexpr std::string_view EvadeFamilyName = "Evade";

    PlayerSkillTaskManager(IUnit& unit, IActiveSkillsManager& skills,
                           const std::vector<ActiveSkillContainer>& baseSkills,
                           ActiveSkillsUsageSequence& usageSequence,
                           const IAttackPowerConfiguration& attackPowerConfiguration);

    void Initialize() override { PublishUltimateReadiness(); }
    void HandleEvent(std::string_view familyName, ButtonState state) override;
    using AbstractSkillTaskManager::GetPreparedSkill;
    Handle<IActiveSkill> GetPreparedSkill() override;
    Handle<IActiveSkill> GetPreparedSkill(std::string_view familyName) override;

private:
    SkillModels OrderOf(std::string_view familyName);
    bool IsCoolingDown(std::string_view familyName);
    /// Whether the family waits out only a short rest that its button shows no cooldown for, such
    /// as the pause after a combo's last blow.
    bool IsResting(std::string_view familyName);
    /// Answers the press kept through a rest, once the rest is over.
    void AnswerRestingPress();
    bool CanLaunch(std::string_view familyName) const;
    bool TryContinue(std::string_view familyName, ButtonState state, IActiveSkill& active);
    bool TryStartNext(std::string_view familyName, ButtonState state, IActiveSkill& active);
    /// Starts the queued follow-up once the skill before it has ended, or says why it cannot.
    void StartQueued(IActiveSkill& queued);
    bool TryInterrupt(std::string_view familyName, ButtonState state, IActiveSkill& active);
    /// Keeps a press of another family made during a finisher, to be answered as it ends.
    bool TryKeepUntilFinished(std::string_view familyName, ButtonState state, IActiveSkill& active);
    /// Keeps a press until `active` ends, to start then the first of `followUps` pressed that way
    /// that can start; false when none of them is pressed that way.
    bool QueueUntilItEnds(IActiveSkill& active, const SkillModels& followUps, ButtonState state);
    /// False when no skill of the family could start on this event.
    bool TryStart(std::string_view familyName, ButtonState state);
    /// Whether a skill of the family may yet start when the button is held or let go.
    bool MayStartLater(std::string_view familyName);
    /// What kept a press from starting anything.
    enum class Hold {
        Other,  ///< A running skill, a cooldown, a stagger or a fall: nothing to do but wait.
        Skills, ///< The family's own skills, which can say why.
        Hit,    ///< A flinch that an evade would cut short.
    };
    /// Tells the family's button that its press started nothing and, where the player can do
    /// something about it, what.
    void Refuse(std::string_view familyName, Hold hold);
    std::string_view ReasonToRefuse(std::string_view familyName, Hold hold);
    bool IsShortOfCharge() const;
    bool HasAny(std::string_view familyName);
    /// Whether a skill of the family could start now, were nothing else running.
    bool IsAnyAvailable(std::string_view familyName);
    SkillResponseType StartSkill(IActiveSkill& skill);
    void ListenTo(IActiveSkill& skill);
    void OnSkillStatus(SkillStatus status);
    void PublishUltimateReadiness();

    ActiveSkillsUsageSequence& _usageSequence;
    const IAttackPowerConfiguration& _attackPowerConfiguration;
    Handle<IActiveSkill> _continueSkill;
    /// The follow-ups of the queued press's family, in the order a press would try them.
    SkillModels _continueChoices;
    bool _isContinueReleased = false;
    /// The family of a press kept until its rest is over, and whether it was let go meanwhile.
    std::string _restingFamily;
    bool _isRestingReleased = false;
    Subscription _restWatch;
    float _publishedPower = 0.0f;
    bool _isPublishedReady = false;
    Subscription _runningSkill;
    Subscription _attackPowerWatch;
};

} // namespace korvath
