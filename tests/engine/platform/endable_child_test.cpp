/*
 * Forks real processes to check that RunInEndableChild leaves nothing running once a stop signal
 * hits its caller, and that its result follows the task's. In the first test a forked process
 * plays the game, the task runs in its child, and a grandchild pauses for good. The two inner pids
 * come back through a pipe before the signal is sent, and HasEnded then polls /proc for each of
 * them.
 */
#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace korvath {
namespace {

/// Gone, or dead and waiting for whoever adopted it to collect it.
bool HasEnded(pid_t pid) {
    using namespace std::chrono;
    for (const auto until = steady_clock::now() + seconds(5); steady_clock::now() < until;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) {
            return true;
        }
        // The program's name, in parentheses, may itself hold spaces or a ')', so the state is
        // sought from the last one: in "12 (a) b) S 1" that gives S.
        const char state = line.at(line.rfind(')') + 2);
        if (state == 'Z' || state == 'X') {
            return true;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
}

void Ignore(int) {}

TEST(EndableChildTest, AStopSignalEndsTheGameTheChildAndWhatTheChildStarted) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t game = fork();
        if (game == 0) {
            // As the windowed game does: the signal is caught, to end the frame loop in order.
            std::signal(signal, Ignore);
            close(pipe[0]);
            RunInEndableChild([&] {
                // As a system message box may be: shown from a process of its own.
                const pid_t box = fork();
                if (box == 0) {
                    for (;;) {
                        pause();
                    }
                }
                const pid_t started[2] = {getpid(), box};
                if (write(pipe[1], started, sizeof started) != sizeof started) {
                    return false;
                }
                waitpid(box, nullptr, 0);
                return true;
            });
            _exit(0);
        }
        // With its own copy of the write end open, the read below would wait forever on a game
        // that died before reporting.
        close(pipe[1]);
        pid_t started[2] = {};
        ASSERT_EQ(read(pipe[0], started, sizeof started), static_cast<ssize_t>(sizeof started));
        close(pipe[0]);

        kill(game, signal);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_TRUE(HasEnded(started[0])) << signal;
        EXPECT_TRUE(HasEnded(started[1])) << signal;
    }
}

TEST(EndableChildTest, TellsHowTheTaskWentAndGivesTheSignalsBack) {
    std::signal(SIGTERM, Ignore);
    EXPECT_TRUE(RunInEndableChild([] { return true; }));
    EXPECT_FALSE(RunInEndableChild([] { return false; }));
    // The abort ends just the child, and a child ended by a signal counts as a failed task.
    EXPECT_FALSE(RunInEndableChild([]() -> bool { std::abort(); }));
    EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), &Ignore);
}

} // namespace
} // namespace korvath
