#pragma once

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "ui/bindings/view_base.h"

namespace korvath {

class CanvasGroup;
class TextLabel;

/// Durations are seconds of game time. In both lists, the last entry whose `Value` is below the
/// number of hits applies.
struct ComboMeterSettings {
    struct ValueColor {
        int Value = 0;
        korvath::Color Color;
    };
    struct Quality {
        int Value = 0;
        std::string Key; ///< A phrase's key, or else the text itself.
    };
    struct LabelSettings {
        float MinSize = 0.0f;
        float MaxSize = 0.0f;
        float IncrementPerHit = 0.0f;

        float SizeFor(int hits) const;
    };

    bool IsEnabled = true; ///< Not read: the game's features switch the meter on and off.
    bool IsComboBreakingEnabled = true;
    float DelayBeforeCompleteState = 4.0f;
    float CompleteStateDuration = 2.0f;
    std::vector<ValueColor> ValueColors;
    LabelSettings CountLabelSettings;
    LabelSettings HitsLabelSettings;
    LabelSettings QualityLabelSettings;
    std::vector<Quality> Qualities;
    Curve IncreaseCurve;
    Curve IncreaseColorCurve;
    float IncreaseDuration = 0.0f;
    Curve DecreaseCurve;
    float DecreaseDuration = 0.0f;
    float BlinksCount = 10.0f;
    float BlinkStrength = 0.5f;
    Curve CompleteCurve;
    float CompleteDuration = 0.0f;

    float GetCountTextSize(int hits) const { return CountLabelSettings.SizeFor(hits); }
    float GetHitsTextSize(int hits) const { return HitsLabelSettings.SizeFor(hits); }
    float GetQualityTextSize(int hits) const { return QualityLabelSettings.SizeFor(hits); }
    Color GetTextColor(int hits) const;
    std::string GetQuality(int hits) const;
};

/// Counts the hero's hits in a row, and grades the combo once the hits stop.
class ComboMeterView final : public Component {
public:
    void OnEnemyHit();
    void OnPlayerDamageReceived();
    void OnLevelComplete();

private:
    KORVATH_REFLECTED;

    /// While `Completed` the grade shows, and hits are counted silently for the next combo.
    enum class State { Inactive, Active, Completed };

    void OnEnable() override { Reset(); }

    void Reset();
    void ShowCurrentValue();
    void StopRoutines();
    void SetLabelSizes(int hits, float factor = 1.0f) const;
    Routine Increase();
    Routine Decrease();
    Routine ComboExpire();
    Routine ShowGrade();
    Routine ComboCompleteAppear(int comboValue);
    Routine SetCompleted();

    AssetRef<ComboMeterSettings> _settings;
    Handle<TextLabel> _hitCountText;
    Handle<TextLabel> _hitsText;
    Handle<TextLabel> _qualityText;
    Handle<CanvasGroup> _canvasGroup;
    Handle<SceneObject> _root;

    State _state = State::Inactive;
    int _currentComboValue = 0;
    RoutineHandle _expiry;
    RoutineHandle _pop;
};

struct ComboMeterPopupViewModel final : PopupViewModelBase {
    ActionCommand EnemyHit;
    ActionCommand PlayerDamageReceived;
    ActionCommand LevelComplete;
};

class ComboMeterPopupView final : public PopupViewBase<ComboMeterPopupViewModel> {
    KORVATH_REFLECTED;

    Handle<ComboMeterView> _comboMeterView;
};

} // namespace korvath
