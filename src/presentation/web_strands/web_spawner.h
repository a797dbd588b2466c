#pragma once

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

namespace korvath {

struct MathWebData;

enum class WebState { None, Spawn, Destroy, Spawned };
enum class WebType { Soft, Line };

/// One strand. It grows from one object to another, stays between them, and at last falls, fades
/// and removes itself, so keep it as a Handle.
class IWebRenderer : public virtual Tracked {
public:
    /// It has reached its target.
    virtual const Event<>& OnSpawnComplete() const = 0;
    virtual const Event<>& OnDestroyed() const = 0;

    /// An end whose object is destroyed stays where it was.
    virtual void Shoot(Handle<SceneObject> from, Handle<SceneObject> to) = 0;
    virtual void SetTargetConstraint(Handle<SceneObject> targetTransform) = 0;
    /// Lets go of both objects and fades; the detached ends fall meanwhile.
    virtual void Despawn(bool detachStart, bool detachFinish) = 0;
    /// The same over a given number of game seconds.
    virtual void Destroy(float duration) = 0;
    /// Removes it at once.
    virtual void Destroy() = 0;
};

class IWebSpawner : public virtual Tracked {
public:
    /// While this is off, every strand stands still.
    virtual bool IsWebVisible() const = 0;
    virtual void SetIsWebVisible(bool visible) = 0;

    /// A strand that shows nothing until it is shot. The data is copied.
    virtual Handle<IWebRenderer> Spawn() = 0;
    virtual Handle<IWebRenderer> Spawn(const MathWebData& spawnWebData,
                                       const MathWebData& destroyWebData) = 0;
    /// Throws std::invalid_argument for a kind of strand that it does not make.
    virtual void Destroy(IWebRenderer& web) = 0;
    /// Removes every strand, without their events.
    virtual void ClearAll() = 0;
};

} // namespace korvath
