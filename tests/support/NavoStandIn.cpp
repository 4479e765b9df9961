/*
 * Plays the server end of a connection from scripts, on a thread of its own. The n-th accepted
 * connection takes the n-th script, so a script must be added before its client connects. Arriving
 * bytes go to a log and a buffer, and advance() eats the buffer step by step until bytes are
 * lacking, a timer runs or the script ends in finish() or fail(). The test's thread reaches the
 * sockets only through blocking calls into the worker, and shares scripts and results with it
 * under the worker's mutex.
 */
#include "support/NavoStandIn.h"

#include "sync/session/LNavoSession.h"
#include "sync/session/ProjectType.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace BelvoTest {

namespace {

// How long an "expect" step waits for its packet before the script fails. A script may wait on
// steps the test takes on screen meanwhile, which a loaded machine stretches well past 10 s; the
// deadline only ends a script that would wait forever.
constexpr int expectTimeoutMs = 60000;
// 1 MiB, the largest blob length a script accepts.
constexpr quint32 blobCap = 1 << 20;

NavoStandIn::Step hexStep(NavoStandIn::Step::Kind kind, const QString& hex)
{
    NavoStandIn::Step step;
    step.kind = kind;
    QString digits = hex;
    digits.remove(QRegularExpression(QStringLiteral("\\s")));
    if (digits.size() % 2 != 0)
        throw std::invalid_argument("odd number of hex digits");
    for (int i = 0; i < digits.size(); i += 2) {
        const QString pair = digits.mid(i, 2);
        if (pair == QLatin1String("??")) {
            step.bytes.append('\0');
            step.mask.append('\0');
            continue;
        }
        bool ok = false;
        const uint byte = pair.toUInt(&ok, 16);
        if (!ok)
            throw std::invalid_argument("bad hex byte");
        step.bytes.append(char(byte));
        step.mask.append('\xff');
    }
    return step;
}

QString hexOf(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

} // namespace

// Lives on the stand-in's thread; everything but the results is touched only there.
class NavoStandInWorker : public QObject
{
public:
    // The state of one client. It lives until shutdown(), even after its socket has closed,
    // because the signal handlers and timers hold plain pointers to it.
    struct Connection
    {
        QTcpSocket* socket = nullptr;
        NavoStandIn::Script script;
        // Stays false for a connection beyond the last script: its bytes are logged, but it gets
        // no answer and counts as neither finished nor failed.
        bool scripted = false;
        // Index of the step that is to be met next.
        int step = 0;
        bool waiting = false;   // a stall or silence timer runs
        // Set once, by finish() or fail(); after that the script neither moves on nor changes its
        // result.
        bool done = false;
        // Bytes received that no step has consumed yet.
        QByteArray buffer;
        // The first 16 bytes of the latest long enough expect step, which a digest step hashes.
        QByteArray lastHeader;
        // The connection's place in scripts, times and received alike.
        int index = 0;
        QTimer deadline;
    };

    NavoStandInWorker()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    // Runs on the worker's thread, so the sockets go away where they live.
    void shutdown()
    {
        m_server.close();
        for (Connection* connection : m_connections) {
            // Must come before abort(), whose disconnected signal would otherwise run onClosed()
            // and record a failure.
            connection->socket->disconnect(this);
            connection->socket->abort();
            delete connection->socket;
            delete connection;
        }
        m_connections.clear();
    }

    bool listen(quint16 port)
    {
        // Started by the first listen only, so connection times before and after a stopListening()
        // share one scale.
        if (!m_clock.isValid())
            m_clock.start();
        // A repeated call keeps the current port and ignores the one asked for.
        if (m_server.isListening())
            return true;
        return m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), port);
    }

    void stopListening() { m_server.close(); }
    quint16 port() const { return m_port; }

    // Guards the scripts, times, failures, received bytes and finished count, which both threads
    // use.
    mutable QMutex mutex;
    QVector<NavoStandIn::Script> scripts;
    QVector<qint64> times;
    QStringList failures;
    QVector<QByteArray> received;
    int finished = 0;
    // Written during the blocking listen call and kept after stopListening(), so a test can listen
    // on the same port again.
    quint16 m_port = 0;

    void bindPort() { m_port = m_server.serverPort(); }

