/*
 * Shoots one strand for each configured entry, all in the same frame, each to a temporary object
 * placed ahead of the hero. The sequence then waits long enough for the slowest to arrive and
 * fade, and completes. Strands and end objects are kept in two lists, which the final step
 * empties, destroying whatever is left.
 */
#include "engine/reflection/describe.h"
#include "skills/web/abstract_web_skill.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"

namespace korvath {
namespace {

struct TestWebConfig {
    WebType webType = WebType::Soft; ///< Nothing reads it.
    HumanoidBone spawnBone{};
    float distance = 0.0f;      ///< Metres ahead of the bone.
    // Sets no strand's speed: it only lengthens the wait before the skill completes.
    float spawnDuration = 0.0f; ///< The skill waits for the longest.
};

struct TestWebSkillModel final : ActiveSkillModel {
    std::vector<TestWebConfig> webList;
    float despawnDelay = 0.0f; ///< Seconds in which each strand fades once it has arrived.
    // Nothing reads these.
    bool detachStartConstraint = false;
    bool detachTargetConstraint = false;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// For looking at strands: shoots some straight ahead, lets them fade and clears up.
class TestWebSkill final : public AbstractActiveSkill<TestWebSkillModel> {
public:
    TestWebSkill(IUnit& unit, const TestWebSkillModel& data, IWebSpawner& webSpawner,
                 IConfigProviderService& configProviderService)
        : AbstractActiveSkill(unit, data, configProviderService), _webSpawner(webSpawner) {}

private:
    Routine SkillSequence() override {
        // Held for the whole skill and taken off again in FinalizeSkill.
        _unit.Attributes().TryApply(attr::ForceMoving);
        float longestSpawn = 0.0f;
        for (const TestWebConfig& config : _data.webList) {
            // The strands fly side by side, so the longest time counts and not the sum. Entries of
            // 0.4 and 1 second with a despawn delay of 0.5 give a wait of 1.5 seconds. An empty
            // list waits for the delay alone.
            longestSpawn = std::max(longestSpawn, config.spawnDuration);
            Shoot(config);
        }
        co_await Seconds(longestSpawn + _data.despawnDelay);
        SkillComplete();
    }

    void FinalizeSkill() override {
        _unit.Attributes().TryRemove(attr::ForceMoving);
        // Both lists are emptied as they are taken, so running this again destroys nothing twice.
        for (const Handle<SceneObject>& target : std::exchange(_targets, {})) {
            if (target) {
                target->Destroy();
            }
        }
        for (const Handle<IWebRenderer>& web : std::exchange(_webRenderers, {})) {
            // A strand that arrived may have faded and gone already, which leaves its handle
            // empty.
            if (web) {
                web->Destroy();
            }
        }
    }

    void Shoot(const TestWebConfig& config) {
        // A strand needs a scene object to fly to, so each gets an end of its own. The handle is
        // copied out of the list, so later growth of the list does not affect it.
        const Handle<SceneObject> target = _targets.emplace_back(SceneObject::Create("Strand end"));
        // The offset follows the body's forward direction and not the bone's, so the pose of a
        // hand does not turn the strand aside. A distance of 3 puts the end 3 metres ahead of the
        // bone.
        target->SetPosition(_unit.Animator().GetBone(config.spawnBone)->Position() +
                            _body.Forward() * config.distance);
        _webRenderers.push_back(ShootStrand(_webSpawner, _unit, config.spawnBone, target));
        FadeOnArrival(_webRenderers.back(), _data.despawnDelay);
    }

    IWebSpawner& _webSpawner;
    // The ends belong to this skill: nothing else here destroys them, while the strands also go by
    // themselves after arrival.
    std::vector<Handle<SceneObject>> _targets;
    std::vector<Handle<IWebRenderer>> _webRenderers;
};

Owned<IActiveSkill> TestWebSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<TestWebSkill>(*this, unit, container);
}

} // namespace

KORVATH_DESCRIBE(TestWebConfig) {
    type.Field("webType", &Self::webType)
        .Field("spawnBone", &Self::spawnBone)
        .Field("distance", &Self::distance)
        .Field("spawnDuration", &Self::spawnDuration);
}

KORVATH_DESCRIBE(TestWebSkillModel) {
    type.Field("webList", &Self::webList)
        .Field("despawnDelay", &Self::despawnDelay)
        .Field("detachStartConstraint", &Self::detachStartConstraint)
        .Field("detachTargetConstraint", &Self::detachTargetConstraint);
}

} // namespace korvath
