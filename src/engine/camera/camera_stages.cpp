#include "engine/camera/camera_stages.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

/// Yaw and pitch, in degrees, of a point that far from the screen's centre, in screens.
Vec2 AnglesOf(Vec2 offCentre, float fieldOfView) {
    const Vec2 extent = Vec2(Engine::Get<Screen>().Aspect(), 1.0f) * 2.0f *
                        std::tan(fieldOfView * 0.5f * DegreesToRadians);
    return glm::atan(offCentre * extent) * RadiansToDegrees;
}

/// Yaw, and pitch upwards.
Vec2 AnglesOf(Vec3 direction) {
    return Vec2(std::atan2(direction.x, direction.z),
                std::atan2(direction.y, Length(Horizontal(direction)))) *
           RadiansToDegrees;
}

Quat RotationOf(Vec2 angles) {
    return Euler(-Clamp(angles.y, -89.0f, 89.0f), angles.x, 0.0f);
}

/// Degrees by which a lens that rises over its subject may look down at it more steeply than
/// its view looks: the subject then stands in the lower part of the picture.
constexpr float SubjectBelowView = 20.0f;
/// Metres from a figure's middle to its back or front.
constexpr float HalfDepth = 0.25f;

/// How far above `subject` a lens that far beside it may be, looking down at it at `steepest`.
float HighestAt(float aside, float steepest) {
    return aside * std::tan(std::min(steepest, 80.0f) * DegreesToRadians);
}

/// Steepness, in degrees below the horizon, that the lens's sight of `subject` may reach when it
/// wants to look at it from the far end of `away`.
float SteepestSight(const CameraAvoidance& avoidance, Vec3 away) {
    return std::max(avoidance.steepest, PitchBelowHorizon(-away)) + SubjectBelowView;
}

/// The path, short of where its slide along a face would carry the lens so high over `subject`
/// that it looks down on him at more than `steepest`: a wall just behind him must not lift it
/// straight up over his head. It is never cut nearer to him than `closest`, though.
CameraAvoidance::Path NoSteeperThan(CameraAvoidance::Path path, Vec3 subject, float steepest,
                                    float closest) {
    const auto isTooSteep = [&](Vec3 lens) {
        return lens.y - subject.y > HighestAt(Length(Horizontal(lens - subject)), steepest);
    };
    if (!isTooSteep(path.end)) {
        return path;
    }
    // Where along the slide each test begins to fail, or to pass.
    const auto boundary = [&](auto&& passesAt) {
        float low = 0.0f;
        float high = 1.0f;
        for (int step = 0; step < 10; ++step) {
            const float middle = (low + high) * 0.5f;
            (passesAt(Lerp(path.bend, path.end, middle)) ? low : high) = middle;
        }
        return low;
    };
    const float level =
        isTooSteep(path.bend) ? 0.0f : boundary([&](Vec3 lens) { return !isTooSteep(lens); });
    const float clear = Distance(path.bend, subject) >= closest ? 0.0f : boundary([&](Vec3 lens) {
        return Distance(lens, subject) < closest;
    });
    path.end = Lerp(path.bend, path.end, std::max(level, clear));
    return path;
}

/// `folded`, `way` turned up a wall, shortened towards `closest` as far as it was turned up: a
/// wall right at his back would otherwise send the lens up it the whole length of its orbit,
/// several metres over his head, where he is seen small from straight above. Turned up only a
/// little, as the heading comes round to run along the wall, it keeps nearly all its length.
Vec3 ShortenedUp(Vec3 way, Vec3 folded, float closest) {
    const float length = Length(way);
    const float before = way.y / length;
    const float after = folded.y / Length(folded);
    const float up = Clamp01((after - before) / std::max(1.0f - before, 1e-3f));
    return Normalized(folded) * Lerp(length, std::min(length, closest), up);
}

} // namespace

KORVATH_DESCRIBE(CameraAxis) {
    type.Field("value", &Self::value)
        .Field("speed", &Self::speed)
        .Field("perFrame", &Self::perFrame)
        .Field("min", &Self::min)
        .Field("max", &Self::max)
        .Field("wraps", &Self::wraps);
}

