#pragma once

#include <QByteArray>

// A connected pair of loopback TCP sockets for the targets that read from a real socket: the
// test end writes one input and ends its sending side, the program end is handed to a Qt socket.
namespace BelvoFuzz {

struct LoopbackPair
{
    int ours = -1;     // the writing end, closed by the destructor
    int theirs = -1;   // the program's end: its new owner closes it

    // Connects to port (0: a listener of this process, made once) and accepts.
    explicit LoopbackPair(quint16 port = 0);
    ~LoopbackPair();
    LoopbackPair(const LoopbackPair&) = delete;
    LoopbackPair& operator=(const LoopbackPair&) = delete;

    bool isOpen() const { return ours >= 0 && (theirs >= 0 || m_external); }
    // Writes all of the bytes, then ends the sending side: the reader sees the end after them.
    bool sendAndEnd(const QByteArray& bytes);
    // Reads and drops what came back; true once the other end closed. Never blocks.
    bool drainClosed();

private:
    bool m_external = false;
};

} // namespace BelvoFuzz
