/*
 * Runs shot strands from launch to removal and keeps the list of those alive. The spawner
 * instantiates a strand and calls Init; Shoot then starts the Spawn state, which leads to Spawned,
 * and a release leads to Destroy and removal. Each late update first follows the holders, then
 * advances the clock, then moves loose ends, and draws last, so the picture uses that frame's
 * positions. Data() switches between the growing and the falling settings by state, which makes
 * the moment of a state change matter to whatever reads it.
 */
#include "presentation/web_strands/math_web.h"

#include "engine/content/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/injection/container.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/line_renderer.h"
#include "presentation/effects/effects_pools_manger.h"
#include "presentation/web_strands/web_cone_effect.h"
#include "utility/math/math_utilities.h"

namespace korvath {

KORVATH_ENUM(WebState, None, Spawn, Destroy, Spawned);
KORVATH_ENUM(WebType, Soft, Line);

KORVATH_DESCRIBE(MathWeb) {
    type.Field("Line", &Self::Line)
        .Field("WebCone", &Self::WebCone)
        .Field("scaleWidth", &Self::scaleWidth)
        .Field("scaleWidthDuration", &Self::scaleWidthDuration)
        .Inject(&Self::Construct);
}

KORVATH_DESCRIBE(MathWebSpawner) {
    type.Field("webPrefab", &Self::webPrefab)
        .Field("spawnPreset", &Self::spawnPreset)
        .Field("destroyPreset", &Self::destroyPreset)
        .Field("spawnData", &Self::spawnData)
        .Field("destroyData", &Self::destroyData)
        .Inject(&Self::Construct);
}

void MathWeb::Construct(EffectsPoolsManger& effects) {
    _effects = effects;
}

void MathWeb::OnCreate() {
    // The late update skips Draw while frames are not drawn, so the line may be out of date when
    // drawing starts again. The None test comes before the spawner is used, because a strand that
    // has not been through Init has no spawner yet.
    Engine::Current().OnDrawingStarts().Add(this, [this] {
        if (IsActiveAndEnabled() && _state != WebState::None && _webSpawner->IsWebVisible()) {
            Draw();
        }
    });
}

void MathWeb::Init(const MathWebData& spawnData, const MathWebData& destroyData,
                   Handle<IWebSpawner> webSpawner) {
    _spawnData = spawnData;
    _destroyData = destroyData;
    _webSpawner = webSpawner;
    SetState(WebState::None);
}

void MathWeb::SetState(WebState state) {
    // Before the change, so that a falling strand keeps the size of wave that it grew with.
    _wave.GenerateNoise(Data());
    _state = state;
    // Every state counts its time from zero. Callers set _duration themselves, before or after the
    // anchor but ahead of the next late update.
    _currentTime = 0.0f;
    _progress = state == WebState::Spawned ? 1.0f : 0.0f;
}

void MathWeb::Shoot(Handle<SceneObject> from, Handle<SceneObject> to) {
    if (_isDestroyed) {
        return;
    }
    _startTransform = from;
    _finishTransform = to;
    // The anchor is worked out once per shot. While it is set, the strand ends at that fixed point
    // even if the target object moves.
    _anchor = from && to ? AnchorBeyond(from->Position(), to->Position()) : std::nullopt;
    if (from && to) {
        // With a spawnRange of 5 to 25 and a distance of 10, farness is 0.25; a spawnDuration of
        // 0.2 to 0.6 then gives 0.3 seconds.
        const float farness = InverseLerp(_spawnData.spawnRange.x, _spawnData.spawnRange.y,
                                          Distance(from->Position(), to->Position()));
        _duration = Lerp(_spawnData.spawnDuration.x, _spawnData.spawnDuration.y, farness);
    }
    FollowObjects();
    SetState(WebState::Spawn);
}

std::optional<Vec3> MathWeb::AnchorBeyond(Vec3 from, Vec3 target) {
    const QueryFilter solid(QueryFilter().layers, Triggers::Ignore);
    const float distance = Distance(from, target);
    // The distance test also protects the division below. Something solid within 0.6 of the target
    // means that the strand can end there, so no anchor is needed.
    if (distance < 0.1f || !Physics::OverlapSphere(target, 0.6f, solid).empty()) {
        return std::nullopt;
    }
    const Ray ray{from, (target - from) / distance};
    // The ray starts at the hand, not at the target, so its length includes the way there: a
    // target 12 metres off gives a ray of 92.
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, distance + MaxReachBeyond, solid);
    return hit ? std::optional(hit->point) : std::nullopt;
}

void MathWeb::Despawn(bool detachStart, bool detachFinish) {
    _detachStart = detachStart;
    _detachFinish = detachFinish;
    Destroy(Vector2Utility::GetRandom(_destroyData.spawnDuration, Random::Cosmetic()));
}

void MathWeb::Destroy(float duration) {
    if (_isDestroyed) {
        return;
    }
    FollowObjects();
    _duration = duration;
    WebCone->DespawnAnimation(duration);
    SetState(WebState::Destroy);
}

void MathWeb::Destroy() {
    // The flag is set before the event goes out, so a handler that calls Destroy again returns
    // here. The spawner comes last, because it destroys the object that this component sits on.
    if (std::exchange(_isDestroyed, true)) {
        return;
    }
    _state = WebState::None;
    Line->points.clear();
    _onDestroyed.Invoke();
    _webSpawner->Destroy(*this);
}

