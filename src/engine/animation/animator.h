#pragma once

#include "engine/animation/animator_parameters.h"
#include "engine/animation/humanoid.h"
#include "engine/assets/clip_data.h"
#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

namespace korvath {

class AnimatorController;

/// Where a layer of an animator is.
struct AnimatorStateInfo {
    std::string name;
    int id = 0;                     ///< The variant.
    float normalizedTime = 0.0f;    ///< 0 to 1 through the motion.
    const ClipData* clip = nullptr; ///< Of a mix, the one that weighs most.
};

/// Plays a controller's clips on the model whose nodes are the children of its object.
///
/// States, events and root motion advance in the animation phase of every frame, drawn or not. The
/// bones are posed only when somebody reads one, and are then always up to date. Each event of a
/// clip fires exactly once a pass, however long the frame, unless its state is left first.
/// Parameters and states are kept while the animator is disabled.
class Animator final : public Component, private IPoseSource {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    /// It has a controller, and its object has been active.
    bool IsInitialized() const;
    /// Null when it has none.
    std::shared_ptr<const AnimatorController> Controller() const;
    /// Starts afresh: parameters, layer weights and states are those of the new controller.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    /// The hash by which a parameter can be named in place of its name.
    static constexpr int Hash(std::string_view name) { return ParameterId(name).hash; }
    /// The controller's parameters. Others can be written and read too, to no effect.
    std::span<const ParameterInfo> Parameters() const;
    float GetFloat(ParameterId id) const { return _parameters.Get(id); }
    int GetInt(ParameterId id) const { return TruncateToInt(_parameters.Get(id)); }
    bool GetBool(ParameterId id) const { return _parameters.Get(id) != 0.0f; }
    void SetFloat(ParameterId id, float value) { _parameters.Set(id, value); }
    void SetInt(ParameterId id, int value) { _parameters.Set(id, static_cast<float>(value)); }
    void SetBool(ParameterId id, bool value) { _parameters.Set(id, value ? 1.0f : 0.0f); }
    /// Acted on at the next update, with the ints as they are then. Of several, the last wins.
    void SetTrigger(ParameterId id) { _parameters.SetTrigger(id); }
    void ResetTrigger(ParameterId id) { _parameters.ResetTrigger(id); }
    bool IsTriggerSet(ParameterId id) const;

    /// The summary of the clip that `trigger` plays when "<trigger>Id" is `id`, or null.
    const ClipSummary* FindClip(std::string_view trigger, int id) const;

    /// A layer that does not exist throws std::out_of_range.
    int LayerCount() const;
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo CurrentState(int layer = 0) const;
    /// Cuts to a state, in whichever layer has it. Throws std::invalid_argument if none does.
    void Play(ParameterId state, float normalizedTime = 0.0f);

    /// Advances by hand. With 0 it acts on triggers and parameters without moving the clock.
    void Update(float seconds);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    /// Whether it ignores the time scale.
    bool UsesRealTime() const { return _realTime; }
    void SetUsesRealTime(bool realTime) { _realTime = realTime; }

    /// Raised after the animator has advanced, so a listener sees the new pose and may do anything.
    const Event<const ClipEvent&>& OnClipEvent() const { return _onClipEvent; }

    /// Whether the travel and turning of the clips move its object.
    bool ApplyRootMotion() const { return _applyRootMotion; }
    void SetApplyRootMotion(bool apply) { _applyRootMotion = apply; }
    /// The clips' travel in the last update, in world space, whether or not it was applied.
    Vec3 DeltaPosition() const { return _deltaPosition; }
    Quat DeltaRotation() const { return _deltaRotation; }
    /// Where that travel ends.
    Vec3 RootPosition() const;

    /// Empty when the model lacks the bone.
    Handle<SceneObject> GetBone(HumanoidBone bone);
    /// The targets stay as they are set. A listener of OnIkPass may set them for each update.
    IkTargets& Ik() { return _ik; }
    const Event<>& OnIkPass() const { return _onIkPass; }

private:
    KORVATH_REFLECTED;
    struct Playback;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ResolvePose(const SceneObject& bone) override;

    void Start();
    Playback& RequireLayer(int layer) const;
    void OnFrame();
    void BindSkeleton();
    void InvalidatePose();
    void MeasureTravel(float seconds);
    void MoveRoot(Vec3 travel, Quat turn);

    AssetRef<AnimatorController> _controllerAsset;
    float _speed = 1.0f;
    bool _realTime = false;
    bool _applyRootMotion = false;

    std::shared_ptr<const AnimatorController> _controller;
    AnimatorParameters _parameters;
    std::unique_ptr<Playback> _playback;
    std::unique_ptr<class Skeleton> _skeleton;
    IkTargets _ik;
    Event<const ClipEvent&> _onClipEvent;
    Event<> _onIkPass;
    Subscription _frames;
    Vec3 _deltaPosition{0.0f};
    Quat _deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _lastPosition{0.0f};
    Vec3 _velocity{0.0f};
    float _smoothedSeconds = -1.0f; ///< The frame length that `_smoothing` is for.
    float _smoothing = 0.0f;
    bool _isCreated = false;
    bool _isPoseStale = false;
};

} // namespace korvath