KORVATH_DESCRIBE(CameraAim) {
    type.Field("offset", &Self::offset)
        .Field("screenPlace", &Self::screenPlace)
        .Field("deadZoneWidth", &Self::deadZoneWidth)
        .Field("deadZoneHeight", &Self::deadZoneHeight)
        .Field("damping", &Self::damping);
}

KORVATH_DESCRIBE(CameraNoise) {
    type.Field("amplitudeGain", &Self::amplitudeGain).Field("frequencyGain", &Self::frequencyGain);
}

KORVATH_DESCRIBE(CameraAvoidance) {
    type.Field("layers", &Self::layers)
        .Field("radius", &Self::radius)
        .Field("recovery", &Self::recovery)
        .Field("margin", &Self::margin)
        .Field("thin", &Self::thin)
        .Field("closest", &Self::closest)
        .Field("comfort", &Self::comfort)
        .Field("rise", &Self::rise)
        .Field("steepest", &Self::steepest)
        .Field("aside", &Self::aside);
}

float PitchBelowHorizon(Vec3 direction) {
    return -AnglesOf(direction).y;
}

Quat WithPitchAtMost(Quat rotation, float steepest) {
    const Vec2 angles = AnglesOf(rotation * axis::Forward);
    return -angles.y > steepest ? RotationOf({angles.x, -steepest}) : rotation;
}

Quat TurnedToHeading(Quat rotation, float heading, float share, Vec3 direction,
                     const CameraAim& aim, float fieldOfView, float sideways) {
    if (share <= 0.0f || Length(direction) < 1e-3f) {
        return rotation;
    }
    const Vec2 now = AnglesOf(rotation * axis::Forward);
    const float placed = AnglesOf(aim.screenPlace - 0.5f, fieldOfView).y;
    const auto turned = [&](float part) {
        const float yaw = now.x + DeltaAngle(now.x, heading) * part;
        const Vec3 ahead = Euler(0.0f, yaw, 0.0f) * axis::Forward;
        // Seen along that heading, the point's height above the horizon.
        const float up =
            std::atan2(direction.y, Dot(Horizontal(direction), ahead)) * RadiansToDegrees;
        return RotationOf({yaw, Lerp(now.y, up - placed, part)});
    };
    const auto isInSight = [&](Quat candidate) {
        const Vec3 seen = Inverse(candidate) * direction;
        return seen.z > 0.0f && std::abs(std::atan2(seen.x, seen.z) * RadiansToDegrees) <= sideways;
    };
    if (const Quat full = turned(share); isInSight(full)) {
        return full;
    }
    float low = 0.0f;
    float high = share;
    for (int step = 0; step < 8; ++step) {
        const float middle = (low + high) * 0.5f;
        (isInSight(turned(middle)) ? low : high) = middle;
    }
    return turned(low);
}

float DampedShare(float dampingSeconds, float seconds) {
    return dampingSeconds <= 0.0f ? 1.0f : 1.0f - std::pow(0.01f, seconds / dampingSeconds);
}

void CameraAxis::Advance(float seconds) {
    if (seconds > 0.0f) {
        value += inputValue * speed * (perFrame ? 1.0f : seconds);
    }
    if (value < min || value > max) {
        value = wraps && max > min ? min + Repeat(value - min, max - min) : Clamp(value, min, max);
    }
}

Quat CameraAim::Ideal(Vec3 direction, float fieldOfView) const {
    return RotationOf(AnglesOf(direction) - AnglesOf(screenPlace - 0.5f, fieldOfView));
}

Quat CameraAim::Follow(Quat current, Vec3 direction, float fieldOfView, float seconds) const {
    const Vec2 ideal = AnglesOf(Ideal(direction, fieldOfView) * axis::Forward);
    const Vec2 now = AnglesOf(current * axis::Forward);
    const Vec2 error(DeltaAngle(ideal.x, now.x), now.y - ideal.y);

    const Vec2 deadZone = AnglesOf(Vec2(deadZoneWidth, deadZoneHeight) * 0.5f, fieldOfView);
    const Vec2 limit = glm::max(deadZone, AnglesOf(Vec2(0.3f), fieldOfView));
    const Vec2 eased =
        Lerp(error, glm::clamp(error, -deadZone, deadZone), DampedShare(damping, seconds));
    return RotationOf(ideal + glm::clamp(eased, -limit, limit));
}

