/*
 * Provides two active skills that pick one of the unit's other finishers and pay the ultimate
 * charge for it. In both, IsAvailable does more than answer: it stores the choice that the run
 * then uses, so it has to be called before the use. They differ in how they pay and how long they
 * last. The launcher completes first, then starts the finisher and pays only if it is running,
 * while the other pays in Prepare and waits for its finisher to end.
 */
#include "engine/reflection/describe.h"
#include "skills/strike/fight_skill.h"
#include "skills/usage_sequence.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_state/unit_state.h"
#include "utility/random/random_utility.h"

namespace korvath {

// Two ways to choose a finisher and pay for it. The finishers are skills of the same unit, and each
// one's own search says when it is available.

struct FatalityLauncherModel final : ActiveSkillModel {
    SkillModels fatality; ///< Of those available, the last is used.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

struct FatalitySkillModel final : ActiveSkillModel {
    // The skill shuffles a copy, so the order in the data does not set the order of use.
    SkillModels FatalityList;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

void SpendUltimateCharge(IUnit& unit) {
    unit.State().SpendAttackPower(static_cast<float>(unit.State().AttackPowerForUltimate()));
}

std::string_view RefusalOf(IUnit& unit, const SkillModels& finishers) {
    return refusal::Joint(unit.CombatManager().ActiveSkills(), finishers);
}

/// Ends after one frame, and leaves the finisher to run on its own.
class FatalityLauncher final : public AbstractActiveSkill<FatalityLauncherModel> {
public:
    using AbstractActiveSkill::AbstractActiveSkill;

    bool IsAvailable(std::string_view family) override {
        // Cleared first, so that a choice from an earlier call cannot survive when no finisher is
        // available now.
        _preparedFatality = {};
        // The loop does not stop at a match: with the first and third of three available, the
        // third overwrites the first.
        for (const AssetRef<ActiveSkillModel>& model : _data.fatality) {
            IActiveSkill& finisher = _unit.CombatManager().ActiveSkills().Get(model.Get());
            if (finisher.IsAvailable(family)) {
                _preparedFatality = finisher;
            }
        }
        return _preparedFatality && _preparedFatality->IsAvailable(family);
    }

    std::string_view RefusalReason() override { return RefusalOf(_unit, _data.fatality); }

private:
    Routine SkillSequence() override {
        // Takes over the finisher's target, or none if no finisher was prepared.
        _target = _preparedFatality ? _preparedFatality->Target() : nullptr;
        co_await NextFrame();
        SkillComplete();
    }

    void OnSkillComplete() override {
        if (!_preparedFatality) {
            return;
        }
        // Started from the completion step and not from the sequence, so the finisher does not
        // begin while this skill's own routine is still waiting.
        _preparedFatality->Use();
        // One whose target has slipped away in that frame costs nothing.
        if (_preparedFatality->Status() == SkillStatus::Running) {
            SpendUltimateCharge(_unit);
        }
    }

    Handle<IActiveSkill> _preparedFatality;
};

/// Takes its finishers in turn, in an order shuffled once, and shields the unit while one runs.
class FatalitySkill final : public FightSkill<FatalitySkillModel> {
public:
    // The list is copied because the model is const, and RefusalReason goes on reading the model's
    // own list.
    FatalitySkill(IUnit& unit, const FatalitySkillModel& data,
                  IConfigProviderService& configProviderService)
        : FightSkill(unit, data, configProviderService), _shuffleSkillModels(data.FatalityList) {
        ListUtility::Shuffle(_shuffleSkillModels);
    }

    bool IsAvailable(std::string_view) override {
        // Tries each entry at most once, beginning at _skillIndex. Success returns before MoveOn,
        // so the index stays on the chosen finisher. With three entries and index 2, a round of
        // failures tries 2, 0 and 1 and ends on 2 again. An empty list gives false without being
        // indexed.
        for (std::size_t tried = 0; tried < _shuffleSkillModels.size(); ++tried) {
            _selectedFatality =
                _unit.CombatManager().ActiveSkills().Get(_shuffleSkillModels[_skillIndex].Get());
            // The finisher is asked about its own family, and the family passed in is ignored.
            if (_selectedFatality->IsAvailable(_selectedFatality->Family())) {
                return true;
            }
            MoveOn();
        }
        return false;
    }

    std::string_view RefusalReason() override { return RefusalOf(_unit, _data.FatalityList); }

private:
    /// The finisher aims for itself.
    Handle<IUnit> ChooseTarget() override { return {}; }
    bool NeedsTarget() const override { return false; }

    void Prepare() override {
        _holds.Take(attr::Invulnerable);
        _holds.UseLayer(UnitUtils::SkillLayer());
        // Releasing the holds forgets the finisher and steps the index, so the next search begins
        // one further on in the shuffled order.
        _holds.OnRelease([this] {
            _selectedFatality = {};
            MoveOn();
        });
        // Charged whether or not the finisher goes on to run, unlike in the launcher.
        SpendUltimateCharge(_unit);
    }

    Routine SkillSequence() override {
        // A local handle keeps hold of the finisher during the wait, as a release of the holds
        // empties _selectedFatality.
        const Handle<IActiveSkill> finisher = _selectedFatality;
        finisher->Use();
        co_await WaitUntilCompleteSkill(finisher);
        finisher->Reset();
        SkillComplete();
    }

    void MoveOn() {
        // Wraps at the end: three entries give 0, 1, 2, 0.
        _skillIndex = _skillIndex + 1 < _shuffleSkillModels.size() ? _skillIndex + 1 : 0;
    }

    SkillModels _shuffleSkillModels;
    Handle<IActiveSkill> _selectedFatality;
    std::size_t _skillIndex = 0;
};

} // namespace

Owned<IActiveSkill> FatalityLauncherModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<FatalityLauncher>(*this, unit, container);
}

Owned<IActiveSkill> FatalitySkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<FatalitySkill>(*this, unit, container);
}

KORVATH_DESCRIBE(FatalityLauncherModel) {
    type.Field("fatality", &Self::fatality);
}

KORVATH_DESCRIBE(FatalitySkillModel) {
    type.Field("FatalityList", &Self::FatalityList);
}

} // namespace korvath
