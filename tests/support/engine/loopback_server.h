#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace korvath {

/// A web server on this machine that gives every request the same answer.
class LoopbackServer {
public:
    /// `answer` is sent as it stands, with its status line and headers.
    explicit LoopbackServer(std::string answer);
    ~LoopbackServer();

    static std::string Ok(const std::string& body);

    const std::string& Url() const { return _url; }
    /// For the requests from now on.
    void SetAnswer(std::string answer);

    /// Requests wait for as long as this is set.
    std::atomic<bool> isStalling = false;
    std::atomic<int> requests = 0;

private:
    void Serve(std::stop_token stop);

    std::mutex _answerLock;
    std::string _answer;
    int _socket;
    std::string _url;
    std::jthread _thread;
};

} // namespace korvath
