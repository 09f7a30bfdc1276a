// A listener on a loopback port the system picks that accepts connections and closes them
// without a word: the peer that hangs up on a request.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

class DroppingListener {
public:
    DroppingListener()
    {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_Socket, 8) != 0) return;
        ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &size);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] {
            for (;;) {
                const int client = ::accept(m_Socket, nullptr, nullptr);
                if (client < 0) return;
                ::close(client);
            }
        });
    }
    ~DroppingListener()
    {
        ::shutdown(m_Socket, SHUT_RDWR);
        ::close(m_Socket);
        if (m_Thread.joinable()) m_Thread.join();
    }
    DroppingListener(const DroppingListener&) = delete;
    DroppingListener& operator=(const DroppingListener&) = delete;

    // 0 when no port could be had.
    int Port() const { return m_Port; }
    std::string Url(const std::string& i_Path = "/config") const
    {
        return "http://127.0.0.1:" + std::to_string(m_Port) + i_Path;
    }

private:
    int m_Socket = -1;
    int m_Port = 0;
    std::thread m_Thread;
};
