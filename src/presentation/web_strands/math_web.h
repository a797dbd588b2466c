#pragma once

#include <optional>

#include "presentation/web_strands/math_web_data.h"
#include "presentation/web_strands/web_spawner.h"
#include "presentation/web_strands/web_wave.h"

namespace korvath {

class EffectsPoolsManger;
class IWebConeEffect;
class LineRenderer;

/// A strand drawn as a waving line. It is reshaped in the late update, from where its two objects
/// are in that frame, while anyone sees the frames.
///
/// It always runs from what holds it to something solid: aimed at a point in open air, it reaches
/// on to whatever lies beyond that point. Letting go, it stays in the hand, and on its anchor or
/// the enemy it caught, following them as it fades; only an end that was let go and whose holder
/// is gone falls.
class MathWeb final : public Component, public IWebRenderer {
public:
    void Construct(EffectsPoolsManger& effects);
    void Init(const MathWebData& spawnData, const MathWebData& destroyData,
              Handle<IWebSpawner> webSpawner);

    const Event<>& OnSpawnComplete() const override { return _onSpawnComplete; }
    const Event<>& OnDestroyed() const override { return _onDestroyed; }
    void Shoot(Handle<SceneObject> from, Handle<SceneObject> to) override;
    void SetTargetConstraint(Handle<SceneObject> targetTransform) override {
        _finishTransform = targetTransform;
        _anchor.reset();
    }
    void Despawn(bool detachStart, bool detachFinish) override;
    void Destroy(float duration) override;
    void Destroy() override;

    WebState State() const { return _state; }
    const MathWebData& Data() const {
        return _state == WebState::Destroy ? _destroyData : _spawnData;
    }

    Handle<LineRenderer> Line;
    Handle<IWebConeEffect> WebCone;
    /// Once it holds, it narrows to this share of its thickness over these game seconds.
    float scaleWidth = 0.8f;
    float scaleWidthDuration = 0.3f;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void SetState(WebState state);
    void FollowObjects();
    /// The first solid thing on the way on from `from` through `target`, when nothing is near
    /// `target` itself; none when that is solid, or nothing lies beyond.
    static std::optional<Vec3> AnchorBeyond(Vec3 from, Vec3 target);
    static constexpr float MaxReachBeyond = 80.0f; ///< Metres past the target.
    void AdvanceClock();
    void CompleteSpawn();
    void Fall();
    void Draw();

    Handle<EffectsPoolsManger> _effects;
    Handle<IWebSpawner> _webSpawner;
    MathWebData _spawnData;
    MathWebData _destroyData;
    WebWave _wave;
    WebState _state = WebState::None;

    Handle<SceneObject> _startTransform;
    Handle<SceneObject> _finishTransform;
    Vec3 _start;
    Vec3 _finish; ///< Where the whole line ends: at the cone's tip.
    /// Where a strand aimed at open air ends instead: on what lies beyond that point.
    std::optional<Vec3> _anchor;
    bool _detachStart = true;
    /// Only a release that says so lets go of the far end: an anchor may be a mere marker, put
    /// away while the strand still fades.
    bool _detachFinish = false;

    float _currentTime = 0.0f; ///< In the present state.
    float _duration = 0.0f;
    float _progress = 0.0f;
    /// Follows the curve while growing or falling. A held strand keeps the value of its last
    /// growing frame, so the designers' curve must be near 0 towards its end for it to be taut.
    float _spawnFadeFactor = 0.0f;
    bool _isDestroyed = false;
    Event<> _onSpawnComplete;
    Event<> _onDestroyed;
};

/// Makes the game's strands. It survives scene loads; they do not.
class MathWebSpawner final : public Component, public IWebSpawner {
public:
    void Construct(Container& container);

    bool IsWebVisible() const override { return _isWebVisible; }
    void SetIsWebVisible(bool visible) override { _isWebVisible = visible; }
    Handle<IWebRenderer> Spawn() override { return Spawn(*spawnPreset, *destroyPreset); }
    Handle<IWebRenderer> Spawn(const MathWebData& spawnWebData,
                               const MathWebData& destroyWebData) override;
    void Destroy(IWebRenderer& web) override;
    void ClearAll() override;

    /// The strands that are alive, oldest first.
    const std::vector<Handle<MathWeb>>& Webs() const { return _webs; }
    /// For tuning: puts `spawnData` and `destroyData` into the presets.
    void CloneDataToPresets() const;

    TemplateRef webPrefab;
    AssetRef<MathWebBehaviourPreset> spawnPreset;
    AssetRef<MathWebBehaviourPreset> destroyPreset;
    MathWebData spawnData;
    MathWebData destroyData;

private:
    void OnCreate() override { Object().SetSurvivesSceneLoad(true); }

    Handle<Container> _container;
    std::vector<Handle<MathWeb>> _webs;
    bool _isWebVisible = true;
};

} // namespace korvath
