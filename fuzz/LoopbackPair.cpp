#include "fuzz/LoopbackPair.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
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

// A socket connected to the address within 100 ms, or -1.
int connected(const sockaddr_in& address)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (s < 0)
        return -1;
    if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        pollfd wait{s, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        if (errno != EINPROGRESS || ::poll(&wait, 1, 100) != 1
            || ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            const linger now{1, 0};
            ::setsockopt(s, SOL_SOCKET, SO_LINGER, &now, sizeof now);
            ::close(s);
            // Said in the run's log, so that a rate lost to these is seen as such.
            static int givenUp = 0;
            std::fprintf(stderr, "LoopbackPair: connect given up (%d so far)\n", ++givenUp);
            return -1;
        }
    }
    // The writes of an input block as before.
    ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) & ~O_NONBLOCK);
    return s;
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
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A connect on loopback completes at once, but now and then, hundreds of thousands of
    // connections into a run, its first SYN goes unanswered and the kernel tries again only after
    // a second, which libFuzzer reads as a timeout of the input at hand. Such an attempt is given
    // up after a moment and made again from a new socket, on another port.
    for (int attempt = 0; attempt < 5 && ours < 0; ++attempt)
        ours = connected(address);
    if (ours < 0)
        return;
    if (accepting < 0)
        return;
    // The connection of this pair, not one of an attempt given up that the listener took after
    // all.
    sockaddr_in mine{};
    socklen_t length = sizeof mine;
    ::getsockname(ours, reinterpret_cast<sockaddr*>(&mine), &length);
    for (;;) {
        sockaddr_in peer{};
        length = sizeof peer;
        theirs = ::accept(accepting, reinterpret_cast<sockaddr*>(&peer), &length);
        if (theirs < 0 || peer.sin_port == mine.sin_port)
            return;
        ::close(theirs);
    }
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
