/*
 * Counts hits and shows them as a number that pops on a new hit, shrinks and blinks when the hits
 * stop, and gives way to a grade. A hit goes through OnEnemyHit to ShowCurrentValue, which
 * restarts two routines: Increase for the pop, and ComboExpire for the countdown that leads
 * through Decrease to ShowGrade. The routines and the event methods share _state and
 * _currentComboValue; ShowGrade takes the count and zeroes it, so that hits made during the grade
 * belong to the next combo. Reset brings the labels, scale and alpha back to rest.
 */
#include "ui/views/battle/combo_meter.h"

#include "engine/canvas/text/text_label.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/localization/localized_frase.h"
#include "utility/localization/localized_text.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {
namespace {

// Passed to ShowPhrase as a key, so an edit here changes which phrase is looked up and not only
// the wording.
constexpr auto HitsPhrase = "击打";

// Searches from the back, so entries must be listed with rising Value for the highest threshold
// passed to win. The comparison is strict: with Values 0, 10 and 20, ten hits still give the entry
// for 0, and eleven give the entry for 10. The result points into the vector, and is null when no
// entry is low enough.
template <class Entry>
const Entry* LastBelow(const std::vector<Entry>& entries, int hits) {
    const auto found = std::find_if(entries.rbegin(), entries.rend(),
                                    [hits](const Entry& entry) { return entry.Value < hits; });
    return found == entries.rend() ? nullptr : &*found;
}

/// Through the label's own localizer when it has one, so that the words follow a change of
/// language made while they show. An empty key empties the label.
void ShowPhrase(TextLabel& label, const std::string& key) {
    // Cleared first, so that an empty key leaves no old words on a label without a localizer.
    label.SetText({});
    if (const Handle<LocalizedTextMeshController> localized =
            label.Object().Get<LocalizedTextMeshController>()) {
        localized->SetKey(key);
    } else if (!key.empty()) {
        label.SetText(Localize(key));
    }
}

} // namespace

// With MinSize 40, MaxSize 60 and IncrementPerHit 2, five hits give 50, and ten or more stay at
// 60.
float ComboMeterSettings::LabelSettings::SizeFor(int hits) const {
    return Clamp(MinSize + IncrementPerHit * float(hits), MinSize, MaxSize);
}

// White stands in when no entry applies. An entry with Value 0 starts at the first hit, since 0 is
// not below 0.
Color ComboMeterSettings::GetTextColor(int hits) const {
    const ValueColor* entry = LastBelow(ValueColors, hits);
    return entry ? entry->Color : Color::White();
}

// An empty key means that the combo is too short for a grade; ShowPhrase then leaves the grade
// label blank.
std::string ComboMeterSettings::GetQuality(int hits) const {
    const Quality* entry = LastBelow(Qualities, hits);
    return entry ? entry->Key : std::string();
}

// The count rises even while nothing may be drawn. During a grade, ComboExpire picks the new hits
// up afterwards; in a disabled view they last only until OnEnable calls Reset.
void ComboMeterView::OnEnemyHit() {
    ++_currentComboValue;
    if (_state != State::Completed && IsActiveAndEnabled()) {
        ShowCurrentValue();
    }
}

void ComboMeterView::OnPlayerDamageReceived() {
    if (_settings->IsComboBreakingEnabled) {
        Reset();
    }
}

// Grades the combo at once instead of waiting for ComboExpire, which is stopped first so that it
// cannot start a grade of its own.
void ComboMeterView::OnLevelComplete() {
    StopRoutines();
    if (IsActiveAndEnabled()) {
        StartRoutine(SetCompleted());
    }
}

void ComboMeterView::Reset() {
    _state = State::Inactive;
    // Must come before StopRoutines, which sizes the labels from the count: zero hits bring them
    // back to MinSize.
    _currentComboValue = 0;
    StopRoutines();
    _hitCountText->SetText({});
    ShowPhrase(*_hitsText, {});
    ShowPhrase(*_qualityText, {});
    // The meter may have been hidden in the middle of the grade's entrance.
    _root->SetLocalScale(Vec3(1.0f));
    _canvasGroup->alpha = 1.0f;
}

