#include "engine/platform/tied_process.h"
#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvath {
namespace {

constexpr const char* StandIn = "KORVATH_TEST_TIED_BOX";

/// Started anew by the tests below, this program is a stand-in for the game's error box and nothing
/// else: as a system box may be, it is shown from a process of its own, which it waits for.
/// Its input is the pipe to report the three processes on, the status to end with, or nothing, to
/// wait until it is ended.
const bool isStandIn = [] {
    if (std::getenv(StandIn) == nullptr) {
        return false;
    }
    _exit(ServeTiedTask([](std::string_view input) {
        if (input.starts_with("exit ")) {
            return input == "exit 0";
        }
        while (input.empty()) {
            pause();
        }
        const pid_t box = fork();
        if (box == 0) {
            for (;;) {
                pause();
            }
        }
        const pid_t started[3] = {getppid(), getpid(), box};
        const int report = std::stoi(std::string(input));
        if (write(report, started, sizeof started) != sizeof started) {
            return false;
        }
        waitpid(box, nullptr, 0);
        return true;
    }));
}();

/// Gone, or dead and waiting for whoever adopted it to collect it.
bool HasEnded(pid_t pid) {
    using namespace std::chrono;
    for (const auto until = steady_clock::now() + seconds(5); steady_clock::now() < until;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) {
            return true;
        }
        const char state = line.at(line.rfind(')') + 2);
        if (state == 'Z' || state == 'X') {
            return true;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
}

void Ignore(int) {}

int RunStandIn(const std::string& input) {
    setenv(StandIn, "1", 1);
    const int status = RunTiedProcess("/proc/self/exe", {}, input);
    unsetenv(StandIn);
    return status;
}

TEST(TiedProcessTest, WhateverEndsTheGameEndsTheBoxAndWhatTheBoxStarted) {
    ASSERT_FALSE(isStandIn);
    // The game alone, its whole process group (which the box's first process is in), or one of
    // the box's processes: the one the game started, or the one that leads the box's own group.
    enum class Whom { Game, GamesGroup, BoxsFirst, BoxsSecond };
    struct Kill {
        int signal;
        Whom whom = Whom::Game;
    };
    std::vector<Kill> kills;
    for (const int signal :
         {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGABRT, SIGPIPE, SIGALRM, SIGKILL}) {
        kills.push_back({signal});
    }
    for (const Whom whom : {Whom::GamesGroup, Whom::BoxsFirst, Whom::BoxsSecond}) {
        kills.push_back({SIGKILL, whom});
    }
    for (const auto [signal, whom] : kills) {
        SCOPED_TRACE(fmt::format("{} to {}", strsignal(signal), static_cast<int>(whom)));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t game = fork();
        if (game == 0) {
            setpgid(0, 0);
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            // As the windowed game does: stop signals are caught, to end the frame loop in order,
            // and other threads are at work, one of them holding a lock at the time of the fork.
            std::signal(SIGTERM, Ignore);
            std::signal(SIGINT, Ignore);
            std::atomic<bool> working = true;
            std::thread worker([&] {
                while (working) {
                    std::string held(4096, 'x');
                }
            });
            close(report[0]);
            RunStandIn(std::to_string(report[1]));
            working = false;
            worker.join();
            _exit(0);
        }
        setpgid(game, game); // Either side may get there first.
        close(report[1]);
        pid_t started[3] = {};
        ASSERT_EQ(read(report[0], started, sizeof started), static_cast<ssize_t>(sizeof started));
        close(report[0]);

        const bool endsTheGame = whom == Whom::Game || whom == Whom::GamesGroup;
        kill(whom == Whom::Game         ? game
             : whom == Whom::GamesGroup ? -game
             : whom == Whom::BoxsFirst  ? started[0]
                                        : started[1],
             signal);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        if (endsTheGame) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        }
        for (const pid_t each : started) {
            EXPECT_TRUE(HasEnded(each)) << each << " of " << started[0] << ", " << started[1]
                                        << ", " << started[2] << " was left behind";
        }
        if (!endsTheGame) {
            kill(-game, SIGKILL);
        }
    }
}

/// The processor time that `pid` has taken, in seconds.
double ProcessorTime(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // The state is the third field; user and system time the fourteenth and fifteenth.
    for (int number = 3; number < 14; ++number) {
        fields >> field;
    }
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

TEST(TiedProcessTest, EndlessInputKeepsTheProgramIdle) {
    for (const bool fromAProgram : {false, true}) {
        SCOPED_TRACE(fromAProgram ? "a program that writes without end" : "/dev/zero");
        int input = open("/dev/zero", O_RDONLY);
        pid_t writer = -1;
        if (fromAProgram) {
            close(input);
            int channel[2];
            ASSERT_EQ(pipe(channel), 0);
            writer = fork();
            if (writer == 0) {
                close(channel[0]);
                const std::uint32_t noTask = 0;
                const std::string endless(4096, 'y');
                bool writing = write(channel[1], &noTask, sizeof noTask) == sizeof noTask;
                while (writing) {
                    writing = write(channel[1], endless.data(), endless.size()) > 0;
                }
                _exit(0);
            }
            close(channel[1]);
            input = channel[0];
        }
        const pid_t program = fork();
        if (program == 0) {
            dup2(input, STDIN_FILENO);
            setenv(StandIn, "1", 1);
            execl("/proc/self/exe", "/proc/self/exe", nullptr);
            _exit(127);
        }
        close(input);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double used = ProcessorTime(program);
        kill(program, SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(program, &status, 0), program);
        EXPECT_TRUE(WIFEXITED(status)) << status;
        if (writer > 0) {
            kill(writer, SIGKILL);
            waitpid(writer, nullptr, 0);
        }
        EXPECT_LT(used, 0.2) << "seconds of processor time in a second";
    }
}

TEST(TiedProcessTest, TellsHowTheTaskWentAndGivesTheSignalsBack) {
    std::signal(SIGTERM, Ignore);
    EXPECT_EQ(RunStandIn("exit 0"), 0);
    EXPECT_EQ(RunStandIn("exit 1"), 1);
    EXPECT_EQ(RunTiedProcess("/nonexistent/program", {}, ""), 127);
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), &Ignore);
}

