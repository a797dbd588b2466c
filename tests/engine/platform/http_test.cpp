#include "engine/platform/http.h"

#include <array>
#include <thread>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace korvath {
namespace {

using testing::HasSubstr;

/// Fetches from a server on loopback that sends `answer` and then waits for the client to leave.
HttpResponse FetchFrom(const std::string& answer, HttpRequest request = {}) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    EXPECT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), length), 0);
    listen(server, 1);
    getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
    std::thread serving([&] {
        const int client = accept(server, nullptr, nullptr);
        std::array<char, 4096> received{};
        while (recv(client, received.data(), received.size(), 0) > 0) {
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        close(client);
    });

    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    const HttpResponse response = HttpGet(request);
    shutdown(server, SHUT_RDWR);
    serving.join();
    close(server);
    return response;
}

TEST(HttpTest, OnlyAWholeTimelyAnswerOfTheRightSizeSucceeds) {
    const std::string hello = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
    EXPECT_EQ(FetchFrom(hello).body, "hello");
    EXPECT_THAT(FetchFrom(hello, {.sizeLimit = 4}).error, HasSubstr("longer than 4"));
    EXPECT_THAT(FetchFrom("HTTP/1.1 404 No\r\nContent-Length: 0\r\n\r\n").error, HasSubstr("404"));
    EXPECT_FALSE(FetchFrom("", {.timeout = std::chrono::milliseconds(50)}).Succeeded());
    EXPECT_FALSE(HttpGet({.url = "file:///etc/hostname"}).Succeeded());
}

} // namespace
} // namespace korvath