void MathWeb::OnLateUpdate() {
    if (_state == WebState::None || !_webSpawner->IsWebVisible()) {
        return;
    }
    FollowObjects();
    AdvanceClock();
    // With a duration of 0.5 and a cone that takes 0.1, this starts at about 0.4, so that the cone
    // is open on arrival. The repeated calls in the following frames are ignored while it plays.
    if (_state == WebState::Spawn && _duration - _currentTime <= WebCone->AnimationDuration()) {
        WebCone->SpawnAnimation();
    } else if (_state == WebState::Destroy) {
        Fall();
    }
    // Only the picture needs its shape, which costs more than the rest of a strand.
    if (_state != WebState::None && Engine::Current().IsDrawn()) {
        Draw();
    }
}

void MathWeb::FollowObjects() {
    // A holder put away, such as an enemy gone back to his pool, holds nothing.
    for (Handle<SceneObject>* holder : {&_startTransform, &_finishTransform}) {
        if (*holder && !(*holder)->IsActiveInHierarchy()) {
            *holder = {};
        }
    }
    // An end without a holder keeps its last position, which is what lets Fall move it from frame
    // to frame.
    if (_startTransform) {
        _start = _startTransform->Position();
    }
    if (_finishTransform) {
        _finish =
            StopShortOf(_start, _anchor.value_or(_finishTransform->Position()), WebCone->Height());
    }
}

void MathWeb::AdvanceClock() {
    _currentTime += Time::Delta();
    if (_state == WebState::Spawned) {
        return;
    }
    // Comparing first means that a duration of zero gives a progress of 1 without a division.
    _progress = _currentTime < _duration ? _currentTime / _duration : 1.0f;
    if (_progress < 1.0f) {
        _spawnFadeFactor = Data().spawnFadeFactor.Evaluate(_progress);
        return;
    }
    if (_state == WebState::Spawn) {
        CompleteSpawn();
    } else {
        Destroy();
    }
}

void MathWeb::CompleteSpawn() {
    // The state changes before the event, so handlers already see Spawned. A handler may also
    // destroy the strand, and the late update checks for that before drawing.
    SetState(WebState::Spawned);
    // A strand that took less than a frame has not opened its cone yet.
    WebCone->SpawnAnimation();
    _effects->PlayAt(_spawnData.attachConeEffect.tag, _finish, LookRotation(_start - _finish));
    _onSpawnComplete.Invoke();
}

void MathWeb::Fall() {
    // The speed is constant: a gravity of 3 over a frame of 0.02 seconds lowers a loose end by
    // 0.06 metres.
    const float drop = _destroyData.gravity * Time::Delta();
    if (_detachStart && !_startTransform) {
        _start.y -= drop;
    }
    if (_detachFinish && !_finishTransform) {
        _finish.y -= drop;
    }
}

void MathWeb::Draw() {
    const MathWebData& data = Data();
    const Vec3 end = _state == WebState::Spawn ? Lerp(_start, _finish, _progress) : _finish;
    _wave.Shape(data, {_start, end, end, _spawnFadeFactor}, Line->points);
    // The cone sits on the last point of the waved line rather than on the straight end, so the
    // two stay joined.
    WebCone->SetPosition(Line->points.empty() ? end : Line->points.back(), _finish - _start);

    const float narrowing =
        _state == WebState::Spawned ? InverseLerp(0.0f, scaleWidthDuration, _currentTime) : 0.0f;
    // Halfway through the narrowing, a thickness of 2 and a scaleWidth of 0.8 give 2 * 0.9 = 1.8.
    Line->widthMultiplier = data.thickness * Lerp(1.0f, scaleWidth, narrowing);
    Line->startColor.a = _state == WebState::Destroy ? 1.0f - _progress : 1.0f;
    Line->endColor.a = Line->startColor.a;
}

void MathWebSpawner::Construct(Container& container) {
    _container = container;
}

Handle<IWebRenderer> MathWebSpawner::Spawn(const MathWebData& spawnWebData,
                                           const MathWebData& destroyWebData) {
    // A scene load takes strands away without telling the spawner, so handles that have gone null
    // are dropped here.
    std::erase(_webs, nullptr);
    const Handle<MathWeb> web = webPrefab->Instantiate<MathWeb>({.container = &*_container});
    web->Init(spawnWebData, destroyWebData, this);
    _webs.push_back(web);
    return web;
}

// MathWeb::Destroy() ends here after raising its event. Calling this directly removes the strand
// without that event.
void MathWebSpawner::Destroy(IWebRenderer& web) {
    auto* own = dynamic_cast<MathWeb*>(&web);
    if (own == nullptr) {
        throw std::invalid_argument("Math web spawner can't destroy " + ReadableName(typeid(web)));
    }
    std::erase(_webs, own);
    own->Object().Destroy();
}

void MathWebSpawner::ClearAll() {
    // The list is emptied before the loop, so nothing that happens during it can alter the
    // sequence being walked.
    for (const Handle<MathWeb>& web : std::exchange(_webs, {})) {
        if (web) {
            web->SetEnabled(false);
            web->Object().Destroy();
        }
    }
}

// Being const covers the spawner alone: the preset assets change in place, and later calls of
// Spawn() without arguments use the new values.
void MathWebSpawner::CloneDataToPresets() const {
    if (spawnPreset) {
        spawnPreset->CloneFrom(spawnData);
    }
    if (destroyPreset) {
        destroyPreset->CloneFrom(destroyData);
    }
}

} // namespace korvath
