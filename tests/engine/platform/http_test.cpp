/*
 * Runs HttpGet against a loopback server with one fixed answer, and checks which answers succeed
 * and what the error says of others.
 */
#include "engine/platform/http.h"

#include "support/engine/loopback_server.h"

namespace korvath {
namespace {

using testing::HasSubstr;

/// With no `answer`, the server keeps the client waiting.
HttpResponse FetchFrom(const std::string& answer, HttpRequest request = {}) {
    LoopbackServer server(answer);
    // Stalling is what lets the 50 ms timeout below run out.
    server.isStalling = answer.empty();
    request.url = server.Url();
    return HttpGet(request);
}

TEST(HttpTest, OnlyAWholeTimelyAnswerOfTheRightSizeSucceeds) {
    const std::string hello = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
    EXPECT_EQ(FetchFrom(hello).body, "hello");
    // The body has five bytes, one more than this limit.
    EXPECT_THAT(FetchFrom(hello, {.sizeLimit = 4}).error, HasSubstr("longer than 4"));
    EXPECT_THAT(FetchFrom("HTTP/1.1 404 No\r\nContent-Length: 0\r\n\r\n").error, HasSubstr("404"));
    EXPECT_FALSE(FetchFrom("", {.timeout = std::chrono::milliseconds(50)}).Succeeded());
    EXPECT_FALSE(HttpGet({.url = "file:///etc/hostname"}).Succeeded());
}

} // namespace
} // namespace korvath
