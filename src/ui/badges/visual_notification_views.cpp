/*
 * Turns the amounts held by the badge service into the visibility, label and icon of badges.
 * `Construct` stores the service and subscribes to the keys that the derived view supplies through
 * `Keys`; a change of one key then leads through `OnValueUpdate` to a fresh sum over all of them.
 * The animated view adds playback to this, and the unit view takes its keys from a preset given at
 * run time.
 */
#include "ui/badges/visual_notification_views.h"

#include "engine/canvas/text/text_label.h"
#include "engine/property_animation/property_animation.h"
#include "engine/reflection/describe.h"
#include "ui/badges/visual_notifications_service.h"
#include "units/factory/unit_preset.h"

namespace korvath {
namespace {

std::vector<std::string> KeysOf(const std::vector<VisualNotificationKeySelector>& selectors) {
    std::vector<std::string> keys;
    for (const VisualNotificationKeySelector& selector : selectors) {
        keys.push_back(selector.Value);
    }
    return keys;
}

} // namespace

void AbstractVisualNotificationView::Construct(IVisualNotificationsService* service) {
    _service = service;
    Initialize();
}

void AbstractVisualNotificationView::Initialize() {
    // Drops the tokens of an earlier run first: `SetUnit` can lead here again with another preset,
    // and the old keys must no longer drive the badge.
    _subscriptions = {};
    const std::vector<std::string> keys = Keys();
    if (keys.empty() || !_service) {
        return;
    }
    // The base method ignores its argument and sums the keys again, so the 0 does not end up on
    // the label.
    OnValueUpdate(0);
    for (const std::string& key : keys) {
        _subscriptions +=
            _service->GetAmount(key).Subscribe([this](int count) { OnValueUpdate(count); });
    }
}

// Reads the amounts afresh on each call: 2 and 3 give 5. A key listed twice is added twice, and
// without a service the sum is 0.
int AbstractVisualNotificationView::Total() const {
    int total = 0;
    for (const std::string& key : Keys()) {
        total += _service ? _service->GetAmount(key).Value() : 0;
    }
    return total;
}

void AbstractVisualNotificationView::OnValueUpdate(int /*count*/) {
    SetNotificationsCount(Total());
}

void AbstractVisualNotificationView::SetNotificationsCount(int count) const {
    // Under the `Info` style the label is switched off, though its text is still written.
    if (_countLabel) {
        _countLabel->Object().SetActive(_style == VisualNotificationStyle::Count);
        _countLabel->SetText(std::to_string(count));
    }
    if (_infoIcon) {
        _infoIcon->SetActive(_style == VisualNotificationStyle::Info);
    }
    Object().SetActive(count > 0);
}

std::vector<std::string> VisualNotificationKeyView::Keys() const {
    return KeysOf(_selectors);
}

std::vector<std::string> AnimatedVisualNotificationView::Keys() const {
    return KeysOf(_selectors);
}

void AnimatedVisualNotificationView::OnValueUpdate(int count) {
    // Comes before the test for an animation, so that a badge without one still updates its label
    // and visibility.
    AbstractVisualNotificationView::OnValueUpdate(count);
    if (!_animation) {
        return;
    }
    if (count > 0) {
        _animation->Play();
    } else {
        _animation->Stop();
    }
}

// Playback starts over from the rewound state with the rotation reset, so a badge that was hidden
// in mid-movement does not come back tilted.
void AnimatedVisualNotificationView::OnEnable() {
    if (!_animation) {
        return;
    }
    _animation->Rewind();
    _animation->Object().SetLocalRotation(Quat());
    if (Total() > 0) {
        _animation->Play();
    }
}

void VisualNotificationUnitUpgradesView::SetUnit(IVisualNotificationsService& service,
                                                 AssetRef<UnitPreset> preset) {
    // The preset must be stored before `Construct`, which calls `Keys` and so reads it.
    _preset = std::move(preset);
    Construct(&service);
}

std::vector<std::string> VisualNotificationUnitUpgradesView::Keys() const {
    if (!_preset) {
        return {};
    }
    // A preset with the id "knight" listens to "knight" and "knight_skills"; amounts of 1 and 2
    // there show as 3.
    return {_preset->id, VisualNotificationsList::SkillsOf(_preset->id)};
}

KORVATH_ENUM(VisualNotificationStyle, Count, Info);

KORVATH_DESCRIBE(VisualNotificationKeySelector) {
    type.Field("Value", &Self::Value);
}

KORVATH_DESCRIBE(AbstractVisualNotificationView) {
    type.Field("infoIcon", &Self::_infoIcon)
        .Field("countLabel", &Self::_countLabel)
        .Field("style", &Self::_style)
        .Inject(&Self::Construct);
}

KORVATH_DESCRIBE(VisualNotificationKeyView) {
    type.Field("selectors", &Self::_selectors);
}

KORVATH_DESCRIBE(AnimatedVisualNotificationView) {
    type.Field("selectors", &Self::_selectors).Field("animation", &Self::_animation);
}

KORVATH_DESCRIBE(VisualNotificationUnitUpgradesView) {
    type.Field("preset", &Self::_preset);
}

} // namespace korvath
