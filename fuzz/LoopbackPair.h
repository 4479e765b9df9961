#pragma once

#include <QByteArray>

// A connected pair of loopback TCP sockets for the targets that read from a real socket: the
// test end writes one input, the program end is handed to a Qt socket (or is a server's), and the
// test end then resets the connection. It never closes in order: the side that sends the first
// FIN keeps the connection in TIME_WAIT for a minute, and at thousands of inputs a second those
// fill the port range until connect() itself stalls for seconds.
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
    // Writes all of the bytes; the reader gets no end yet.
    bool send(const QByteArray& bytes);
    // Whether every byte sent has reached the other end's receive queue.
    bool delivered() const;
    // Reads and drops what came back (answered: whether anything did); true once the other end
    // closed. Never blocks.
    bool drainClosed(bool* answered = nullptr);
    // Ends the connection with a reset, the end the reader sees after the bytes; the destructor
    // does the same.
    void reset();

private:
    bool m_external = false;
};

} // namespace BelvoFuzz