CameraAvoidance::Stop CameraAvoidance::Cast(Vec3 from, Vec3 to) const {
    const float distance = Distance(from, to);
    if (layers == LayerMask() || distance < 1e-3f) {
        return {distance};
    }
    const Ray ray{from, (to - from) / distance};
    const QueryFilter filter(layers, Triggers::Ignore);
    Stop stop{distance + margin};
    const ConvexShape sphere = ConvexShape::Sphere(from, radius);
    queries += 2;
    for (const RaycastHit& hit : Physics::CastAll(sphere, ray.direction, stop.distance, filter)) {
        // What the sphere overlaps at the start is met by the ray below, if it is in the way.
        if (hit.distance > 0.0f && !IsThin(*hit.collider)) {
            stop = {hit.distance, hit.normal};
            break;
        }
    }
    // The sphere misses a wall that it touches from the start, as when the subject climbs it.
    for (const RaycastHit& hit : Physics::RaycastAll(ray, stop.distance + radius, filter)) {
        if (!IsThin(*hit.collider)) {
            if (hit.distance - radius < stop.distance) {
                stop = {hit.distance - radius, hit.normal};
            }
            break;
        }
    }
    stop.distance = Clamp(stop.distance - margin, 0.0f, distance);
    return stop;
}

bool CameraAvoidance::IsThin(const Collider& collider) const {
    const Vec3 size = collider.WorldBounds().max - collider.WorldBounds().min;
    return size.x <= thin && size.z <= thin;
}

float CameraAvoidance::ClearDistance(Vec3 from, Vec3 to) const {
    return Cast(from, to).distance;
}

Vec3 CameraAvoidance::Fold(Vec3 from, Vec3 way) const {
    const float length = Length(way);
    if (layers == LayerMask() || length < 1e-3f) {
        return way;
    }
    const Vec3 direction = way / length;
    const float reach = std::min(closest, length);
    const Stop stop = Cast(from, from + direction * reach);
    // Only a wall folds the way; under a ceiling or over a floor the slide along it serves.
    if (!stop.normal || stop.distance >= reach - 1e-3f || std::abs(stop.normal->y) > 0.7f) {
        return way;
    }
    const Vec3 normal = Normalized(Horizontal(*stop.normal));
    const float into = -Dot(direction, normal);
    if (into <= 0.0f) {
        return way;
    }
    const auto folded = [&](float share) {
        return Normalized(direction + (normal + axis::Up) * (into * share));
    };
    const auto clearAt = [&](float share) {
        return ClearDistance(from, from + folded(share) * reach);
    };
    const auto isClear = [&](float share) { return clearAt(share) >= reach - 0.02f; };
    // Under a balcony, an awning or a corner's other wall the way up is shut too: the fold goes
    // only as far as it gains room, and where it gains none the slide along the wall serves.
    if (const float clearFolded = clearAt(1.0f); clearFolded < reach - 0.02f) {
        float best = 0.0f;
        float room = stop.distance;
        for (const float share : {0.25f, 0.5f, 0.75f, 1.0f}) {
            if (const float clear = share < 1.0f ? clearAt(share) : clearFolded;
                clear > room + 0.05f) {
                best = share;
                room = clear;
            }
        }
        return best > 0.0f ? Upright(folded(best), direction, normal) * length : way;
    }
    // To within a hundredth of the fold, a few centimetres of the lens's height.
    float low = 0.0f;
    float high = 1.0f;
    for (int step = 0; step < 7; ++step) {
        const float middle = (low + high) * 0.5f;
        (isClear(middle) ? high : low) = middle;
    }
    return Upright(folded(high), direction, normal) * length;
}

