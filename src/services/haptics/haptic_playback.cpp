/*
 * Turns requests for vibration into calls on the haptics SDK. HapticPlayback checks the player's
 * setting, then either chooses what to play for an effect or passes a timed type on to
 * AndroidVibrator. AndroidVibrator makes no such check, so code that calls it directly is felt
 * even with the setting off.
 */
#include "services/haptics/haptic_playback.h"

#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "services/sdk/haptics_sdk.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

constexpr std::string_view enabledKey = "Vibro";

int MillisecondsOf(VibrateType type) {
    switch (type) {
    case VibrateType::Default:
        return 250;
    case VibrateType::Peek:
        return 10;
    case VibrateType::Pop:
        return 20;
    case VibrateType::Cancelled:
        return 100;
    case VibrateType::TryAgain:
        return 200;
    case VibrateType::Failed:
        return 300;
    }
    // A value that matches no single case, such as Default and Peek combined, gives 0, which
    // Vibrate ignores.
    return 0;
}

} // namespace

bool HapticPlayback::Enabled() {
    return PlainPreferences::GetBool(enabledKey, true);
}

void HapticPlayback::SetEnabled(bool enabled) {
    PlainPreferences::SetBool(enabledKey, enabled);
}

HapticPlayback::DebugSwitches& HapticPlayback::Switches() {
    return Engine::Get<DebugSwitches>();
}

void HapticPlayback::Play(VibrateType type) {
    if (Enabled()) {
        AndroidVibrator::Play(type);
    }
}

void HapticPlayback::Play(const HapticEffectPreset& preset, float amplitude) {
    const HapticEffectPreset::HapticEffectPlatformPreset& effect = preset.AndroidPreset;
    if (!preset.IsEnabled || !effect.IsEnabled || !Enabled()) {
        return;
    }
    HapticsSdk& haptics = Engine::Get<HapticsSdk>();
    const DebugSwitches& switches = Switches();
    // Either debug switch replaces the effect's own content, but only for an effect that passed
    // the three enabled checks above.
    if (switches.PlayEmphasis) {
        haptics.PlayEmphasis(amplitude);
    } else if (switches.PlayConstant) {
        haptics.PlayConstant(amplitude, switches.ConstantDuration);
    } else if (!effect.HapticClip.amplitudes.empty()) {
        haptics.PlayClip(effect.HapticClip, effect.HapticPreset);
    } else {
        haptics.PlayPreset(effect.HapticPreset);
    }
    haptics.SetClipLevel(amplitude);
    haptics.SetClipFrequencyShift(switches.FrequencyShift);
}

void AndroidVibrator::Play(VibrateType type) {
    Vibrate(MillisecondsOf(type));
}

void AndroidVibrator::Vibrate(int milliseconds) {
    if (milliseconds > 0) {
        Engine::Get<HapticsSdk>().PlayConstant(1.0f, static_cast<float>(milliseconds) / 1000.0f);
    }
}

void AndroidVibrator::Vibrate(std::span<const int> pattern, int repeat) {
    constexpr int sampleMilliseconds = 10;
    HapticClip clip;
    std::optional<float> loopStart;
    for (int index = 0; std::cmp_less(index, pattern.size()); ++index) {
        if (index == repeat) {
            loopStart = clip.duration;
        }
        // Negative entries count as 0, and a remainder under 10 ms is dropped. The duration is
        // summed from the samples, not from the pattern, so the two stay in step.
        const int samples = std::max(pattern[index], 0) / sampleMilliseconds;
        clip.amplitudes.insert(clip.amplitudes.end(), samples, index % 2 == 0 ? 0.0f : 1.0f);
        clip.duration += static_cast<float>(samples * sampleMilliseconds) / 1000.0f;
    }
    Engine::Get<HapticsSdk>().PlayClip(std::move(clip), HapticPresetType::None);
    // Holds no value when `repeat` is negative or beyond the last index.
    Engine::Get<HapticsSdk>().SetLoopStart(loopStart);
}

void AndroidVibrator::Cancel() {
    Engine::Get<HapticsSdk>().Stop();
}

KORVATH_ENUM(VibrateType, Default, Peek, Pop, Cancelled, TryAgain, Failed);

KORVATH_DESCRIBE(VibrateButton) {
    type.Method("Play", &Self::Play);
}

} // namespace korvath
