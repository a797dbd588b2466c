#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subscription.h"

namespace korvath {

/// Opens web pages in the player's browser: `Engine::Get<Links>().Open(url)`.
class Links {
public:
    /// Called, on the frame thread, when an opener that had started gives up without showing the
    /// page: the desktop has no browser, say.
    using Failed = std::function<void()>;

    /// An http or https address with no blank or control character in it.
    static bool IsWebAddress(std::string_view url);

    /// Only web addresses are opened, each given to the opener whole, as one argument, and never
    /// through a shell. Logs a warning and returns false for anything else, or when nothing could
    /// start to show the page. `failed` may be empty.
    bool Open(std::string_view url, Failed failed = {});

    /// Hands the address to the desktop's own opener, xdg-open, with no shell between. False when
    /// that cannot be started; otherwise `failed` is called if it ends in failure.
    bool OpenOnDesktop(const std::string& url, Failed failed);

    /// What shows the page: `OpenOnDesktop` in a window, a stand-in in tests. With none, nothing
    /// opens.
    std::function<bool(const std::string& url, Failed failed)> browser;

private:
    struct Opener {
        int process;
        Failed failed;
    };

    /// Collects the openers that have ended, and tells of those that failed.
    void CollectOpeners();

    std::vector<Opener> _openers;
    Subscription _collecting;
};

} // namespace korvath