Vec3 CameraAvoidance::Upright(Vec3 folded, Vec3 wanted, Vec3 normal) const {
    // The view looks the way the player steers, away from `wanted`: seen that way, the subject
    // stands aside from the picture's middle by as much as the lens stands aside from that way.
    const Vec3 right = Normalized(Cross(axis::Up, -Horizontal(wanted)));
    const float most = std::sin(aside * DegreesToRadians);
    if (IsZero(right) || std::abs(Dot(folded, right)) <= most) {
        return folded;
    }
    // Turned about the wall's normal, the way keeps its distance from the wall.
    const float sign = Dot(Cross(normal, folded), axis::Up) > 0.0f ? 1.0f : -1.0f;
    const float upright = Angle(ProjectOnPlane(folded, normal), axis::Up);
    const auto turned = [&](float degrees) { return AngleAxis(sign * degrees, normal) * folded; };
    float low = 0.0f;
    float high = upright;
    for (int step = 0; step < 10; ++step) {
        const float middle = (low + high) * 0.5f;
        (std::abs(Dot(turned(middle), right)) > most ? low : high) = middle;
    }
    return turned(high);
}

Vec3 CameraAvoidance::Path::At(float length) const {
    const float first = Distance(start, bend);
    if (length <= first) {
        return first > 1e-4f ? Lerp(start, bend, length / first) : start;
    }
    const float second = Distance(bend, end);
    return second > 1e-4f ? Lerp(bend, end, std::min((length - first) / second, 1.0f)) : bend;
}

CameraAvoidance::Path CameraAvoidance::Route(Vec3 from, Vec3 way) const {
    const float length = Length(way);
    if (length < 1e-3f) {
        return {from, from, from};
    }
    const Vec3 direction = way / length;
    const Stop stop = Cast(from, from + way);
    const Vec3 bend = from + direction * stop.distance;
    Path path{from, bend, bend};
    if (!stop.normal || stop.distance >= length - 1e-3f) {
        return path;
    }
    const Vec3 along =
        (direction - *stop.normal * Dot(direction, *stop.normal)) * (length - stop.distance);
    if (Length(along) < 0.05f) {
        return path;
    }
    const Vec3 end = bend + Normalized(along) * ClearDistance(bend, bend + along);
    ++queries;
    if (!Physics::Linecast(from, end, QueryFilter(layers, Triggers::Ignore))) {
        path.end = end;
    }
    return path;
}

float CameraAvoidance::SteepestFrom(Vec3 subject, Vec3 feet, Vec3 wanted, Vec3 lens, Vec3 ahead,
                                    float fieldOfView) const {
    if (layers == LayerMask()) {
        return 90.0f;
    }
    const float limit = std::max(steepest, PitchBelowHorizon(subject - wanted));
    // Where nothing else keeps the lens out of the subject, it may have to look down past him, as
    // far as keeps him in the picture: his chest well inside it, and his feet above its foot. What
    // counts is how far down each stands in a view along `ahead`: from a lens beside him, sent
    // along a wall, he stands lower in it than the line down to him says.
    const Vec3 level = Horizontal(ahead);
    // From a lens high over him his head, nearest the lens, stands lowest in the picture; lower
    // still where the lens is out beyond him along the view and looks back down past the
    // vertical, so the angles run on past 90 degrees rather than stopping there. His back and
    // shoulders stand a little nearer the lens's side than the line through his middle.
    const auto seen = [&](Vec3 point, float nearer) {
        const Vec3 down = point - lens;
        const float before = Length(level) > 1e-3f ? Dot(Horizontal(down), Normalized(level))
                                                   : Length(Horizontal(down));
        return std::atan2(-down.y, before - nearer) * RadiansToDegrees;
    };
    const Vec3 head = subject + (subject - feet) * 0.3f;
    const float keepsInSight = std::max({seen(subject, 0.0f) - fieldOfView * 0.35f,
                                         seen(feet, HalfDepth) - fieldOfView * 0.42f,
                                         seen(head, HalfDepth) - fieldOfView * 0.42f});
    return std::max(limit, keepsInSight);
}