private:
    void accept()
    {
        // One signal may stand for several waiting clients, so the queue is emptied.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto* connection = new Connection;
            connection->socket = socket;
            connection->deadline.setSingleShot(true);
            {
                QMutexLocker lock(&mutex);
                // Taken before the append: the third connection finds two times, gets index 2 and
                // so scripts.at(2).
                connection->index = times.size();
                times.append(m_clock.elapsed());
                received.append(QByteArray());
                if (connection->index < scripts.size()) {
                    connection->script = scripts.at(connection->index);
                    connection->scripted = true;
                }
            }
            m_connections.append(connection);
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, connection] { onReadyRead(connection); });
            QObject::connect(socket, &QTcpSocket::disconnected, this, [this, connection] { onClosed(connection); });
            QObject::connect(&connection->deadline, &QTimer::timeout, this, [this, connection] {
                fail(connection, QStringLiteral("step %1 not met in time").arg(connection->step));
            });
            // A script may open with a send or a silence, which must start without any bytes from
            // the client.
            advance(connection);
        }
    }

    void fail(Connection* connection, const QString& text)
    {
        if (connection->done)
            return;
        // Set before abort() below, so that the resulting onClosed() returns early and adds no
        // second failure.
        connection->done = true;
        connection->deadline.stop();
        {
            QMutexLocker lock(&mutex);
            failures.append(QStringLiteral("connection %1: %2").arg(connection->index).arg(text));
        }
        connection->socket->abort();
    }

    // Counts the script as met but leaves the socket open; bytes that come later are still logged.
    void finish(Connection* connection)
    {
        connection->done = true;
        connection->deadline.stop();
        QMutexLocker lock(&mutex);
        ++finished;
    }

    void onReadyRead(Connection* connection)
    {
        const QByteArray bytes = connection->socket->readAll();
        {
            QMutexLocker lock(&mutex);
            // Logged ahead of the checks below, so received() also covers unscripted and finished
            // connections.
            received[connection->index].append(bytes);
        }
        if (!connection->scripted || connection->done)
            return;
        const NavoStandIn::Step* current =
            connection->step < connection->script.size() ? &connection->script.at(connection->step) : nullptr;
        // Bytes that arrive during a silence fail the script, while during a stall they wait in
        // the buffer. Bytes already buffered when the silence began are not looked at here.
        if (current && current->kind == NavoStandIn::Step::Silence && connection->waiting && !bytes.isEmpty()) {
            fail(connection, QStringLiteral("bytes during silence: %1").arg(hexOf(bytes)));
            return;
        }
        connection->buffer.append(bytes);
        if (!connection->waiting)
            advance(connection);
    }

    void onClosed(Connection* connection)
    {
        if (!connection->scripted || connection->done)
            return;
        const NavoStandIn::Step::Kind kind = connection->step < connection->script.size()
            ? connection->script.at(connection->step).kind
            : NavoStandIn::Step::Send;
        // The client may close only at these two steps. An expect-close also wants the buffer
        // empty; a drain accepts whatever is left in it.
        if (kind == NavoStandIn::Step::ExpectClose || kind == NavoStandIn::Step::Drain) {
            if (kind == NavoStandIn::Step::ExpectClose && !connection->buffer.isEmpty()) {
                fail(connection, QStringLiteral("bytes before close: %1").arg(hexOf(connection->buffer)));
                return;
            }
            finish(connection);
            return;
        }
        fail(connection, QStringLiteral("closed by the client at step %1").arg(connection->step));
    }

    void advance(Connection* connection)
    {
        using Step = NavoStandIn::Step;
        if (!connection->scripted)
            return;
        // One batch of bytes can meet several steps, so the loop goes on until a step has to wait.
        while (!connection->done && !connection->waiting) {
            if (connection->step >= connection->script.size()) {
                finish(connection);
                return;
            }
            const Step& step = connection->script.at(connection->step);
            switch (step.kind) {
            case Step::Expect:
            case Step::Digest: {
                // A digest packet is a 4-byte length and the 16 bytes of an MD5 sum, 20 in all.
                const int need = step.kind == Step::Expect ? step.bytes.size() : 20;
                if (connection->buffer.size() < need) {
                    // Not restarted by partial data: the time limit covers the whole step, however
                    // the bytes trickle in.
                    if (!connection->deadline.isActive())
                        connection->deadline.start(expectTimeoutMs);
                    return;
                }
                connection->deadline.stop();
                const QByteArray got = connection->buffer.left(need);
                connection->buffer.remove(0, need);
                QByteArray want = step.bytes;
                QByteArray mask = step.mask;
                if (step.kind == Step::Digest) {
                    QCryptographicHash md5(QCryptographicHash::Md5);
                    // The sum runs over the step's text in Latin-1, then the last header. The
                    // wanted packet starts with 10 00 00 00, the length 16 in little-endian order.
                    md5.addData(QString::fromUtf8(step.bytes).toLatin1());
                    md5.addData(connection->lastHeader);
                    want = QByteArray::fromHex("10000000") + md5.result();
                    mask = QByteArray(need, '\xff');
                } else if (need >= 16) {
                    // A shorter expect leaves the remembered header alone, so it can stand between
                    // a header and its digest step.
                    connection->lastHeader = got.left(16);
                }
                for (int i = 0; i < need; ++i) {
                    // A mask byte of 00 makes both sides zero, so any byte matches; FF demands
                    // equality.
                    if ((got.at(i) & mask.at(i)) != (want.at(i) & mask.at(i))) {
                        fail(connection, QStringLiteral("step %1: got %2 wanted %3")
                                             .arg(connection->step).arg(hexOf(got), hexOf(want)));
                        return;
                    }
                }
                ++connection->step;
                break;
            }
            case Step::Blob: {
                quint32 length = 0;
                if (connection->buffer.size() >= 4) {
                    for (int i = 0; i < 4; ++i)
                        length |= quint32(quint8(connection->buffer.at(i))) << (8 * i);
                    // Checked before the blob is complete, so an oversized length fails at once
                    // instead of running into the deadline.
                    if (length > blobCap) {
                        fail(connection, QStringLiteral("step %1: blob of %2 bytes").arg(connection->step).arg(length));
                        return;
                    }
                }
                // With 05 00 00 00 and 3 more bytes buffered, 7 - 4 = 3 is less than 5 and the
                // step waits; at 9 bytes all 9 are removed. The size test comes first, since the
                // subtraction would go below zero on a shorter buffer.
                if (connection->buffer.size() < 4 || quint32(connection->buffer.size() - 4) < length) {
                    if (!connection->deadline.isActive())
                        connection->deadline.start(expectTimeoutMs);
                    return;
                }
                connection->deadline.stop();
                connection->buffer.remove(0, 4 + int(length));
                ++connection->step;
                break;
            }
            case Step::Send:
                connection->socket->write(step.bytes);
                ++connection->step;
                break;
            case Step::Stall:
            case Step::Silence:
                // Keeps onReadyRead() from advancing the script until the timer fires.
                connection->waiting = true;
                QTimer::singleShot(step.ms, this, [this, connection] {
                    connection->waiting = false;
                    // If the script has failed meanwhile, the advance() below finds done set and
                    // does nothing.
                    ++connection->step;
                    advance(connection);
                });
                return;
            case Step::Close:
                connection->socket->flush();
                // Comes before the disconnect, so that onClosed() finds the script done. Steps
                // written after a close never run.
                finish(connection);
                connection->socket->disconnectFromHost();
                return;
            case Step::ExpectClose:
            case Step::Drain:
                if (connection->socket->state() == QAbstractSocket::UnconnectedState) {
                    finish(connection);
                    return;
                }
                // With the client still connected, onClosed() ends this step; the deadline fails
                // it if the client never closes.
                if (!connection->deadline.isActive())
                    connection->deadline.start(expectTimeoutMs);
                return;
            }
        }
    }

    QTcpServer m_server{this};   // a child, so it moves with the worker
    QElapsedTimer m_clock;
    // Owns the connections; entries stay after a close and are deleted together in shutdown().
    QVector<Connection*> m_connections;
};

