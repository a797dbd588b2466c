#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "engine/reactive/reactive_collection.h"
#include "ui/bindings/child_views.h"
#include "ui/bindings/view_base.h"

#include <vector>

namespace korvath {

class Image;
class LocalizedTextMeshController;
class PropertyAnimator;
class TextLabel;

/// Every marker has `Default`; the others add to it.
enum class LevelIndicatorState {
    Default = 1,
    Boss = 2,
    Complete = 4,
    Current = 8,
    PromoCharacter = 16,
};
constexpr LevelIndicatorState operator|(LevelIndicatorState a, LevelIndicatorState b) {
    return LevelIndicatorState(int(a) | int(b));
}
constexpr bool HasFlag(LevelIndicatorState state, LevelIndicatorState flag) {
    return (int(state) & int(flag)) != 0;
}

struct LevelPackProgressIndicatorViewModel final : ComponentViewModelBase {
    ReactiveProperty<LevelIndicatorState> IndicatorState{LevelIndicatorState::Default};
    ReactiveProperty<int> LevelNumber;
    ReactiveProperty<Sprite> LevelImage;
};

/// One level of the pack: done, being played, ahead, a boss, or a hero's promotion.
class LevelPackProgressIndicatorView final
    : public ComponentViewBase<LevelPackProgressIndicatorViewModel> {
public:
    void UpdateState(LevelIndicatorState state) const;

private:
    KORVATH_REFLECTED;
    void SetLevelImage(const Sprite& sprite) const;

    Handle<Image> _icon;
    Sprite _completeSprite;
    Sprite _currentSprite;
    Sprite _nextSprite;
    Color _completeTextColor;
    Color _currentTextColor;
    Color _nextTextColor;
    Handle<TextLabel> _levelNumberText;
    Handle<Image> _currentFrame;
    Handle<SceneObject> _bossText;
};

struct LevelPackProgressViewModel final : ComponentViewModelBase {
    ReactiveCollection<std::shared_ptr<LevelPackProgressIndicatorViewModel>> Indicators;
    ReactiveProperty<std::string> LocationName; ///< A phrase's key.
    ReactiveProperty<Sprite> NextScene;
};

/// The row of level markers, with the name of the place and a picture of the next one.
class LevelPackProgressView final : public ComponentViewBase<LevelPackProgressViewModel> {
private:
    KORVATH_REFLECTED;
    using Indicator = std::shared_ptr<LevelPackProgressIndicatorViewModel>;

    void OnBind() override;
    void OnEnable() override;
    void AddIndicator(const Indicator& indicator);
    void RemoveIndicator(const Indicator& indicator);
    Routine RedrawAtEndOfFrame();

    Handle<LocalizedTextMeshController> _locationNameText;
    Handle<Image> _nextScene;
    Handle<SceneObject> _indicatorsParent;
    std::vector<Indicator> _shown;
    ChildViews _indicators;
    RoutineHandle _redraw;
};

struct LevelPackProgressPopupViewModel final : PopupViewModelBase {
    LevelPackProgressViewModel Progress;
    /// The next hide skips its animation; the view clears it after that hide.
    ReactiveProperty<bool> InstantHide;
};

/// Slides in and out; a show or a hide replaces the one that is still under way.
class LevelPackProgressPopupView final : public PopupViewBase<LevelPackProgressPopupViewModel> {
public:
    void Show(CompleteAction completeAction) override;
    void Hide(CompleteAction completeAction) override;

private:
    KORVATH_REFLECTED;
    void OnBind() override { _packProgressView->Bind(ViewModel().Progress); }
    Routine WaitThen(float seconds, bool isShowing, CompleteAction completeAction);

    Handle<PropertyAnimator> _animator;
    std::string _showProperty = "show";
    float _showDuration = 0.4f; ///< Seconds of game time.
    float _hideDuration = 0.3f;
    Handle<LevelPackProgressView> _packProgressView;
    RoutineHandle _showRoutine;
};

} // namespace korvath
