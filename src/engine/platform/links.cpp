#include "engine/platform/links.h"

#include <algorithm>

#include "engine/core/log.h"

namespace korvath {
namespace {

bool IsWebAddress(std::string_view url) {
    const auto isBlankOrControl = [](unsigned char letter) {
        return letter <= ' ' || letter == 0x7f;
    };
    return (url.starts_with("http://") || url.starts_with("https://")) &&
           std::ranges::none_of(url, isBlankOrControl);
}

} // namespace

bool Links::Open(std::string_view url) const {
    if (!IsWebAddress(url)) {
        Log::Warning("Not a web address: \"{}\"", url);
        return false;
    }
    if (!browser || !browser(std::string(url))) {
        Log::Warning("No browser could open {}", url);
        return false;
    }
    return true;
}

} // namespace korvath
