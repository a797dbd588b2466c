#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace korvath {

/// Opens web pages in the player's browser: `Engine::Get<Links>().Open(url)`.
class Links {
public:
    /// Only http and https addresses are opened, and never through a shell. Logs a warning and
    /// returns false for anything else, or when there is no browser.
    bool Open(std::string_view url) const;

    /// What shows the page. A window sets it to the desktop's browser; with none, nothing opens.
    std::function<bool(const std::string& url)> browser;
};

} // namespace korvath