void ComboMeterView::ShowCurrentValue() {
    _state = State::Active;
    // Ends the previous pop and countdown, so the full delay runs again from this hit. The colours
    // are set afterwards because a stopped routine may have left the count label in mid-blink.
    StopRoutines();
    _hitCountText->SetText(std::to_string(_currentComboValue));
    ShowPhrase(*_hitsText, HitsPhrase);
    _hitCountText->color = _hitsText->color = _settings->GetTextColor(_currentComboValue);
    _pop = StartRoutine(Increase());
    _expiry = StartRoutine(ComboExpire());
}

void ComboMeterView::StopRoutines() {
    _pop.Stop();
    _expiry.Stop();
    // A stopped Increase or Decrease leaves its last font size behind, so the sizes for the
    // present count are put back here.
    SetLabelSizes(_currentComboValue);
}

// The factor applies after the clamp, so an animation can go outside the configured limits: a size
// of 20 with factor 0.5 gives 10.
void ComboMeterView::SetLabelSizes(int hits, float factor) const {
    _hitCountText->SetFontSize(_settings->GetCountTextSize(hits) * factor);
    _hitsText->SetFontSize(_settings->GetHitsTextSize(hits) * factor);
}

// Size and colour are taken once at the start; a shown hit replaces this routine, so they fit the
// count on the label. Only the number pops, not the word beside it.
Routine ComboMeterView::Increase() {
    const float size = _settings->GetCountTextSize(_currentComboValue);
    const Color color = _settings->GetTextColor(_currentComboValue);
    co_await CoroutineExtention::StartLerp(_settings->IncreaseDuration, [=, this](float progress) {
        _hitCountText->SetFontSize(size * _settings->IncreaseCurve.Evaluate(progress));
        _hitCountText->color =
            Lerp(color, Color::White(), _settings->IncreaseColorCurve.Evaluate(progress));
    });
    // Written outright, because the curves need not end exactly on the resting size and colour.
    _hitCountText->SetFontSize(size);
    _hitCountText->color = color;
}

Routine ComboMeterView::Decrease() {
    const float duration = _settings->DecreaseDuration;
    co_await CoroutineExtention::StartLerp(duration, [=, this](float progress) {
        SetLabelSizes(_currentComboValue, _settings->DecreaseCurve.Evaluate(progress));
        // One blink lasts duration / BlinksCount, half of it darkening and half recovering. With a
        // duration of 2 and 10 blinks, wave climbs to 0.1 and falls back every 0.2 seconds; a
        // BlinkStrength of 0.5 then makes the darkest point 5% black. A whole number of blinks
        // ends on the plain colour.
        const float wave = PingPong(progress * duration, duration / _settings->BlinksCount / 2.0f);
        _hitCountText->color = Lerp(_settings->GetTextColor(_currentComboValue), Color::Black(),
                                    Clamp01(wave * _settings->BlinkStrength));
    });
}

Routine ComboMeterView::ComboExpire() {
    // The shrinking is part of the delay: with a delay of 4 and a DecreaseDuration of 1, this
    // waits 3 seconds and the grade starts 4 seconds after the last hit.
    co_await Seconds(_settings->DelayBeforeCompleteState - _settings->DecreaseDuration);
    co_await Decrease();
    co_await ShowGrade();
    // ShowGrade has zeroed the count, so whatever it holds now was hit while the grade showed.
    if (_currentComboValue > 0) {
        // This stops and replaces _expiry, the handle of this very routine, so no further work
        // should be added after the call.
        ShowCurrentValue();
    } else {
        Reset();
    }
}

// Unlike ComboExpire, this drops hits made during the grade, since no combo follows.
Routine ComboMeterView::SetCompleted() {
    co_await ShowGrade();
    Reset();
}

Routine ComboMeterView::ShowGrade() {
    _state = State::Completed;
    // On its own, so that breaking the combo does not leave the meter half faded in.
    co_await StartRoutine(ComboCompleteAppear(std::exchange(_currentComboValue, 0)));
    co_await Seconds(_settings->CompleteStateDuration);
    ShowPhrase(*_qualityText, {});
}

