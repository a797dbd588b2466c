#pragma once

#include "skills/web/throw/web_throw_model.h"
#include "skills/web/web_air_yank_skill.h"
#include "skills/web/web_strike_skill.h"
#include "skills/web/web_yank_skill.h"

namespace korvath {

/// The unit must also have the skills named here; those that it lacks are passed over.
struct WebSkillLauncherModel : ActiveSkillModel {
    AnimatorTriggerInfo webShootTrigger;
    /// With neither a release nor a hold after twice this many seconds, it counts as a hold.
    float waitForContinueDuration = 0.0f;
    DamageObject webImpactDamage; ///< Only its sound is used, as the strand arrives.
    AssetRef<korvath::WebAirYankSkillModel>
        WebAirYankSkillModel; ///< Wins whenever it is available.
    std::vector<AssetRef<WebThrowSkillModel>> WebThrowSkillModels; ///< For a hold.
    std::vector<AssetRef<WebYankSkillModel>> WebYankSkillModels; ///< For a hold, after the throws.
    /// For a tap, one of these two lists at random.
    std::vector<AssetRef<WebStrikeSkillModel>> WebStrikeSkillModels;
    std::vector<AssetRef<WebStrikeSkillModel>> WebStrikeSkillModelsVariant2;

    // Nothing reads these.
    float webSpawnDuration = 0.1f;
    AnimatorTriggerInfo webImpactTrigger;
    AnimatorTriggerInfo impactStunAnimation;
    float impactStunDuration = 0.0f;
    float ZScanRange = 0.0f;
    bool DoRaycast = false;

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

/// Shoots a strand at an enemy and hands both to the attack that the player's gesture chooses: a
/// strike for a tap, a throw or a yank for a hold. When only one kind is available, it does not
/// wait to be told.
class WebSkillLauncher final : public AbstractWebSkill<WebSkillLauncherModel> {
public:
    WebSkillLauncher(IUnit& unit, const WebSkillLauncherModel& data, IWebSpawner& webSpawner,
                     IConfigProviderService& configProviderService);

    bool IsAvailable(std::string_view family) override;
    /// Accepts the first release or hold of a use.
    bool TryContinue(ButtonState btnState) override;

private:
    void OnUse() override;
    Routine SkillSequence() override;
    void AnimatorEventsListener(std::string_view eventName) override;
    void OnSkillComplete() override;
    void OnInterrupt() override;

    Routine WaitForGesture();
    void InitRandomWebStrikeVariant();
    /// The unit's skill of that model, aimed at the launcher's enemy.
    IActiveSkill& GetSkill(const ActiveSkillModel* model);
    // These three answer null when none is available.
    template <class Model>
    IActiveSkill* GetAvailableSkill(const std::vector<AssetRef<Model>>& models);
    IActiveSkill* GetClickSkill();
    IActiveSkill* GetHoldSkill();

    IWebSpawner& _webSpawner;
    ButtonState _buttonState = ButtonState::None;
    bool _webSpawned = false;
    int _webStrikeVariant = 0;
};

} // namespace korvath
