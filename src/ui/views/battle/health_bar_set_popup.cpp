/*
 * Places a health bar over each unit's head and hides it when the head cannot be seen.
 * HealthBarSetPopupView makes one child view per unit model, and the model's values and commands
 * drive HealthBarView. A new head position or cover state is only stored; UpdatePosition then
 * projects the point, decides whether it is in sight and moves the bar. Visibility combines that
 * result with the invisible flag in UpdateViewsActive.
 */
#include "ui/views/battle/health_bar_set_popup.h"

#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/views/battle/blink_screen_effect.h"
#include "ui/views/battle/health_bar.h"
#include "utility/interface/ui_utility.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

/// Time for a bar that comes back into sight to reach its head unseen.
constexpr float ReappearDelay = 0.1f;

} // namespace

void HealthBarView::SetInvisible(bool invisible) {
    _isInvisible = invisible;
    UpdateViewsActive();
}

// Jumps straight to the head, where UpdatePosition would glide there from wherever the bar was
// created.
void HealthBarView::Init(Vec3 position, Handle<Camera> camera) {
    _lastPosition = position + _headOffset;
    Object().SetPosition(Project(camera));
}

void HealthBarView::UpdatePosition(Handle<Camera> camera) {
    // _viewRoot must lie below this object and not be the object itself: hiding it would otherwise
    // end the updates that bring the bar back.
    if (!camera || !Object().IsActiveInHierarchy()) {
        return;
    }
    const Vec3 projected = Project(camera);
    if (IsInSight(projected) != _isOnScreen) {
        _isOnScreen = !_isOnScreen;
        if (_isOnScreen) {
            // Leaving hides the bar at once, but returning waits. UpdateViewsActive reads the
            // flags when the wait ends, so a head lost again in the meantime stays without a bar.
            Restart(_delayedShow, CoroutineExtention::WaitAndStart(
                                      ReappearDelay, [this] { UpdateViewsActive(); }));
        } else {
            UpdateViewsActive();
        }
    }
    // A point near the camera's plane projects very far away, and the bar must not trail after it.
    if (_isOnScreen) {
        const bool isSeen = _viewRoot->IsActiveSelf();
        // A visible bar glides by at most _moveSpeed: 50 pixels at speed 20 take three updates. A
        // hidden one jumps, so it is already in place when the delay ends.
        Object().SetPosition(isSeen ? MoveTowards(Object().Position(), projected, _moveSpeed)
                                    : projected);
    }
}

void HealthBarView::UpdateViewsActive() const {
    _viewRoot->SetActive(_isOnScreen && !_isInvisible);
}

Vec3 HealthBarView::Project(Handle<Camera> camera) const {
    return UiUtility::WorldToUISpace(Object().GetInParent<Canvas>(), _lastPosition, camera);
}

// A point behind the camera can still project into the picture, hence the test on z. Only the
// point itself is tested, so a bar disappears whole once its anchor crosses the edge.
bool HealthBarView::IsInSight(Vec3 projected) const {
    return projected.z > 0.0f && !_isBehindCover &&
           Object().GetInParent<Canvas>()->PixelRect().Contains(Vec2(projected));
}

// Units already in the collection at binding time get their bars here.
void HealthBarSetPopupView::OnBind() {
    for (const auto& model : ViewModel().Units) {
        AddUnit(model);
    }
}

void HealthBarSetPopupView::AddUnit(const std::shared_ptr<HealthBarViewModel>& model) {
    // RemoveUnit passes the same model object to take this view away again.
    _productViews.Add(ComponentFactory(), *model, _parentTransform);
}

void HealthBarSetPopupView::SetDanger(bool danger) const {
    _dangerousEffect->loop = danger;
    // When danger ends, only the loop is switched off; no call here cuts a running blink short.
    if (danger) {
        _dangerousEffect->Blink();
    }
}

// The names pair with setters and methods of the same name in HealthBarView, so change both sides
// together.
KORVATH_DESCRIBE(HealthBarViewModel) {
    Bindings(type)
        .Data("Health", &Self::Health)
        .Data("HasAttackToken", &Self::HasAttackToken)
        .Data("IsInvisible", &Self::IsInvisible)
        .Data("IsBehindCover", &Self::IsBehindCover)
        .Data("HeadPosition", &Self::HeadPosition)
        .Data("Configuration", &Self::Configuration)
        .Command("UpdatePosition", &Self::UpdatePosition)
        .Command("Init", &Self::Init);
}

KORVATH_DESCRIBE(HealthBarSetPopupViewModel) {
    Bindings(type).Data("IsDanger", &Self::IsDanger).Data("Unit", &Self::Units);
}

KORVATH_DESCRIBE(HealthBarView) {
    type.Field("viewRoot", &Self::_viewRoot)
        .Field("attackIcon", &Self::_attackIcon)
        .Field("headOffset", &Self::_headOffset)
        .Field("healthView", &Self::_healthView)
        .Field("moveSpeed", &Self::_moveSpeed)
        .Setter("Health", [](Self& self, float health) { self._healthView->SetHealth(health); })
        .Setter("HasAttackToken",
                [](Self& self, bool hasToken) {
                    // The attack icon is optional.
                    if (self._attackIcon) {
                        self._attackIcon->SetActive(hasToken);
                    }
                })
        .Setter("IsInvisible", &Self::SetInvisible)
        .Setter("IsBehindCover", &Self::SetBehindCover)
        .Setter("HeadPosition",
                [](Self& self, Vec3 head) { self._lastPosition = head + self._headOffset; })
        .Setter("Configuration",
                [](Self& self, const HealthBarConfiguration* configuration) {
                    // A null configuration is ignored, and the bar keeps the one it has.
                    if (configuration) {
                        self._healthView->SetConfiguration(*configuration);
                    }
                })
        .Method("UpdatePosition", &Self::UpdatePosition)
        .Method("Init", &Self::Init);
}

KORVATH_DESCRIBE(HealthBarSetPopupView) {
    type.Field("dangerousEffect", &Self::_dangerousEffect)
        .Field("parentTransform", &Self::_parentTransform)
        .Setter("IsDanger", &Self::SetDanger)
        .Method("AddUnit", &Self::AddUnit)
        .Method("RemoveUnit", &Self::RemoveUnit);
}

} // namespace korvath
