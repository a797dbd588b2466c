/*
 * Answers every connection on a loopback port with one fixed text, from a thread of its own.
 * SetAnswer may change the text while the server runs, so a lock guards it.
 */
#include "support/engine/loopback_server.h"

#include <arpa/inet.h>
#include <array>
#include <sys/socket.h>
#include <unistd.h>

namespace korvath {

LoopbackServer::LoopbackServer(std::string answer)
    : _answer(std::move(answer)), _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    // The port is left at zero, so the system picks a free one, which getsockname reads back for
    // the URL.
    socklen_t length = sizeof address;
    if (bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        throw std::runtime_error("There is no free port on loopback.");
    }
    listen(_socket, 1);
    getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    _thread = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

LoopbackServer::~LoopbackServer() {
    // Shutting the socket down wakes a blocked accept. Clearing the thread then requests a stop,
    // which ends a stall, and joins it; only after that can the descriptor be closed.
    shutdown(_socket, SHUT_RDWR);
    _thread = {};
    close(_socket);
}

std::string LoopbackServer::Ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void LoopbackServer::SetAnswer(std::string answer) {
    const std::scoped_lock lock(_answerLock);
    _answer = std::move(answer);
}

void LoopbackServer::Serve(std::stop_token stop) {
    for (int client = 0; (client = accept(_socket, nullptr, nullptr)) >= 0; close(client)) {
        std::array<char, 4096> request{};
        recv(client, request.data(), request.size(), 0);
        ++requests;
        while (isStalling && !stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::string answer = [this] {
            const std::scoped_lock lock(_answerLock);
            return _answer;
        }();
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
}

} // namespace korvath
