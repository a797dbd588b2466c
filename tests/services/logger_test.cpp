/*
 * Listens to the shared log while one message of each kind goes through the mock logger, and
 * expects to hear none of them.
 */
#include "engine/core/log.h"
#include "services/platform/logger.h"

#include <gmock/gmock.h>

namespace korvath {
namespace {

TEST(MockLoggerTest, LetsNothingThrough) {
    std::vector<std::string> heard;
    const Subscription listening =
        Log::Listen([&](LogLevel, std::string_view line) { heard.emplace_back(line); });
    MockLogger logger;
    // The same object seen through its interface; the two fields checked at the end belong to the
    // concrete type.
    ILogger& log = logger;
    for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        EXPECT_FALSE(log.IsLogTypeAllowed(level));
    }
    log.Log("chatter");
    log.LogWarning("a warning");
    log.LogError("an error");
    log.LogException(std::runtime_error("a fault"));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(logger.logHandler, nullptr);
    EXPECT_FALSE(logger.logEnabled);
}

} // namespace
} // namespace korvath
