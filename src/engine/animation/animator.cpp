/*
 * Plays a controller's layered state graph on a figure and poses its skeleton only when a bone is
 * read. Each frame measures how the object has travelled, advances the layers, moves the root,
 * runs the inverse kinematics pass and then reports clip events. Advancing only marks the pose
 * stale; ResolvePose does the work later. Playback exists from Start until the controller is
 * replaced or the component destroyed, and without it updates do nothing and layer access throws.
 */
#include "engine/animation/animator.h"

#include "engine/animation/inverse_kinematics.h"
#include "engine/animation/skeleton.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace korvath {

// The two vectors run in parallel: one index means the same layer in both.
struct Animator::Playback {
    std::vector<LayerPlayer> layers;
    std::vector<float> weights;
};

KORVATH_DESCRIBE(Animator) {
    type.Field("controller", &Self::_controllerAsset)
        .Field("speed", &Self::_speed)
        .Field("realTime", &Self::_realTime)
        .Field("applyRootMotion", &Self::_applyRootMotion)
        .Method("SetTrigger", [](Self& self, const std::string& name) { self.SetTrigger(name); });
}

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {}

Animator::~Animator() = default;

bool Animator::IsInitialized() const {
    return _playback != nullptr;
}

std::shared_ptr<const AnimatorController> Animator::Controller() const {
    return _controller ? _controller : _controllerAsset.Shared();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _playback.reset();
    // Cleared so that setting an empty controller really stops the animator, as Controller would
    // otherwise fall back to the asset.
    _controllerAsset = {};
    _controller = std::move(controller);
    if (_isCreated) {
        Start();
    }
}

std::span<const ParameterInfo> Animator::Parameters() const {
    const auto controller = Controller();
    return controller ? std::span(controller->Parameters()) : std::span<const ParameterInfo>();
}

bool Animator::IsTriggerSet(ParameterId id) const {
    return std::ranges::count(_parameters.PendingTriggers(), id) > 0;
}

const ClipSummary* Animator::FindClip(std::string_view trigger, int id) const {
    const auto controller = Controller();
    return controller ? controller->FindClip(trigger, id) : nullptr;
}

// Being zero without playback, it makes RequireLayer throw before it reaches the null pointer.
int Animator::LayerCount() const {
    return _playback ? static_cast<int>(_playback->layers.size()) : 0;
}

float Animator::LayerWeight(int layer) const {
    return RequireLayer(layer).weights[layer];
}

void Animator::SetLayerWeight(int layer, float weight) {
    RequireLayer(layer).weights[layer] = Clamp01(weight);
}

// Of the clips being blended, the heaviest is reported: with weights 0.3 and 0.7 it is the second.
// With no clips the pointer is null.
AnimatorStateInfo Animator::CurrentState(int layer) const {
    const LayerPlayer::Playing& playing = RequireLayer(layer).layers[layer].Stack().back();
    return {_controller->Graph().states[playing.state].name, playing.variant->id, playing.progress,
            playing.clips.empty()
                ? nullptr
                : std::ranges::max(playing.clips, {}, &LayerPlayer::WeightedClip::weight).clip};
}

// The state itself decides which layer plays it; the other layers carry on.
void Animator::Play(ParameterId state, float normalizedTime) {
    const int index = _playback ? _controller->Graph().FindState(state) : -1;
    if (index < 0) {
        throw std::invalid_argument("The animator has no such state");
    }
    _playback->layers[_controller->Graph().states[index].layer].Play(index, normalizedTime);
    InvalidatePose();
}

void Animator::Update(float seconds) {
    if (!_playback) {
        return;
    }
    PlaybackResult result;
    for (LayerPlayer& layer : _playback->layers) {
        // Only the bottom layer moves the figure.
        if (&layer == &_playback->layers[0]) {
            layer.Advance(std::max(seconds, 0.0f), result);
            continue;
        }
        // A separate result lets an upper layer's events through while its travel and turn are
        // discarded.
        PlaybackResult upper;
        layer.Advance(std::max(seconds, 0.0f), upper);
        result.events.insert(result.events.end(), upper.events.begin(), upper.events.end());
    }
    InvalidatePose();
    MoveRoot(result.travel, result.turn);
    if (_onIkPass.HasListeners()) {
        _onIkPass.Invoke();
        // A listener may have read a bone, and so settled the pose, before the targets were final.
        InvalidatePose();
    }
    for (const ClipEvent* event : result.events) {
        _onClipEvent.Invoke(*event);
    }
}

// Gives the same place whether or not root motion is applied. From x = 2 with a step of 0.1, the
// object either already stands at 2.1 or has the step added here.
Vec3 Animator::RootPosition() const {
    return Object().Position() + (_applyRootMotion ? Vec3(0.0f) : _deltaPosition);
}

Handle<SceneObject> Animator::GetBone(HumanoidBone bone) {
    BindSkeleton();
    return _skeleton ? _skeleton->Bone(bone) : Handle<SceneObject>();
}

void Animator::OnCreate() {
    _isCreated = true;
    Start();
}

void Animator::OnEnable() {
    // Starting afresh keeps a move made while disabled from being measured as one very fast frame.
    _lastPosition = Object().Position();
    _velocity = Vec3(0.0f);
    _frames = Engine::Current().OnPhase(FramePhase::Animation, [this] { OnFrame(); });
    InvalidatePose();
}

void Animator::OnDisable() {
    _frames = {};
}

void Animator::OnDestroy() {
    _playback.reset();
    _skeleton.reset();
}