TEST(TiedProcessTest, AForgedLengthEndsTheProgramRatherThanFillItsMemory) {
    EXPECT_EQ(RunStandIn(std::string(LongestTiedInput + 1, 'x')), -1);
    // Started by hand, with a length of its own making: it must not make room for it first. What
    // the program takes for a short task of its own is the measure, as a sanitizer's build takes
    // hundreds of megabytes before it reads anything.
    long ownUse = 0;
    for (const std::uint32_t length :
         {std::uint32_t(6), std::uint32_t(LongestTiedInput + 1), 600u << 20}) {
        int input[2];
        ASSERT_EQ(pipe(input), 0);
        const pid_t program = fork();
        if (program == 0) {
            dup2(input[0], STDIN_FILENO);
            close(input[1]);
            setenv(StandIn, "1", 1);
            execl("/proc/self/exe", "/proc/self/exe", nullptr);
            _exit(127);
        }
        close(input[0]);
        ASSERT_EQ(write(input[1], &length, sizeof length), static_cast<ssize_t>(sizeof length));
        if (length == 6) {
            ASSERT_EQ(write(input[1], "exit 0", 6), 6);
        }
        close(input[1]);
        int status = 0;
        rusage used{};
        ASSERT_EQ(wait4(program, &status, 0, &used), program);
        if (length == 6) {
            ownUse = used.ru_maxrss;
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << length << ": " << status;
        EXPECT_LT(used.ru_maxrss, ownUse + (100 << 10))
            << "kilobytes taken for a length of " << length << ", against " << ownUse;
    }
}

TEST(ErrorBoxTest, ShowsWhatFitsOnAScreen) {
    EXPECT_EQ(ShownInABox("The save \"a\\b\" is damaged.\nIt was set aside."),
              "The save \"a\\b\" is damaged.\nIt was set aside.");
    std::string lines;
    for (int line = 1; line <= 30; ++line) {
        lines += fmt::format("line {}\n", line);
    }
    const std::string shown = ShownInABox(lines);
    EXPECT_TRUE(shown.starts_with("line 1\nline 2\n")) << shown;
    EXPECT_TRUE(shown.ends_with("\nline 20\n...")) << shown;
    // A megabyte in one line, of characters of two bytes, is cut between two characters.
    std::string wide;
    for (int letter = 0; letter < 500'000; ++letter) {
        wide += "\xC3\xA9";
    }
    const std::string cut = ShownInABox(wide);
    ASSERT_TRUE(cut.ends_with("...")) << cut.size();
    EXPECT_LE(cut.size(), 123u);
    EXPECT_EQ((cut.size() - 3) % 2, 0u) << "a character was split";
}

} // namespace
} // namespace korvath
