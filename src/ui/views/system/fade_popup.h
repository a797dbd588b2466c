#pragma once

#include <string>

#include "engine/content/asset_ref.h"
#include "ui/bindings/view_base.h"

namespace korvath {

class PropertyAnimator;
class PropertyClip;

struct FadePopupViewModel final : PopupViewModelBase {};

/// Covers the screen and uncovers it again, on game time, and calls back when that is done.
///
/// It counts as shown only once it has faded in: a second Show before that starts the wait anew and
/// drops the first callback, and a Hide before that only calls its own.
class FadePopupView final : public PopupViewBase<FadePopupViewModel> {
public:
    void Show(CompleteAction completeAction) override { FadeTo(true, std::move(completeAction)); }
    void Hide(CompleteAction completeAction) override { FadeTo(false, std::move(completeAction)); }

private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void FadeTo(bool shown, CompleteAction completeAction);
    Routine FinishFade(bool shown, CompleteAction completeAction);

    Handle<PropertyAnimator> _animator;
    AssetRef<PropertyClip> _showAnimation; ///< Its length is the time that a fade takes.
    float _showDuration = 0.0f;
    std::string _showParameter;
    bool _isShowed = false;
    int _fadesBegun = 0;
    RoutineHandle _fading;
};

} // namespace korvath