NavoStandIn::NavoStandIn()
    : m_thread(std::make_unique<QThread>())
{
    // Made without a parent, since Qt refuses to move an object that has one to another thread.
    m_worker = new NavoStandInWorker;
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
}

NavoStandIn::~NavoStandIn()
{
    // Blocks until the sockets are gone, which needs the worker's event loop still running, so
    // quit() comes after it. The worker itself is deleted once its thread has ended.
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->shutdown(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
}

// Reads one step per line: a # starts a comment, blank lines are skipped, and the first word names
// the step. "stall 50 # pause" becomes a Stall with ms 50. Words are case-sensitive and end at a
// space, not at a tab. Anything unknown throws std::invalid_argument.
NavoStandIn::Script NavoStandIn::parse(const QString& text)
{
    Script script;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const int blank = line.indexOf(QLatin1Char(' '));
        const QString word = blank < 0 ? line : line.left(blank);
        const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
        Step step;
        if (word == QLatin1String("expect")) {
            step = hexStep(Step::Expect, rest);
        } else if (word == QLatin1String("blob")) {
            step.kind = Step::Blob;
        } else if (word == QLatin1String("send")) {
            step = hexStep(Step::Send, rest);
        } else if (word == QLatin1String("digest")) {
            step.kind = Step::Digest;
            step.bytes = rest.toUtf8();
        } else if (word == QLatin1String("stall") || word == QLatin1String("silence")) {
            step.kind = word == QLatin1String("stall") ? Step::Stall : Step::Silence;
            bool ok = false;
            // A missing number fails here too, since an empty text does not convert.
            step.ms = rest.toInt(&ok);
            if (!ok)
                throw std::invalid_argument("bad duration");
        } else if (word == QLatin1String("close")) {
            step.kind = Step::Close;
        } else if (word == QLatin1String("expect-close")) {
            step.kind = Step::ExpectClose;
        } else if (word == QLatin1String("drain")) {
            step.kind = Step::Drain;
        } else {
            throw std::invalid_argument("unknown step");
        }
        script.append(step);
    }
    return script;
}