void Animator::ResolvePose(const SceneObject& bone) {
    if (_skeleton) {
        _skeleton->NoteRead();
    }
    if (!_isPoseStale || !_playback) {
        return;
    }
    // Without inverse kinematics each bone depends only on its ancestors, so a figure whose head
    // alone is read need not pose its limbs.
    if (IsIdle(_ik)) {
        // The flag stays set, because other bones may still need posing when they are read.
        _skeleton->Pose(_playback->layers, _playback->weights, bone);
        return;
    }
    // Cleared before posing, so that a bone read which comes back here in the meantime returns at
    // the check above.
    _isPoseStale = false;
    _skeleton->Pose(_playback->layers, _playback->weights);
    ApplyInverseKinematics(*_skeleton, _ik);
}

void Animator::Start() {
    // Stored even when it comes from the asset, since CurrentState and Play read this member
    // directly.
    _controller = Controller();
    if (!_controller) {
        return;
    }
    const StateGraph& graph = _controller->Graph();
    _parameters = graph.startingValues;
    auto playback = std::make_unique<Playback>();
    for (int layer = 0; layer < std::ssize(graph.layers); ++layer) {
        playback->layers.emplace_back(*_controller, layer, _parameters);
        playback->weights.push_back(graph.layers[layer].weight);
    }
    // Installed only once every layer is built, so a failure on the way leaves no half-made
    // playback.
    _playback = std::move(playback);
    if (_skeleton) {
        _skeleton->Unbind();
    }
    InvalidatePose();
}

Animator::Playback& Animator::RequireLayer(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        throw std::out_of_range(fmt::format("The animator has no layer {}", layer));
    }
    return *_playback;
}

void Animator::OnFrame() {
    const float seconds = _realTime ? Time::RealDelta() : Time::Delta();
    try {
        // Travel is measured over the true length of the frame, while the clips run at the chosen
        // speed: at speed 2 a frame of 0.016 seconds advances them by 0.032.
        MeasureTravel(seconds);
        Update(seconds * _speed);
    } catch (const std::exception& exception) {
        Log::Exception(exception, Object().Path());
    }
}

// The component that makes the model's nodes may be created after this one.
void Animator::BindSkeleton() {
    // Tried again on each call until the object has children.
    if (!_skeleton && Object().ChildCount() > 0) {
        _skeleton = std::make_unique<Skeleton>(Object(), static_cast<IPoseSource&>(*this));
    }
}

void Animator::InvalidatePose() {
    BindSkeleton();
    if (!_skeleton || !_playback) {
        return;
    }
    // Kept false while the layers are bound, so that ResolvePose does no posing on a half-updated
    // skeleton.
    _isPoseStale = false;
    for (const LayerPlayer& layer : _playback->layers) {
        _skeleton->Bind(layer);
    }
    _skeleton->Invalidate();
    _isPoseStale = true;
}

void Animator::MeasureTravel(float seconds) {
    constexpr float smoothingSeconds = 0.05f;
    constexpr float fastestTravel = 25.0f; // Anything faster is a jump from place to place.
    constexpr float slowestRise = 0.2f;
    // Returns before the last position is updated, so a move made during a frame of no length
    // counts in the next measured one.
    if (seconds <= 0.0f) {
        return;
    }
    const Vec3 position = Object().Position();
    const Vec3 velocity = (position - std::exchange(_lastPosition, position)) / seconds;
    // Speed is measured relative to the figure: one of size 2 moving at 6 units a second reads as
    // 3.
    const float size = (_skeleton ? _skeleton->Size() : 1.0f) * Object().WorldScale().y;
    const Vec3 local = Horizontal(Object().InverseTransformDirection(velocity));
    // Frames mostly last alike, so the share of the new velocity is worked out again only when
    // the length of the frame changes.
    if (seconds != _smoothedSeconds) {
        _smoothedSeconds = seconds;
        // The exponential makes the smoothing independent of the frame rate. A frame of 0.05
        // seconds takes about 0.63 of the new velocity, one of 0.016 about 0.27.
        _smoothing = 1.0f - std::exp(-seconds / smoothingSeconds);
    }
    _velocity =
        Lerp(_velocity, ClampLength(local / std::max(size, 0.01f), fastestTravel), _smoothing);

    constexpr ParameterId speed = measured::Speed;
    constexpr ParameterId heading = measured::Heading;
    constexpr ParameterId levelTime = measured::LevelTime;
    SetFloat(speed, Length(_velocity));
    SetFloat(heading, SignedAngle(axis::Forward, _velocity, axis::Up));
    // Uses the raw vertical speed, not the smoothed one, so a single frame of rising or falling at
    // 0.2 or more resets the level time.
    const bool isLevel = std::abs(velocity.y) < slowestRise;
    SetFloat(levelTime, isLevel ? GetFloat(levelTime) + seconds : 0.0f);
}

void Animator::MoveRoot(Vec3 travel, Quat turn) {
    _deltaPosition = Vec3(0.0f);
    _deltaRotation = turn;
    if (travel == Vec3(0.0f) && turn == Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        return;
    }
    SceneObject& object = Object();
    const float size = _skeleton ? _skeleton->Size() : 1.0f;
    // Worked out even when root motion is off, for RootPosition. A travel of 0.1 with size 1.2 and
    // scale 2 becomes 0.24, in the direction the object faced before this turn.
    _deltaPosition = object.TransformDirection(travel * size * object.WorldScale());
    if (_applyRootMotion) {
        object.SetPosition(object.Position() + _deltaPosition);
        // Normalized so that rounding errors do not build up over many small turns.
        object.SetLocalRotation(glm::normalize(object.LocalRotation() * turn));
    }
}

} // namespace korvath
