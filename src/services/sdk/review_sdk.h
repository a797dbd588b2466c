#pragma once

#include "engine/core/log.h"

#include <functional>
#include <optional>

namespace korvath {

/// The store's own dialog for rating the game.
class IReviewSdk {
public:
    virtual ~IReviewSdk() = default;
    /// `done` gets what LaunchReviewFlow needs, or nothing after an error.
    virtual void
    RequestReviewFlow(std::function<void(std::optional<std::string> reviewInfo)> done) = 0;
    virtual void LaunchReviewFlow(const std::string& reviewInfo) = 0;
};

/// There is no store here, so a review is only logged.
class LocalReviewSdk final : public IReviewSdk {
public:
    void RequestReviewFlow(std::function<void(std::optional<std::string>)> done) override {
        done("local");
    }
    void LaunchReviewFlow(const std::string& reviewInfo) override {
        Log::Info("A store review would be asked for now ({}).", reviewInfo);
    }
};

} // namespace korvath
