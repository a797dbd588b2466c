#pragma once

#include "combat/messages/message_view_settings.h"
#include "ui/bindings/view_base.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class TextLabel;

/// Once its view exists, execute `Setup` and then `Move`.
struct CombatMessageViewModel final : ComponentViewModelBase {
    /// The look, the value, where in the world it starts and the direction of the hit.
    NotifyCommand<MessageViewSettings, int, Vec3, Vec3> Setup;
    ActionCommand Move;
};

struct CombatMessagesViewModel final : PopupViewModelBase {
    NotifyCommand<std::shared_ptr<CombatMessageViewModel>> CreateMessage;
};

/// A number or word that floats away from a hit and then destroys itself, even while it is hidden.
class CombatMessageView final : public ComponentViewBase<CombatMessageViewModel> {
private:
    KORVATH_REFLECTED;

    void OnLateUpdate() override;

    void Setup(const MessageViewSettings& viewSettings, int value, Vec3 worldPosition,
               Vec3 hitDirection);
    Vec3 RandomOffset(Vec3 hitDirection) const;
    void StartMovement();
    void Pose(float progress);
    Vec3 CanvasPoint() const;

    float _moveSpeed = 4.0f; ///< Screen pixels in each frame.
    Handle<TextLabel> _label;

    MessageViewSettings _viewSettings;
    Vec3 _calculatedPosition{0.0f};
    Vec3 _startWorldPosition{0.0f};
    Vec3 _finalWorldPosition{0.0f};
    float _finalRotation = 0.0f;
    CoroutineContainer _life;
};

class CombatMessagesView final : public PopupViewBase<CombatMessagesViewModel> {
private:
    KORVATH_REFLECTED;

    void CreateComponent(const std::shared_ptr<CombatMessageViewModel>& viewModel);

    Handle<SceneObject> _labelsParent;
};

} // namespace korvath