// Carries raw bytes without hex text; the mask stays empty because a send step never reads it.
NavoStandIn::Step NavoStandIn::sendStep(const QByteArray& bytes)
{
    Step step;
    step.kind = Step::Send;
    step.bytes = bytes;
    return step;
}

void NavoStandIn::addScript(const Script& script)
{
    QMutexLocker lock(&m_worker->mutex);
    m_worker->scripts.append(script);
}

// Capturing ok by reference works because the call blocks until the worker has run it. For the
// same reason this must not be called on the worker's own thread. With port 0 the kernel picks
// one, and bindPort() stores the real number.
bool NavoStandIn::listen(quint16 port)
{
    bool ok = false;
    QMetaObject::invokeMethod(
        m_worker, [&] {
            ok = m_worker->listen(port);
            if (ok)
                m_worker->bindPort();
        },
        Qt::BlockingQueuedConnection);
    return ok;
}

// Ends accepting only; connections already open go on with their scripts.
void NavoStandIn::stopListening()
{
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->stopListening(); }, Qt::BlockingQueuedConnection);
}

quint16 NavoStandIn::port() const
{
    return m_worker->m_port;
}

int NavoStandIn::connectionCount() const
{
    QMutexLocker lock(&m_worker->mutex);
    return m_worker->times.size();
}

// Milliseconds since the first listen, in the order of acceptance.
QVector<qint64> NavoStandIn::connectionTimes() const
{
    QMutexLocker lock(&m_worker->mutex);
    return m_worker->times;
}

int NavoStandIn::finishedScripts() const
{
    QMutexLocker lock(&m_worker->mutex);
    return m_worker->finished;
}

QStringList NavoStandIn::failures() const
{
    QMutexLocker lock(&m_worker->mutex);
    return m_worker->failures;
}

QByteArray NavoStandIn::received(int connection) const
{
    QMutexLocker lock(&m_worker->mutex);
    // An index without a connection gives an empty array.
    return m_worker->received.value(connection);
}

// Needs a successful listen() first, as the port is 0 until then. Processes this thread's events
// while it waits for the session to become ready; on a timeout it returns false and leaves the
// session as it is.
bool NavoStandIn::startSession(Vesk::Orvel::Synchronizer::LNavoSession& session, int msecs) const
{
    namespace S = Vesk::Orvel::Synchronizer;
    QByteArray params;
    {
        QDataStream out(&params, QIODevice::WriteOnly);
        out << QHostAddress(QHostAddress::LocalHost) << port() << false;
    }
    session.startCvpSession(S::ProjectType::server, params, QString());
    QDeadlineTimer deadline(msecs);
    while (session.state() != S::PendingSession::Ready) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Waits for a total since construction, not for further scripts. Failed ones count as well: with 2
// asked for, one finished and one failed end the wait, and the result is false.
bool NavoStandIn::waitFinished(int scripts, int msecs) const
{
    QDeadlineTimer deadline(msecs);
    while (finishedScripts() + failures().size() < scripts) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return failures().isEmpty();
}

} // namespace BelvoTest
