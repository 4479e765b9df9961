#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QThread;

namespace Vesk::Orvel::Synchronizer {
class LNavoSession;
}

namespace BelvoTest {

class NavoStandInWorker;

// A scripted application server on 127.0.0.1, running on its own thread so that a client
// that blocks its thread while reading still gets its bytes. Each accepted connection runs
// the next script; connections beyond the scripts are accepted and left idle.
//
// A script is one step per line ('#' starts a comment):
//   expect <hex>       the next bytes must be these; "??" matches any byte
//   digest <text>      a 16-byte blob (10 00 00 00 + 16 bytes) equal to MD5 of the Latin-1
//                      text followed by the first 16 bytes of the last expect step
//   blob               a blob of any content (little-endian length + bytes, at most 1 MiB):
//                      a client text with parts no script can know, such as a time stamp
//   send <hex>         write these bytes
//   stall <ms>         wait
//   silence <ms>       nothing may arrive for that long
//   close              flush and close the connection (ends the script)
//   expect-close       the client must close the connection within 10 s, sending nothing more
//   drain              the client must close the connection within 10 s; bytes are ignored
// An expect that is not met within 10 s, bytes that differ, or a close before the script
// ends is recorded as a failure.
class NavoStandIn
{
public:
    struct Step
    {
        enum Kind { Expect, Digest, Blob, Send, Stall, Silence, Close, ExpectClose, Drain };
        Kind kind = Send;
        QByteArray bytes;
        QByteArray mask;   // per byte: 0 matches anything
        int ms = 0;
    };
    using Script = QVector<Step>;

    NavoStandIn();
    ~NavoStandIn();
    NavoStandIn(const NavoStandIn&) = delete;
    NavoStandIn& operator=(const NavoStandIn&) = delete;

    // Throws std::invalid_argument for a line it cannot read.
    static Script parse(const QString& text);
    static Step sendStep(const QByteArray& bytes);

    void addScript(const QString& text) { addScript(parse(text)); }
    void addScript(const Script& script);

    // Binds 127.0.0.1 (port 0 picks a free one, else the given one); false when it cannot.
    bool listen(quint16 port = 0);
    // Stops accepting; open connections go on.
    void stopListening();
    quint16 port() const;

    int connectionCount() const;
    // Milliseconds since the first listen() at which each connection was accepted.
    QVector<qint64> connectionTimes() const;
    int finishedScripts() const;
    QStringList failures() const;
    QByteArray received(int connection) const;
    // Spins the caller's event loop until that many scripts finished or the time is up.
    bool waitFinished(int scripts, int msecs = 10000) const;
    // Starts a protocol session to this server (a server source without a password) and spins
    // the caller's event loop until it is ready; false when it is not within the time.
    bool startSession(Vesk::Orvel::Synchronizer::LNavoSession& session, int msecs = 10000) const;

private:
    std::unique_ptr<QThread> m_thread;
    NavoStandInWorker* m_worker = nullptr;
};

} // namespace BelvoTest
