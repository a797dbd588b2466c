/*
 * Starts the korvath-drive program as a separate process and judges it by exit status and printed
 * text alone. One test feeds it arguments it must refuse, the other plays a short campaign and
 * reads the report.
 */
#include "engine/core/installation.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace korvath {
namespace {

struct Outcome {
    int status = 0;
    std::string output;
};

/// Runs the driver with `arguments`, as a shell would.
Outcome RunDriver(const std::string& arguments) {
    // The shell parses the arguments, so '' arrives as an empty one; 2>&1 brings refusals into the
    // captured text.
    const std::string command =
        (installation::ProgramFolder() / "korvath-drive").string() + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome outcome;
    std::array<char, 4096> buffer{};
    // Reads to the end before pclose, so a long output cannot block the child on a full pipe.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        outcome.output.append(buffer.data(), read);
    }
    outcome.status = WEXITSTATUS(pclose(pipe));
    return outcome;
}

TEST(DriveCommandLineTest, RefusesNumbersAndNamesThatMakeNoSenseInAFewWords) {
    // Some only just overflow: 18446744073709551616 is one more than 64 unsigned bits hold, and
    // 1e400 exceeds a double.
    for (const char* arguments :
         {"monkey nan", "monkey inf", "monkey -1", "arena 3 1e400", "arena 100000 1", "arena 201 1",
          "campaign -1", "campaign 1.5", "--level 0 campaign 1", "--level 1000001 campaign 1",
          "--level 2147483647 campaign 1", "--seed -3 campaign 1",
          "--seed 18446744073709551616 campaign 1", "--draw 8192x8192 campaign 1",
          "--data-dir '' campaign 1"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = RunDriver(arguments);
        EXPECT_NE(outcome.status, 0);
        EXPECT_LT(outcome.output.size(), 200u) << outcome.output;
        EXPECT_EQ(outcome.output.find("levels_won"), std::string::npos) << "it did not run";
    }
}

TEST(DriveCommandLineTest, ANewcomerWinsTheFirstTwoLevels) {
    const Outcome help = RunDriver("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--newcomer"), std::string::npos) << help.output;

    const Outcome outcome = RunDriver("--newcomer --seed 1 campaign 2");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find(R"("levels_won":2,)"), std::string::npos) << outcome.output;
    // He never evades, nor uses any skill of his own beyond the plain strike.
    for (const char* skill : {"evade", "dash_attack", "ultimate"}) {
        const std::size_t used = outcome.output.find(R"("skills_used":)");
        const std::size_t unused = outcome.output.find(R"("skills_unused":)");
        ASSERT_NE(used, std::string::npos);
        // Searches only between the two keys, as the skill names may rightly appear among the
        // unused ones that follow.
        EXPECT_EQ(outcome.output.substr(used, unused - used).find(skill), std::string::npos)
            << skill;
    }
}

} // namespace
} // namespace korvath
