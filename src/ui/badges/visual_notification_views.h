#pragma once

#include "engine/content/asset_ref.h"
#include "engine/core/subscription.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace korvath {

class IVisualNotificationsService;
class PropertyAnimation;
class TextLabel;
struct UnitPreset;

struct VisualNotificationKeySelector {
    std::string Value;
};

enum class VisualNotificationStyle { Count, Info };

/// A badge on a button. Its object is active exactly while the counts of its keys add up to more
/// than 0.
class AbstractVisualNotificationView : public Component {
protected:
    virtual std::vector<std::string> Keys() const = 0;
    /// `count` is that of the one key that changed.
    virtual void OnValueUpdate(int count);

    void Construct(IVisualNotificationsService* service);
    int Total() const;

private:
    KORVATH_REFLECTED;
    void Initialize();
    void SetNotificationsCount(int count) const;

    Handle<SceneObject> _infoIcon; ///< Optional.
    Handle<TextLabel> _countLabel; ///< Optional.
    VisualNotificationStyle _style = VisualNotificationStyle::Count;

    Handle<IVisualNotificationsService> _service;
    Subscriptions _subscriptions;
};

class VisualNotificationKeyView final : public AbstractVisualNotificationView {
private:
    KORVATH_REFLECTED;
    std::vector<std::string> Keys() const override;

    std::vector<VisualNotificationKeySelector> _selectors;
};

/// A badge that moves to catch the eye.
class AnimatedVisualNotificationView final : public AbstractVisualNotificationView {
private:
    KORVATH_REFLECTED;
    std::vector<std::string> Keys() const override;
    void OnValueUpdate(int count) override;
    void OnEnable() override;

    std::vector<VisualNotificationKeySelector> _selectors;
    Handle<PropertyAnimation> _animation; ///< Optional.
};

/// Counts what can be bought for one hero.
class VisualNotificationUnitUpgradesView final : public AbstractVisualNotificationView {
public:
    void SetUnit(IVisualNotificationsService& service, AssetRef<UnitPreset> preset);

private:
    KORVATH_REFLECTED;
    std::vector<std::string> Keys() const override;

    AssetRef<UnitPreset> _preset;
};

} // namespace korvath
