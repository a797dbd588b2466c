#pragma once

#include "engine/tween/tween.h"
#include "skills/web/throw/web_throw_model.h"

namespace korvath {

class ProgressivePoolObject;

enum class WebThrowStage { Pull, Rotate, Throw };

/// The object has left the strand.
inline constexpr std::string_view RotateEndAction = "rotateEnded";

/// Everything that happens to the object of one throw. The stages run in order, inside the skill's
/// routine, and throw if the object is destroyed meanwhile.
class IThrowingObjectBehaviour : public Tracked {
public:
    virtual const Event<std::string_view>& OnThrowAction() const = 0;
    virtual const Event<>& RemoveWebAction() const = 0;
    /// Empty once it is gone.
    virtual Handle<SceneObject> ThrowingObject() const = 0;
    virtual void OnUse() = 0;
    virtual Routine StageBehaviour(WebThrowStage stage) = 0;
    virtual void SkillInterrupt(WebThrowStage stage) = 0;
    virtual void SkillComplete() = 0;
};

/// The spin. The object becomes the child of an anchor that follows the hero and turns, until it is
/// on the far side from where it is to land.
class AbstractThrowingObjectBehaviour : public IThrowingObjectBehaviour {
public:
    AbstractThrowingObjectBehaviour(IUnit& unitInvoker, const WebThrowSkillModel& model);
    ~AbstractThrowingObjectBehaviour() override { KillSequences(); }

    const Event<std::string_view>& OnThrowAction() const final { return _onThrowAction; }
    const Event<>& RemoveWebAction() const final { return _removeWebAction; }
    Routine StageBehaviour(WebThrowStage stage) final;

protected:
    virtual void Pull() {}
    virtual float RotateHeight() const = 0;
    virtual void PrepareTrail() = 0;
    virtual void RotateObjectPreparations() {}
    virtual Routine Throw() = 0;

    /// Starts the last turn and the rise of the flight, and waits for the hero's wind-up.
    Routine WindUp();
    /// Lets go of the strand and returns the seconds that the flight is to take.
    float Release();
    /// Keeps the tween, to be killed if the throw is cut short.
    void Sequence(Tween tween) { _sequences.push_back(std::move(tween)); }
    /// Stops all motion, frees the object and destroys the anchor.
    void LetGo();
    void AttachTrail(const std::string& key, Handle<SceneObject> parent);
    void ReturnTrail();
    DamageObject Stamped(const DamageObject& damage) const;

    const WebThrowSkillModel& _data;
    IUnit& _unitInvoker;
    Vec3 _landObjectPosition{0.0f};
    /// For what moves the object beside the stage's own routine.
    CoroutineContainer _correctRotationDistanceCoroutine;

private:
    Routine Spin();
    Routine TurnToRelease(float oneSpin);
    /// Keeps the anchor under the hero's chest, and sweeps the strand's path.
    Routine ControlTargetAnchorPosition(float duration);
    void WriteDebugView(float rotateAngle);
    void KillSequences();

    Handle<SceneObject> _rotateAnchorObject;
    Handle<ProgressivePoolObject> _throwTrail;
    std::vector<Tween> _sequences;
    Handle<WebThrowDrawer> _webDrawer;
    Vec3 _startUnitDirection{0.0f};
    Event<std::string_view> _onThrowAction;
    Event<> _removeWebAction;
};

} // namespace korvath