// Takes the combo as a parameter because _currentComboValue is already zero. The number's text
// still stands from the last hit, and only its size has to be restored after Decrease.
Routine ComboMeterView::ComboCompleteAppear(int comboValue) {
    ShowPhrase(*_qualityText, _settings->GetQuality(comboValue));
    _qualityText->color = _settings->GetTextColor(comboValue);
    _qualityText->SetFontSize(_settings->GetQualityTextSize(comboValue));
    SetLabelSizes(comboValue);
    co_await CoroutineExtention::StartLerp(_settings->CompleteDuration, [this](float progress) {
        _root->SetLocalScale(Vec3(_settings->CompleteCurve.Evaluate(progress)));
        // Progress times duration is the elapsed time in seconds, so the fade takes one second
        // whatever the duration: with 2 seconds, progress 0.25 gives alpha 0.5. A duration below
        // one second would stop short of 1, which the assignment after the animation makes good.
        _canvasGroup->alpha = std::min(progress * _settings->CompleteDuration, 1.0f);
    });
    _root->SetLocalScale(Vec3(1.0f));
    _canvasGroup->alpha = 1.0f;
}

KORVATH_DESCRIBE(ComboMeterSettings::ValueColor) {
    type.Field("Value", &Self::Value).Field("Color", &Self::Color);
}

KORVATH_DESCRIBE(ComboMeterSettings::Quality) {
    type.Field("Value", &Self::Value).Field("Key", &Self::Key);
}

KORVATH_DESCRIBE(ComboMeterSettings::LabelSettings) {
    type.Field("MinSize", &Self::MinSize)
        .Field("MaxSize", &Self::MaxSize)
        .Field("IncrementPerHit", &Self::IncrementPerHit);
}

KORVATH_DESCRIBE(ComboMeterSettings) {
    type.Field("IsEnabled", &Self::IsEnabled)
        .Field("IsComboBreakingEnabled", &Self::IsComboBreakingEnabled)
        .Field("DelayBeforeCompleteState", &Self::DelayBeforeCompleteState)
        .Field("CompleteStateDuration", &Self::CompleteStateDuration)
        .Field("ValueColors", &Self::ValueColors)
        .Field("CountLabelSettings", &Self::CountLabelSettings)
        .Field("HitsLabelSettings", &Self::HitsLabelSettings)
        .Field("QualityLabelSettings", &Self::QualityLabelSettings)
        .Field("Qualities", &Self::Qualities)
        .Field("IncreaseCurve", &Self::IncreaseCurve)
        .Field("IncreaseColorCurve", &Self::IncreaseColorCurve)
        .Field("IncreaseDuration", &Self::IncreaseDuration)
        .Field("DecreaseCurve", &Self::DecreaseCurve)
        .Field("DecreaseDuration", &Self::DecreaseDuration)
        .Field("BlinksCount", &Self::BlinksCount)
        .Field("BlinkStrength", &Self::BlinkStrength)
        .Field("CompleteCurve", &Self::CompleteCurve)
        .Field("CompleteDuration", &Self::CompleteDuration);
}

// Reset uses all six without a null check, and OnEnable calls it, so they must be filled in before
// the view is enabled.
KORVATH_DESCRIBE(ComboMeterView) {
    type.Field("comboMeterSettings", &Self::_settings)
        .Field("hitCountText", &Self::_hitCountText)
        .Field("hitsText", &Self::_hitsText)
        .Field("qualityText", &Self::_qualityText)
        .Field("canvasGroup", &Self::_canvasGroup)
        .Field("root", &Self::_root);
}

// The command names are the same as the method names described for ComboMeterPopupView, so rename
// them together.
KORVATH_DESCRIBE(ComboMeterPopupViewModel) {
    Bindings(type)
        .Command("OnEnemyHit", &Self::EnemyHit)
        .Command("OnPlayerDamageReceived", &Self::PlayerDamageReceived)
        .Command("OnLevelComplete", &Self::LevelComplete);
}

KORVATH_DESCRIBE(ComboMeterPopupView) {
    type.Field("comboMeterView", &Self::_comboMeterView)
        .Method("OnEnemyHit", [](Self& self) { self._comboMeterView->OnEnemyHit(); })
        .Method("OnPlayerDamageReceived",
                [](Self& self) { self._comboMeterView->OnPlayerDamageReceived(); })
        .Method("OnLevelComplete", [](Self& self) { self._comboMeterView->OnLevelComplete(); });
}

} // namespace korvath
