#pragma once

#include "skills/strike/fight_skill.h"

namespace korvath {

struct ChargedSkillModel : ActiveSkillModel {
    // Shares of a charge's clip: how long the charge lasts, and from when a press counts.
    float skillDurationScale = 0.8f;
    float allowContinueAfter = 0.0f;
    int chargesCount = 3;
};

/// Fires one charge, and another for each press made in time, at the found targets in turn.
template <class Model>
class ChargedSkill : public FightSkill<Model> {
public:
    using FightSkill<Model>::FightSkill;

    bool TryContinue(ButtonState btnState) final {
        return btnState == this->_data.useButtonTrigger && _nextCharge.Press();
    }

protected:
    /// Turns to the target, and gives the wait before the clip starts.
    virtual Wait Aim() = 0;
    virtual const AnimatorTriggerInfo& ClipOf(int charge) const = 0;
    virtual UnitList Candidates() const { return this->FoundTargets(); }

private:
    Routine SkillSequence() final {
        const ChargedSkillModel& data = this->_data;
        for (int charge = 0; charge < data.chargesCount && this->_unitTarget; ++charge) {
            // The press that began this charge must not also buy the next.
            _nextCharge.OpenAfter(std::numeric_limits<float>::max());
            co_await Aim();
            const float clip = this->_unit.Animator().SetTrigger(ClipOf(charge));
            _nextCharge.OpenAfter(clip * data.allowContinueAfter);
            co_await Seconds(clip * data.skillDurationScale);
            const UnitList targets = Candidates();
            if (!_nextCharge.WasPressed() || targets.empty()) {
                break;
            }
            this->_unitTarget = targets[(charge + 1) % targets.size()];
            this->TryInitTarget(this->_unitTarget);
        }
        this->SkillComplete();
    }

    PressWindow _nextCharge;
};

} // namespace korvath