bool CameraAvoidance::Encloses(Vec3 lens) const {
    queries += layers != LayerMask() ? 1 : 0;
    return layers != LayerMask() &&
           !Physics::OverlapSphere(lens, 0.05f, QueryFilter(layers, Triggers::Ignore)).empty();
}

bool CameraAvoidance::Sees(Vec3 subject, Vec3 lens) const {
    ++queries;
    return Distance(subject, lens) >= closest * 0.99f && !Encloses(lens) &&
           (layers == LayerMask() ||
            !Physics::Linecast(subject, lens, QueryFilter(layers, Triggers::Ignore)));
}

CameraAvoidance::Path CameraClearance::Straight(const CameraAvoidance& avoidance, Vec3 from,
                                                Vec3 way) {
    const Vec3 end = from + Normalized(way) * avoidance.ClearDistance(from, from + way);
    return {from, end, end};
}

std::optional<Vec3> CameraClearance::RoomiestNear(const CameraAvoidance& avoidance, Vec3 subject,
                                                  Vec3 way) {
    const Vec3 wanted = Normalized(way);
    const float heading = std::atan2(wanted.x, wanted.z) * RadiansToDegrees;
    const float pitch = -PitchBelowHorizon(wanted);
    // The view keeps looking the way the player steers, away from `way`: a way that stands aside
    // from its vertical by more than `aside` would leave the subject at the picture's edge, so
    // those come after every way that does not.
    const Vec3 right = Normalized(Cross(axis::Up, -Horizontal(wanted)));
    const float aside = std::sin(avoidance.aside * DegreesToRadians);
    struct Candidate {
        Vec3 direction;
        bool isAside = false;
        /// In front of him: the view along the heading would look down past him from there.
        bool isBeyond = false;
        float off = 0.0f;
    };
    std::vector<Candidate> candidates;
    for (const float turn :
         {0.0f, 20.0f, -20.0f, 40.0f, -40.0f, 60.0f, -60.0f, 90.0f, -90.0f, 120.0f, -120.0f}) {
        for (const float rise : {0.0f, 25.0f, 50.0f, 75.0f}) {
            const Vec3 direction =
                Euler(-Clamp(pitch + rise, -80.0f, 80.0f), heading + turn, 0.0f) * axis::Forward;
            const bool isAside = std::abs(Dot(direction, right)) > aside;
            // Aside, the lens is best kept low: a steep way is near `wanted` only because so little
            // of it is level, and from its end he would be seen from straight above.
            candidates.push_back(
                {direction, isAside, std::abs(turn) > 90.0f,
                 isAside ? std::abs(turn) + rise * 0.01f : Angle(direction, wanted)});
        }
    }
    // Nearest first, so that the casts stop at the first way with room; the ways that stand in
    // front of him last of all.
    std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
        if (a.isBeyond != b.isBeyond) {
            return b.isBeyond;
        }
        return a.isAside != b.isAside ? b.isAside : a.off < b.off;
    });
    for (const Candidate& candidate : candidates) {
        if (avoidance.ClearDistance(subject, subject + candidate.direction * avoidance.closest) >=
            avoidance.closest - 0.05f) {
            return candidate.direction;
        }
    }
    return std::nullopt;
}

