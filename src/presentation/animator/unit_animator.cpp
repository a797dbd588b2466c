/*
 * Connects animation clips to gameplay by letting a clip's event call a method of the animator by
 * name. The reflection description lists the methods a clip may call; on creation the class
 * subscribes to the Animator's clip events, and each event is then looked up in that description
 * and invoked with its text argument. The hit methods pass the call on as named animator events
 * for whoever listens, while others act at once, playing a sound or an effect.
 */
#include "presentation/animator/unit_animator.h"

#include "engine/animation/animator.h"
#include "engine/content/content_library.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "engine/render/renderer.h"
#include "presentation/animator/unit_animator_preset.h"
#include "presentation/audio/global_audio_player.h"
#include "presentation/effects/impact_effects_settings.h"
#include "units/contracts/animator_events.h"
#include "utility/pools/effect_pool.h"

namespace korvath {

KORVATH_ENUM(AvatarMeshElement, None, Web);

KORVATH_DESCRIBE(AvatarElementContainer) {
    type.Field("type", &Self::type).Field("element", &Self::element).Field("mesh", &Self::mesh);
}

// "Check4HitStop" and "Check4HitEnd" are two names for one method, so clips may use either.
// Indices arrive as text and go through std::stoi: "2" gives 2, and text that does not start with
// a number throws.
KORVATH_DESCRIBE(UnitAnimator) {
    type.Field("switchToSpecialIdleDelay", &Self::switchToSpecialIdleDelay)
        .Field("inSpecialIdleDuration", &Self::inSpecialIdleDuration)
        .Field("OutlineWidth", &Self::OutlineWidth)
        .Field("preset", &Self::preset)
        .Field("idleAnimationsList", &Self::idleAnimationsList)
        .Field("BoneSettings", &Self::BoneSettings)
        .Field("skinVariants", &Self::skinVariants)
        .Field("elementContainers", &Self::elementContainers)
        .Field("bonesMap", &Self::bonesMap)
        .Inject(&Self::Construct);

    // What clips can call. Each takes no argument, or one as text.
    type.Method("AnimatorEvent", &Self::AnimatorEvent)
        .Method("Check4Hit", &Self::Check4Hit)
        .Method("Check4HitStart", &Self::Check4HitStart)
        .Method("Check4HitStop", &Self::Check4HitEnd)
        .Method("Check4HitEnd", &Self::Check4HitEnd)
        .Method("PlaySFX", &Self::PlaySFX)
        .Method("ApplyUnitAttribute", &Self::ApplyUnitAttribute)
        .Method("RemoveUnitAttribute", &Self::RemoveUnitAttribute)
        .Method("ShowDefendEffect", &Self::ShowDefendEffect)
        .Method("ShowDustEffectLand", &Self::ShowDustEffectLand)
        .Method("Evasion",
                [](Self& self, const std::string& index) { self.Evasion(std::stoi(index)); })
        .Method("SetIdleClip",
                [](Self& self, const std::string& index) { self.SetIdleClip(std::stoi(index)); })
        .Method("PlayEffect",
                [](Self& self, const std::string& id) {
                    self.CreateAndPlayEffect(&ContentLibrary::Current().Load<EffectPreset>(id));
                })
        .Method("PlayGameEffect", [](Self& self, const std::string& id) {
            self.PlayGameEffect(ContentLibrary::Current().Load<GameEffectPreset>(id));
        });
}

void UnitAnimator::OnCreate() {
    // The base class sets itself up before clip events can arrive. An object without an Animator
    // gets no subscription.
    AbstractUnitAnimator::OnCreate();
    if (const Handle<Animator> animator = Object().Get<Animator>()) {
        animator->OnClipEvent().Add(this, &UnitAnimator::CallEntryPoint);
    }
}

void UnitAnimator::CallEntryPoint(const ClipEvent& event) {
    const MemberInfo* method = TypeOf<UnitAnimator>().FindMethod(event.function);
    // A misspelt name in a clip costs only that event: it is logged with the object's name, and
    // the animation goes on.
    if (method == nullptr) {
        Log::Error("A clip of '{}' calls '{}', which the unit animator does not have",
                   Object().Name(), event.function);
        return;
    }
    const Value argument(event.argument);
    // The span covers as many values as the method has parameters, and there is just one value
    // behind it. It is empty for Check4Hit and holds one for PlaySFX, so a described method must
    // not take more than one.
    method->Invoke(ObjectRef::Of(*this), std::span(&argument, method->parameters.size()));
}

void UnitAnimator::Check4Hit() {
    AnimatorEvent(AnimatorEventsConfig::CHECK_FOR_HIT);
}

void UnitAnimator::Check4HitStart() {
    AnimatorEvent(AnimatorEventsConfig::CHECK_FOR_HIT_START);
}

void UnitAnimator::Check4HitEnd() {
    AnimatorEvent(AnimatorEventsConfig::CHECK_FOR_HIT_END);
}

void UnitAnimator::PlaySFX(std::string_view sfxName) const {
    // One unit up from the object's position, whatever the model's scale.
    GlobalAudioPlayer::PlaySFXAtPosition(sfxName, Object().Position() + axis::Up);
}

} // namespace korvath
