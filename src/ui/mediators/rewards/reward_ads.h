#pragma once

#include "ui/mediators/rewarded_ad_processing_ui_wrapper.h"

namespace korvath {

/// Callbacks that report each step of a rewarded advertisement to analytics, and call `grant` once
/// it has been watched.
RewardedAdProcessingUiWrapper::Callbacks ReportedAdCallbacks(const std::string& placement,
                                                             std::function<void()> grant);

/// Presses the button, after tying the wrapper to it unless it is busy with an earlier press.
void PressAdButton(RewardedAdProcessingUiWrapper& wrapper, ProcessingButtonViewModel& button,
                   const std::string& placement, std::function<void()> grant);

} // namespace korvath
