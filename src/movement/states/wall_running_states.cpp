#include "movement/states/wall_running_states.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/input/input_manager.h"
#include "units/contracts/skill_models.h"
#include "units/unit_events.h"
#include "utility/math/camera_utility.h"

namespace korvath {
namespace {

constexpr std::string_view WallRunSpeedKey = "WallRunSpeed";
constexpr std::string_view WallRunStateKey = "WallRunDirection";
constexpr std::string_view IsWallRunningKey = "IsWallRunning";
constexpr std::string_view WallRunningTriggerKey = "ForceWallRun";

/// For a run that ends without its jump, as at death.
void DropOffWall(IUnit& unit) {
    StandUpBesideWall(unit, unit.Transform().Up());
    unit.Attributes().TryRemove(attr::WallRunning);
}

} // namespace

void BeginWallRunningMovementState::Enter() {
    const SceneObject& view = MainCamera();
    _cameraManager.GetCamera(CameraType::Static)
        ->Transform()
        .SetPositionAndRotation(view.Position(), view.Rotation());
    _cameraManager.SetCamera(CameraType::Static, false);
    Skills().InterruptAll();
    if (!Skills().Use(_settings.beginWallRunningSkill.Get()).IsUsed()) {
        Attributes().TryRemove(attr::BeginWallRunning);
    }
}

void BeginWallRunningMovementState::Exit() {
    if (!Unit().State().IsWallRunning()) {
        WallRunCamera::End(_cameraManager);
    } else if (Unit().Has(attr::Dead)) {
        DropOffWall(Unit());
    }
}

void WallRunningMovementState::Enter() {
    _swingOn.Reset();
    _stateRunningDuration = 0.0f;
    _hasGoneDownRound = false;
    _sideEdge.reset();
    _stepUpTo.reset();
    _jumpStarted = false;
    const Vec3 normal = Body().Transform().Up();
    const bool isFromGround = Unit().Has(attr::BeginWallRunningFromGround);
    _cameraForward = ToGroundPlane(isFromGround ? -normal : MainCamera().Forward());
    Attributes().TryRemove(attr::BeginWallRunningFromGround);

    const std::string button(_settings.SkillFamilyExecutor());
    _buttonState = _inputs.States().GetActionState(button).State();
    _enteredWithButtonHeld = _buttonState == ButtonState::HOLD;
    _subscriptions += _inputs.States().OnSetState().Subscribe(
        [this, button](std::string_view action, ButtonState state) {
            if (action == button) {
                _buttonState = state;
            }
        });
    _joystickInput = {};
    _subscriptions += Unit().Events().Subscribe<DirectionInputSignal>(
        [this](const DirectionInputSignal& signal) { _joystickInput = signal.Direction; });

    Animator().SetAnimatorFloat(WallRunSpeedKey, 1.0f);
    Animator().SetAnimatorBool(IsWallRunningKey, true);
    Animator().ToggleTrigger(WallRunningTriggerKey);

    const float frameTime = std::max(Time::Delta(), 1e-4f);
    _cachedSpeed = ClampLength(Body().Velocity() / frameTime, _settings.runSpeed);
    _camera.Begin(normal);
}

void WallRunningMovementState::Exit() {
    WallRunCamera::End(_cameraManager);
    Animator().SetAnimatorFloat(WallRunSpeedKey, 1.0f);
    _subscriptions.Clear();
    Animator().SetAnimatorBool(IsWallRunningKey, false);
    if (Unit().State().IsWallRunning()) {
        DropOffWall(Unit());
    }
}

void WallRunningMovementState::Move(Vec2, Vec2, float) {
    if (_jumpStarted || HasActiveSkills(Unit()) || Time::Scale() == 0.0f) {
        return;
    }
    if (_stepUpTo) {
        StepUp();
        return;
    }
    const IObstaclesDetector& detector = Unit().Detector();
    const std::optional<RaycastHit> wall = detector.HasWallUnderBody();
    if (IsJumpAsked() || !wall) {
        Jump(false);
        return;
    }
    if (!detector.HasEdgeForwardClimbing() && !TurnUpAtSideEdge(wall->normal)) {
        if (FindSetback(wall->normal)) {
            StepUp();
            return;
        }
        const std::optional<RaycastHit> beyond = detector.HasSurfaceUnderEdge(wall->point);
        Jump(beyond && Angle(axis::Up, beyond->normal) <= _settings.maxAngleToJumpOnRoof);
        return;
    }

    RefreshCameraForward();
    const Vec2 direction = CameraUtility::ConvertToCameraDirection(_joystickInput, _cameraForward);
    _cachedSpeed = WallVelocity(*wall, FromGroundPlane(direction));
    if (_sideEdge) {
        // Past the corner there is no wall to run on: the stick may turn him up or back, not on.
        const float towards = Dot(_cachedSpeed, *_sideEdge);
        if (towards > 0.0f) {
            _cachedSpeed -= *_sideEdge * towards;
            if (!IsZero(_cachedSpeed)) {
                Body().Transform().SetForward(Normalized(_cachedSpeed), wall->normal);
            }
        } else if (towards < 0.0f) {
            _sideEdge.reset();
        }
    }
    _cachedSpeed += StickToWallForce(*wall);
    if (const std::optional<Vec3> round = WayRound(*wall, _cachedSpeed)) {
        _cachedSpeed = *round;
    } else {
        Jump(false);
        return;
    }
    Animator().SetAnimatorFloat(WallRunSpeedKey, Length(_cachedSpeed) / _settings.runSpeed);
    Body().SetVelocity(_cachedSpeed);
    Body().ApplyVelocity(Time::Delta());

    const Vec3 normal = Body().Transform().Up();
    if (_stateRunningDuration > _settings.dampingDelay && !IsZero(_joystickInput)) {
        _camera.Follow(_cachedSpeed, normal);
    }
    _camera.KeepFacing(normal);
    _stateRunningDuration += Time::Delta();
}

// A run up a wall close by its corner leans past the corner, and then finds no wall ahead though
// the wall goes on above him. He keeps to the wall and goes on straight up, as long as the run is
// mostly upwards: one that comes along the wall to its end leaps off it as ever.
bool WallRunningMovementState::TurnUpAtSideEdge(Vec3 normal) {
    SceneObject& body = Body().Transform();
    const Vec3 forward = body.Forward();
    if (forward.y < _settings.isMoveStraightUp) {
        return false;
    }
    const Vec3 up = ProjectOnPlane(axis::Up, normal);
    if (Length(up) < 0.5f) {
        return false;
    }
    body.SetForward(Normalized(up), normal);
    if (Unit().Detector().HasEdgeForwardClimbing()) {
        const Vec3 lean = forward - Normalized(up) * Dot(forward, Normalized(up));
        if (Length(lean) > 1e-3f) {
            _sideEdge = Normalized(lean);
        }
        return true;
    }
    body.SetForward(forward, normal);
    return false;
}

// A tower steps back as it rises: the run up its face comes to a ledge a few metres deep, with the
// next face standing at its back. Rather than leap onto the ledge and start again there, the runner
// springs over it onto that face and runs on up.
bool WallRunningMovementState::FindSetback(Vec3 normal) {
    // As deep as a setback is, with the trim along its edge.
    constexpr float deepest = 4.0f;
    // Over the edge, which he comes to with his head above it.
    constexpr float overTheEdge = 2.0f;
    if (Body().Transform().Forward().y < _settings.isMoveUpCondition) {
        return false;
    }
    const float radius = Body().Radius();
    const Vec3 over = Body().Position() + axis::Up * overTheEdge + normal * radius;
    const IObstaclesDetector& detector = Unit().Detector();
    const std::optional<RaycastHit> face =
        detector.HasHit({over, -normal}, deepest, detector.WallsLayer());
    if (!face || face->distance < 2.0f * radius || Dot(face->normal, normal) < 0.95f) {
        return false;
    }
    // The body stands upright over the ledge as it crosses, so it lands on the face that high.
    const Vec3 onLedge = over - normal * (face->distance * 0.5f);
    const std::optional<RaycastHit> ledge =
        detector.HasHit({onLedge, axis::Down}, overTheEdge + 1.0f, detector.WallsLayer());
    if (!ledge) {
        return false;
    }
    const float clear = ledge->point.y + Body().Height() * 0.5f + 0.1f;
    const Vec3 landing = face->point + axis::Up * std::max(clear - face->point.y, 0.0f);
    if (!detector.HasRoomToStand(landing, face->normal)) {
        return false;
    }
    _stepUpTo = landing;
    _steppingUpFor = 0.0f;
    return true;
}

// Up till he is clear of the ledge, then straight across it on to the face, at the run's speed.
// Something on the ledge that holds him back ends the run there with a leap off the wall.
void WallRunningMovementState::StepUp() {
    constexpr float longest = 1.0f;
    _steppingUpFor += Time::Delta();
    if (_steppingUpFor > longest) {
        _stepUpTo.reset();
        Jump(false);
        return;
    }
    SceneObject& body = Body().Transform();
    const Vec3 at = body.Position();
    const Vec3 toFace = at.y < _stepUpTo->y ? axis::Up * (_stepUpTo->y - at.y) : *_stepUpTo - at;
    const float step = _settings.runSpeed * Time::Delta();
    if (Length(toFace) <= step && at.y >= _stepUpTo->y) {
        body.SetPosition(*_stepUpTo);
        _stepUpTo.reset();
        _cachedSpeed = body.Forward() * _settings.runSpeed;
        return;
    }
    const Vec3 way = Normalized(toFace);
    body.SetPosition(at + way * std::min(step, Length(toFace)));
    Body().SetVelocity(way * _settings.runSpeed);
}

bool WallRunningMovementState::IsJumpAsked() const {
    if (_enteredWithButtonHeld) {
        return _buttonState != ButtonState::HOLD;
    }
    return _buttonState == ButtonState::PRESS || _buttonState == ButtonState::HOLD;
}

// The stick keeps its meaning while it is held, however the camera swings.
void WallRunningMovementState::RefreshCameraForward() {
    const Vec2 current = ToGroundPlane(MainCamera().Forward());
    if (IsZero(_joystickInput)) {
        _cameraForward = current;
    } else if (_cameraManager.IsControlledByJoystick() &&
               Distance(_cameraForward, current) > _settings.minimalCameraForwardDlt) {
        _cameraForward = MoveTowards(_cameraForward, current,
                                     _settings.cameraForwardUpdateSpeed * Time::Delta());
    }
}

Vec3 WallRunningMovementState::WallVelocity(const RaycastHit& wall, Vec3 direction) {
    if (_settings.runSpeed == 0.0f || IsZero(direction)) {
        return MoveTowards(_cachedSpeed, Vec3(), _settings.stopMovementSpeed * Time::Delta());
    }
    float inputWeight = 1.0f;
    if (_settings.lockDirection && _settings.unlockDirectionDuration > 0.0f) {
        inputWeight = _settings.unlockDirectionPattern.Evaluate(_stateRunningDuration /
                                                                _settings.unlockDirectionDuration);
    }
    Vec3 input = FromToRotation(wall.normal, axis::Down) * direction;
    input.y = Clamp01(input.y);
    const Vec3 blended = LerpUnclamped(Normalized(_cachedSpeed), input, inputWeight);

    // A stick pulled straight back names no direction on the wall, and the run goes on as it was.
    const Vec3 wanted = ProjectOnPlane(blended, wall.normal);
    const Vec3 heading =
        Length(wanted) > 0.05f ? wanted : ProjectOnPlane(Body().Forward(), wall.normal);
    Body().Transform().SetForward(heading, wall.normal);

    const Vec3 velocity = Body().Forward() * _settings.runSpeed;
    Animator().SetAnimatorFloat(WallRunStateKey,
                                SignedAngle(axis::Up, velocity, wall.normal) / 90.0f);
    return velocity;
}

Vec3 WallRunningMovementState::StickToWallForce(const RaycastHit& wall) const {
    const Vec3 toWall = wall.point - Body().Position();
    const float distance = Length(toWall);
    const float offset = _settings.wallOffset;
    if (Dot(wall.normal, toWall) > 0.0f) {
        return wall.normal * std::min(distance, offset);
    }
    return wall.normal * (distance >= offset ? -offset : offset - distance);
}

// The body stands out from the wall, from the feet on it to the head, and the capsule round its
// middle misses what juts less far than that, such as a balcony. Trim shallower than the nearest
// probe is run over.
float WallRunningMovementState::ClearDistance(const RaycastHit& wall, Vec3 way, float reach) const {
    // About as thick as the body.
    constexpr float thickness = 0.25f;
    const QueryFilter solids(Settings().CollisionLayer(), Triggers::Ignore);
    float clear = reach;
    for (const float out : {0.5f, 0.9f, 1.3f, 1.7f}) {
        const Ray probe{wall.point + wall.normal * out, way};
        if (const auto hit = Physics::SphereCast(probe, thickness, reach, solids)) {
            clear = std::min(clear, hit->distance);
        }
    }
    return clear;
}

// What juts into the way a little ahead is run round, to whichever side leaves the longer way
// clear; down the wall only once in a run, since the stick turns the runner back up into what he
// went under, round and round. Where there is no way round, the runner springs off the wall before
// he reaches it.
std::optional<Vec3> WallRunningMovementState::WayRound(const RaycastHit& wall, Vec3 velocity) {
    constexpr float lookAhead = 1.5f;
    const Vec3 along = ProjectOnPlane(velocity, wall.normal);
    const float speed = Length(along);
    if (speed < 1e-3f) {
        return velocity;
    }
    const Vec3 way = along / speed;
    const float ahead = ClearDistance(wall, way, lookAhead);
    if (ahead >= lookAhead) {
        return velocity;
    }
    // Down the wall by more than this share of the way.
    constexpr float steepestWayDown = 0.2f;
    const auto clearOf = [&](Vec3 turned) {
        return turned.y < -steepestWayDown && _hasGoneDownRound
                   ? 0.0f
                   : ClearDistance(wall, turned, lookAhead);
    };
    for (const float turn : {40.0f, 80.0f}) {
        const Vec3 left = AngleAxis(turn, wall.normal) * way;
        const Vec3 right = AngleAxis(-turn, wall.normal) * way;
        const float leftClear = clearOf(left);
        const float rightClear = clearOf(right);
        if (std::max(leftClear, rightClear) >= lookAhead) {
            const Vec3 round = leftClear >= rightClear ? left : right;
            _hasGoneDownRound = _hasGoneDownRound || round.y < -steepestWayDown;
            Body().Transform().SetForward(round, wall.normal);
            return round * speed + (velocity - along);
        }
    }
    if (ahead > speed * Time::Delta() + Body().Radius() * 0.75f) {
        return velocity;
    }
    return std::nullopt;
}

void WallRunningMovementState::Jump(bool isRoof) {
    const std::optional<RaycastHit> wall = Unit().Detector().HasWallUnderBody();
    SceneObject& transform = Body().Transform();
    const Vec3 normal = transform.Up();
    const JumpData jump = GetJumpData(normal, isRoof);
    // Past the end of the wall the probe may find another wall farther back, behind the edge; he
    // leaves from where he is, or he would be set in the gap or in that wall.
    const bool isOwnWall =
        wall && Dot(wall->point - transform.Position(), normal) > -Body().Radius();
    transform.SetPosition((isOwnWall ? wall->point : transform.Position()) +
                          normal * Body().Radius());
    Skills().InterruptAll();
    IActiveSkill& leap = Skills().Get(_settings.jumpAwaySkill.Get());
    leap.Use({jump.direction, jump.isBackflip});
    _jumpStarted = true;
    if (IsButtonDown()) {
        SwingOnAfter(leap);
    }
}

bool WallRunningMovementState::IsButtonDown() const {
    const ButtonState state =
        _inputs.States().GetActionState(_settings.SkillFamilyExecutor()).State();
    return state == ButtonState::PRESS || state == ButtonState::HOLD;
}

// The swing button held as the run leaps off the wall, at its top or its end, asks for the next
// swing as a press would: it starts once the leap is over, while he is still in the air. Let go,
// landed, back on a wall or taken over by anything else, he does as the button says then.
void WallRunningMovementState::SwingOnAfter(IActiveSkill& leap) {
    _swingOn = Engine::Current().OnPhase(FramePhase::Tick, [this, leap = Handle(&leap)] {
        IUnit& unit = Unit();
        if (leap && leap->Status() == SkillStatus::Running && IsButtonDown()) {
            return;
        }
        const bool isFree =
            !unit.IsDyingOrDead() && !unit.State().IsOnGround() &&
            !unit.Attributes().HasAny({attr::WallRunning, attr::BeginWallRunning}) &&
            !HasActiveSkills(unit);
        if (isFree && IsButtonDown()) {
            ISkillTaskManager& skills = unit.CombatManager().SkillTaskManager();
            if (const Handle<IActiveSkill> swing =
                    skills.GetPreparedSkill(_settings.SkillFamilyExecutor())) {
                swing->Use();
            }
        }
        _swingOn.Reset();
    });
}

WallRunningMovementState::JumpData WallRunningMovementState::GetJumpData(Vec3 normal,
                                                                         bool isRoof) const {
    const auto lifted = [&](Vec3 direction) {
        direction.y = std::abs(direction.y) < _settings.minimalJumpOutY
                          ? _settings.minimalJumpOutY
                          : std::min(std::abs(direction.y), 1.0f);
        return direction;
    };
    const Vec3 push = normal * _settings.minimalJumpOutNormal;
    if (isRoof) {
        return {Normalized(lifted(Normalized(Body().Velocity())) - push)};
    }
    if (_settings.useCameraRayForJump) {
        const Vec3 sight = Normalized(Body().Position() - MainCamera().Position());
        const Vec3 mirrored = lifted(Normalized(glm::reflect(sight, normal)));
        return {Normalized(Dot(mirrored, normal) > 0.0f ? mirrored : push + axis::Up * mirrored.y)};
    }
    if (Angle(axis::Up, Body().Forward()) <= _settings.minimalAngleForBackflip) {
        return {Normalized(axis::Up + normal), true};
    }
    Vec3 direction = Body().Forward() + push;
    direction.y = std::max(direction.y, _settings.minimalJumpOutY);
    return {Normalized(direction)};
}

} // namespace korvath
