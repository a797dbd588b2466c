#include "engine/platform/tied_process.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvath {
namespace {

constexpr std::array StopSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = read(fd, data, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

/// A stop signal that arrives while the tied process is waited for ends this process at once, as
/// the signal asks, whatever the program would do with it otherwise.
void StopNow(int signal) {
    std::signal(signal, SIG_DFL);
    raise(signal);
}

/// Writes the input, and takes back the broken-pipe signal that a program gone early would raise,
/// so that this process does not end of it.
bool Hand(int fd, std::string_view input) {
    sigset_t pipeSignal;
    sigset_t before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const auto size = static_cast<std::uint32_t>(input.size());
    const bool handed = WriteAll(fd, reinterpret_cast<const char*>(&size), sizeof size) &&
                        WriteAll(fd, input.data(), input.size());
    const timespec none{};
    while (sigtimedwait(&pipeSignal, nullptr, &none) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return handed;
}

volatile std::sig_atomic_t taskGroup = 0;

/// After it, input that follows the task's is no longer read: only its end is watched for.
constexpr std::size_t MostExtraInput = 64 << 10;

/// The process that forks, as it was just before the fork.
volatile pid_t forking = 0;

void BeforeFork() {
    forking = getpid();
}

/// In every process that the task forks, and those that they fork in turn, such as the one a
/// system's message box is shown from: it ends as soon as the process that forked it does, even
/// should that one have ended before the request was made.
void InForkedChild() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != forking) {
        _exit(1);
    }
}

void EndTaskGroupAndExit(int) {
    if (taskGroup > 0) {
        kill(-taskGroup, SIGKILL);
    }
    _exit(3);
}

} // namespace

int RunTiedProcess(const std::string& program, const std::vector<std::string>& arguments,
                   std::string_view input) {
    if (input.size() > LongestTiedInput) {
        return -1;
    }
    // All that the child needs is made before the fork: in a process with other threads, the child
    // may only make calls that take no lock until it starts the program.
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        return -1;
    }

    std::array<struct sigaction, StopSignals.size()> previous{};
    struct sigaction stopping{};
    stopping.sa_handler = StopNow;
    sigemptyset(&stopping.sa_mask);
    for (std::size_t index = 0; index < StopSignals.size(); ++index) {
        sigaction(StopSignals[index], &stopping, &previous[index]);
    }

    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have gone before the request took effect.
        if (getppid() != parent) {
            _exit(127);
        }
        dup2(channel[0], STDIN_FILENO);
        // Signals that the game ignores or blocks are the program's own again.
        for (int signal = 1; signal < NSIG; ++signal) {
            if (signal != SIGKILL && signal != SIGSTOP) {
                std::signal(signal, SIG_DFL);
            }
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(channel[0]);
    int status = -1;
    if (child > 0) {
        Hand(channel[1], input);
        int waited = 0;
        pid_t ended = 0;
        do {
            ended = waitpid(child, &waited, 0);
        } while (ended == -1 && errno == EINTR);
        if (ended == child && WIFEXITED(waited)) {
            status = WEXITSTATUS(waited);
        }
    }
    close(channel[1]);
    for (std::size_t index = 0; index < StopSignals.size(); ++index) {
        sigaction(StopSignals[index], &previous[index], nullptr);
    }
    return status;
}

int ServeTiedTask(const std::function<bool(std::string_view input)>& task) {
    std::uint32_t size = 0;
    if (!ReadAll(STDIN_FILENO, reinterpret_cast<char*>(&size), sizeof size) ||
        size > LongestTiedInput) {
        return 2;
    }
    std::string input(size, '\0');
    if (!ReadAll(STDIN_FILENO, input.data(), size)) {
        return 2;
    }

    // Blocked until the task's group is known, so that a signal can never miss it.
    sigset_t stops;
    sigset_t before;
    sigemptyset(&stops);
    for (const int signal : StopSignals) {
        sigaddset(&stops, signal);
    }
    sigprocmask(SIG_BLOCK, &stops, &before);
    struct sigaction ending{};
    ending.sa_handler = EndTaskGroupAndExit;
    ending.sa_mask = stops;
    for (const int signal : StopSignals) {
        sigaction(signal, &ending, nullptr);
    }
    const pid_t server = getpid();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != server) {
            _exit(1);
        }
        for (const int signal : StopSignals) {
            std::signal(signal, SIG_DFL);
        }
        sigprocmask(SIG_SETMASK, &before, nullptr);
        // Ending the whole group at once, or this server alone, leaves nobody to end the group.
        pthread_atfork(BeforeFork, nullptr, InForkedChild);
        _exit(task(input) ? 0 : 1);
    }
    if (child < 0) {
        return 2;
    }
    setpgid(child, child); // Either side may get there first.
    taskGroup = child;
    sigprocmask(SIG_SETMASK, &before, nullptr);

    // The input stays open for as long as the process that started this one lives. Whatever
    // else arrives on it is read in blocks, and only up to a point, so that endless input keeps
    // this process busy for no longer than it takes to read that much.
    pollfd inputEnd{STDIN_FILENO, POLLIN, 0};
    std::size_t extra = 0;
    for (;;) {
        int waited = 0;
        const pid_t ended = waitpid(child, &waited, WNOHANG);
        if (ended == child) {
            taskGroup = 0;
            kill(-child, SIGKILL); // Whatever the task left behind.
            return WIFEXITED(waited) ? WEXITSTATUS(waited) : 1;
        }
        if (poll(&inputEnd, 1, 50) <= 0) {
            continue;
        }
        bool closed = (inputEnd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (!closed && (inputEnd.revents & POLLIN) != 0) {
            std::array<char, 4096> block;
            const ssize_t got = read(STDIN_FILENO, block.data(), block.size());
            closed = got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN);
            extra += got > 0 ? static_cast<std::size_t>(got) : 0;
            if (extra >= MostExtraInput) {
                inputEnd.events = 0;
            }
        }
        if (closed) {
            kill(-child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 3;
        }
    }
}

} // namespace korvath