CameraClearance::Goal CameraClearance::Aim(const CameraAvoidance& avoidance, Vec3 subject,
                                           Vec3 wanted) {
    Goal goal{.away = wanted - subject};
    const float length = Length(goal.away);
    if (length < avoidance.closest) {
        const Vec3 direction = length > 1e-3f ? goal.away / length : axis::Back;
        goal.away = direction * avoidance.closest;
    }
    const Vec3 folded = avoidance.Fold(subject, goal.away);
    if (folded != goal.away) {
        // Folded, the way goes no further than it is clear: a slide along whatever stops it now,
        // an awning or a cornice over him, would carry the lens out in front of him.
        goal.away = ShortenedUp(goal.away, folded, avoidance.closest);
        goal.folded = true;
        goal.level = Straight(avoidance, subject, goal.away);
    } else {
        goal.level = avoidance.Route(subject, goal.away);
    }
    if (avoidance.layers == LayerMask()) {
        return goal;
    }
    // Hemmed in, as in a corner under an awning: the nearest way round that has room, rather
    // than a lens on his head.
    if (Distance(subject, goal.level.end) < avoidance.closest * 0.9f) {
        if (const std::optional<Vec3> roomy = RoomiestNear(avoidance, subject, goal.away)) {
            goal.away = *roomy * Length(goal.away);
            goal.folded = true;
            goal.level = Straight(avoidance, subject, goal.away);
        }
    }
    const float steepest = SteepestSight(avoidance, goal.away);
    goal.level = NoSteeperThan(goal.level, subject, steepest, avoidance.closest);
    const float reach = Distance(subject, goal.level.end);
    const float comfort = std::min(avoidance.comfort, Length(goal.away));
    goal.lift = avoidance.rise * Clamp01(1.0f - reach / comfort);
    // Not so high that it looks straight down on him, with nothing else in the picture; yet high
    // enough to keep out of him.
    const Vec3 level = goal.level.end - subject;
    const float aside = Length(Horizontal(level));
    const float clearOfHim =
        std::sqrt(std::max(avoidance.closest * avoidance.closest - aside * aside, 0.0f)) - level.y;
    const float notTooSteep = HighestAt(aside, steepest) - level.y;
    goal.lift = std::max({std::min(goal.lift, notTooSteep), std::min(goal.lift, clearOfHim), 0.0f});
    goal.ceiling = goal.lift > 0.0f
                       ? avoidance.ClearDistance(subject, subject + axis::Up * avoidance.rise)
                       : avoidance.rise;
    goal.lift = std::min(goal.lift, goal.ceiling);
    return goal;
}

CameraAvoidance::Path CameraClearance::RouteAt(const CameraAvoidance& avoidance, Vec3 subject,
                                               const Goal& goal, float& lift) {
    const auto routeAt = [&](float height) {
        if (height <= 0.0f) {
            return goal.level;
        }
        const Vec3 from = subject + axis::Up * height;
        return goal.folded ? Straight(avoidance, from, goal.away)
                           : NoSteeperThan(avoidance.Route(from, goal.away), subject,
                                           SteepestSight(avoidance, goal.away), avoidance.closest);
    };
    lift = std::min(lift, goal.ceiling);
    CameraAvoidance::Path path = routeAt(lift);
    // Rising slowly would leave the lens inside the subject meanwhile.
    if (lift < goal.lift && Distance(path.end, subject) < avoidance.closest) {
        lift = goal.lift;
        path = routeAt(lift);
    }
    return path;
}

Vec3 CameraClearance::Keep(const CameraAvoidance& avoidance, Vec3 subject, Vec3 wanted,
                           float seconds, bool settled) {
    const Goal goal = Aim(avoidance, subject, wanted);
    _lift = settled ? Lerp(_lift, goal.lift,
                           DampedShare(goal.lift > _lift ? 0.25f : avoidance.recovery, seconds))
                    : goal.lift;
    const float length = Length(goal.away);
    const CameraAvoidance::Path path = RouteAt(avoidance, subject, goal, _lift);
    const float share = path.Length() / length;
    _share = settled && share > _share
                 ? Lerp(_share, share, DampedShare(avoidance.recovery, seconds))
                 : share;
    const Vec3 lens = path.At(_share * length);
    // Easing out along a way that begins at the subject's back would leave the lens inside it.
    if (Distance(lens, subject) < avoidance.closest &&
        Distance(path.end, subject) > Distance(lens, subject)) {
        _share = share;
        return path.end;
    }
    return lens;
}

Vec3 CameraClearance::Clear(const CameraAvoidance& avoidance, Vec3 subject, Vec3 wanted) const {
    const Goal goal = Aim(avoidance, subject, wanted);
    float lift = _lift;
    return RouteAt(avoidance, subject, goal, lift).end;
}

} // namespace korvath
