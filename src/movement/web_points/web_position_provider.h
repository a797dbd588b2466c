#pragma once

#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/injection/lifecycle.h"

#include <optional>

namespace korvath {

class Collider;
class ICameraManager;
class IUnit;
class IUnitBody;
class WebHandle;
class WebSwingVolumeProvider;
struct StickInputSignal;
struct WebInteractionConfig;

enum class WebSwingHand { Left, Right };

constexpr WebSwingHand OtherHand(WebSwingHand hand) {
    return hand == WebSwingHand::Left ? WebSwingHand::Right : WebSwingHand::Left;
}

struct WebSwingPoint {
    Vec3 Position;
    WebSwingHand Hand = WebSwingHand::Left;
};

/// Finds the places that the hero's strands are shot at.
class IWebPositionProvider : public virtual Tracked {
public:
    // The result of the latest search for a zip point.
    virtual bool HasZipPoint() const = 0;
    virtual bool IsEnemyZipPoint() const = 0;
    virtual Vec3 CurrentZipPoint() const = 0;

    /// Picks the handle in sight that is nearest to the camera's axis. The current one is kept
    /// until another is clearly better.
    virtual void SearchPointForZipping(const IUnitBody& player) = 0;
    virtual void ClearCurrentZipPoint() = 0;

    virtual void OnStickInputChange(const StickInputSignal& signal) = 0;
    /// A point ahead and above, on the side of `preferredHand` unless the other is much better.
    virtual std::optional<WebSwingPoint> GetPointForSwinging(const IUnitBody& player,
                                                             WebSwingHand preferredHand) = 0;

    /// Where the level's fight is, on the ground, while one is played: a swing that comes to it
    /// lets the hero down there rather than carry him on past it.
    virtual void SetSwingGoal(std::optional<Vec3> goal) = 0;
    virtual std::optional<Vec3> SwingGoal() const = 0;
};

class WebPositionProvider final : public IWebPositionProvider {
public:
    WebPositionProvider(const WebInteractionConfig& config, ICameraManager& cameraManager)
        : _config(config), _cameraManager(cameraManager) {}

    bool HasZipPoint() const override { return _hasZipPoint; }
    bool IsEnemyZipPoint() const override { return _isEnemyZipPoint; }
    Vec3 CurrentZipPoint() const override { return _current.point; }
    void SearchPointForZipping(const IUnitBody& player) override;
    void ClearCurrentZipPoint() override { _hasZipPoint = false; }
    void OnStickInputChange(const StickInputSignal& signal) override;
    std::optional<WebSwingPoint> GetPointForSwinging(const IUnitBody& player,
                                                     WebSwingHand preferredHand) override;
    void SetSwingGoal(std::optional<Vec3> goal) override { _swingGoal = goal; }
    std::optional<Vec3> SwingGoal() const override { return _swingGoal; }

private:
    struct ZipPoint {
        Handle<WebHandle> handle;
        Vec3 point;
    };

    /// What a hit handle would make the choice, and how far off the aim that is.
    struct Rating {
        ZipPoint choice;
        float score = 0.0f;
    };

    std::optional<ZipPoint> ChooseZipPoint(const IUnitBody& player) const;
    /// `distance` is that of the hit, which matters only for a handle that is not fixed.
    /// `currentScore` is how far off the aim the current point lies, when there is one.
    Rating Rate(const Ray& aim, const Collider& collider, const Handle<WebHandle>& handle,
                float distance, float currentScore) const;
    bool CanZipToPoint(Vec3 point, const IUnitBody& player) const;
    Vec3 SwingAim();
    bool IsInSwingVolume(Vec3 point);

    const WebInteractionConfig& _config;
    ICameraManager& _cameraManager;
    ZipPoint _current;
    bool _hasZipPoint = false;
    bool _isEnemyZipPoint = false;
    Vec2 _stickDirection;
    Handle<WebSwingVolumeProvider> _webSwingVolumeProvider;
    std::optional<Vec3> _swingGoal;
};

/// While enabled, searches for the unit's zip point in every frame. It always passes on the stick.
class IWebHandlesScanner : public virtual Tracked {
public:
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void SetUnit(Handle<IUnit> unit) = 0;
};

class WebHandlesScanner final : public IWebHandlesScanner, public ITickable {
public:
    explicit WebHandlesScanner(IWebPositionProvider& webPositionProvider)
        : _webPositionProvider(webPositionProvider) {}

    void Enable() override { _isEnabled = true; }
    void Disable() override { _isEnabled = false; }
    void SetUnit(Handle<IUnit> unit) override;
    void Tick() override;

private:
    IWebPositionProvider& _webPositionProvider;
    Handle<IUnit> _unit;
    bool _isEnabled = false;
    Subscription _stick;
};

} // namespace korvath
