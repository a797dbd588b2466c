/*
 * Opens web pages by way of a replaceable `browser` function, and keeps track of the desktop
 * openers it has started. `Open` checks the address and passes it on; `OpenOnDesktop` spawns the
 * opener and returns without waiting for it. While openers are running, `CollectOpeners` asks
 * after them each Tick. A failure to start is told by the return value, a later one by the
 * `failed` callback.
 */
#include "engine/platform/links.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

extern char** environ;

namespace korvath {
namespace {

/// What an opener's end says: shown, failed, or still running.
enum class OpenerEnd { Running, Shown, Failed };

OpenerEnd Ended(int process) {
    int status = 0;
    // `WNOHANG` keeps the frame from waiting. A call that finds the process ended also reaps it,
    // so its number must not be asked about again.
    const pid_t ended = waitpid(process, &status, WNOHANG);
    if (ended == 0) {
        return OpenerEnd::Running;
    }
    // When the process cannot be waited for (children are reaped elsewhere), nothing is known.
    if (ended != process) {
        return OpenerEnd::Shown;
    }
    // An opener killed by a signal counts as failed, like one with a nonzero status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? OpenerEnd::Shown : OpenerEnd::Failed;
}

} // namespace

bool Links::IsWebAddress(std::string_view url) {
    // Unsigned, because as a negative char a UTF-8 byte above 0x7f would compare as less than a
    // blank.
    const auto isBlankOrControl = [](unsigned char letter) {
        return letter <= ' ' || letter == 0x7f;
    };
    return (url.starts_with("http://") || url.starts_with("https://")) &&
           std::ranges::none_of(url, isBlankOrControl);
}

bool Links::Open(std::string_view url, Failed failed) {
    if (!IsWebAddress(url)) {
        Log::Warning("Not a web address: \"{}\"", url);
        return false;
    }
    // Tested first because calling an empty `std::function` throws.
    if (!browser || !browser(std::string(url), std::move(failed))) {
        Log::Warning("No browser could open {}", url);
        return false;
    }
    return true;
}

bool Links::OpenOnDesktop(const std::string& url, Failed failed) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Whatever the opener has to say goes nowhere: a failure reaches the player as a hint.
    for (const int stream : {0, 1, 2}) {
        posix_spawn_file_actions_addopen(&files, stream, "/dev/null",
                                         stream == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Blocked and ignored signals stay so across an exec, so the opener is given an empty mask and
    // default handling for every signal.
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // Without these flags the mask and the defaults set above would be ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = "xdg-open";
    std::string address = url;
    char* arguments[] = {program.data(), address.data(), nullptr};
    pid_t process = 0;
    // Searches PATH for the program, and returns the error number itself rather than setting
    // `errno`.
    const int error =
        posix_spawnp(&process, program.c_str(), &files, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        Log::Warning("The desktop's opener, {}, could not be started: {}", program,
                     std::strerror(error));
        return false;
    }
    _openers.push_back({process, std::move(failed)});
    if (!_collecting) {
        _collecting = Engine::Current().OnPhase(FramePhase::Tick, [this] { CollectOpeners(); });
    }
    return true;
}

void Links::CollectOpeners() {
    // The callbacks wait until the walk is over: one that opens another page adds to `_openers`,
    // which must not happen inside `erase_if`.
    std::vector<Failed> failures;
    std::erase_if(_openers, [&](Opener& opener) {
        const OpenerEnd end = Ended(opener.process);
        if (end == OpenerEnd::Failed) {
            failures.push_back(std::move(opener.failed));
        }
        return end != OpenerEnd::Running;
    });
    if (_openers.empty()) {
        // Comes before the callbacks, so that an opener started by one of them subscribes anew and
        // keeps its subscription.
        _collecting.Reset();
    }
    for (const Failed& failed : failures) {
        Log::Warning("The desktop could not show a web page");
        if (failed) {
            failed();
        }
    }
}

} // namespace korvath
