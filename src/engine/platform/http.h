#pragma once

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>

namespace korvath {

struct HttpRequest {
    std::string url;                              ///< http or https; other schemes are refused.
    std::chrono::milliseconds timeout{10'000};    ///< For the whole exchange.
    std::size_t sizeLimit = std::size_t{1} << 20; ///< Bytes. A longer body fails the request.
};

struct HttpResponse {
    int status = 0;    ///< 0 when no answer came.
    std::string body;  ///< Empty unless the request succeeded.
    std::string error; ///< Why it failed; a status outside 200 to 299 is a failure.

    bool Succeeded() const { return error.empty(); }
};

/// Fetches a URL, verifying certificates. Never throws. It blocks, so call it off the frame thread
/// (see `RunInBackground`); a stop request ends it within a few hundredths of a second.
HttpResponse HttpGet(const HttpRequest& request, std::stop_token stop = {});

} // namespace korvath
