#include "fuzz/LoopbackPair.h"

#include <arpa/inet.h>
#include <cerrno>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace BelvoFuzz {

namespace {

int listener(quint16* port)
{
    static quint16 bound = 0;
    static const int fd = [] {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(s, 16) != 0
            || ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return -1;
        bound = ntohs(address.sin_port);
        return s;
    }();
    *port = bound;
    return fd;
}

} // namespace

LoopbackPair::LoopbackPair(quint16 port)
{
    int accepting = -1;
    if (port == 0) {
        accepting = listener(&port);
        if (accepting < 0)
            return;
    } else {
        m_external = true;
    }
    ours = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (ours < 0 || ::connect(ours, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (ours >= 0)
            ::close(ours);
        ours = -1;
        return;
    }
    if (accepting >= 0)
        theirs = ::accept(accepting, nullptr, nullptr);
}

LoopbackPair::~LoopbackPair()
{
    reset();
}

void LoopbackPair::reset()
{
    if (ours < 0)
        return;
    const linger now{1, 0};
    ::setsockopt(ours, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    ::close(ours);
    ours = -1;
}

bool LoopbackPair::delivered() const
{
    int unsent = 0;
    return ours >= 0 && ::ioctl(ours, SIOCOUTQ, &unsent) == 0 && unsent == 0;
}

bool LoopbackPair::send(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = ::send(ours, data, left, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        left -= size_t(n);
    }
    return true;
}

bool LoopbackPair::drainClosed(bool* answered)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(ours, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            if (answered)
                *answered = true;
            continue;
        }
        if (n == 0)
            return true;
        return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
    }
}

} // namespace BelvoFuzz
