#include "engine/platform/http.h"

#include <memory>

#include <curl/curl.h>
#include <fmt/format.h>

namespace korvath {
namespace {

constexpr int PollMilliseconds = 20;
constexpr long RedirectLimit = 3;

struct Download {
    std::size_t sizeLimit = 0;
    std::string body;
    bool oversized = false;
};

std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* destination) {
    auto& download = *static_cast<Download*>(destination);
    if (download.body.size() + count > download.sizeLimit) {
        download.oversized = true;
        return 0;
    }
    download.body.append(bytes, count);
    return count;
}

void Configure(CURL* transfer, const HttpRequest& request, Download& download) {
    curl_easy_setopt(transfer, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect must not take a secure request off TLS.
    curl_easy_setopt(transfer, CURLOPT_REDIR_PROTOCOLS_STR,
                     request.url.starts_with("http:") ? "http,https" : "https");
    curl_easy_setopt(transfer, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(transfer, CURLOPT_MAXREDIRS, RedirectLimit);
    curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(transfer, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(transfer, CURLOPT_WRITEDATA, &download);
}

/// Runs the transfer in short slices, so that a stop request is seen promptly.
CURLcode Perform(CURL* transfer, const std::stop_token& stop) {
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> driver(curl_multi_init(),
                                                                 curl_multi_cleanup);
    curl_multi_add_handle(driver.get(), transfer);
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(driver.get(), &running) == CURLM_OK &&
           running > 0) {
        curl_multi_poll(driver.get(), nullptr, 0, PollMilliseconds, nullptr);
    }
    int remaining = 0;
    const CURLMsg* outcome = curl_multi_info_read(driver.get(), &remaining);
    const CURLcode code = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(driver.get(), transfer);
    return code;
}

} // namespace

HttpResponse HttpGet(const HttpRequest& request, std::stop_token stop) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(curl_easy_init(),
                                                                 curl_easy_cleanup);
    if (!transfer) {
        return {.error = "The network library could not start"};
    }
    Download download{.sizeLimit = request.sizeLimit};
    Configure(transfer.get(), request, download);
    const CURLcode code = Perform(transfer.get(), stop);

    long status = 0;
    curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response{.status = static_cast<int>(status)};
    if (download.oversized) {
        response.error = fmt::format("The answer is longer than {} bytes", request.sizeLimit);
    } else if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
    } else if (status < 200 || status > 299) {
        response.error = fmt::format("The server answered with status {}", status);
    } else {
        response.body = std::move(download.body);
    }
    return response;
}

} // namespace korvath
