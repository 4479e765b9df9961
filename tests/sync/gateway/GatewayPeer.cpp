/*
 * Plays the session's side of the protocol against a QPnxService in the same thread. Requests are
 * serialised straight into the service through a stream wrapper. Answers appear while the event
 * loop runs, so the collecting methods alternate between processing events and parsing what is
 * available. Reading relies on each payload being taken whole, as the next header begins right
 * behind it.
 */
#include "GatewayPeer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

using namespace Vesk::Orvel::Synchronizer;

namespace BelvoTest {

GatewayPeer::GatewayPeer(QPnxService& service)
    : m_service(service)
    , m_started(QDateTime::currentMSecsSinceEpoch())
{
    // Requests and answers share this one device: what the wrapper writes is the gateway's input,
    // and what it reads is the gateway's output.
    m_wire.setDevice(&service);
}

qint64 GatewayPeer::elapsed() const
{
    // Counted from the construction of the peer, so times can be compared only between answers of
    // the same peer.
    return QDateTime::currentMSecsSinceEpoch() - m_started;
}

void GatewayPeer::header(LNavoPacketType::Enum type, quint32 attr)
{
    m_wire.writeHeader(m_wire.nextHeader(type, attr));
}

// The attribute bits decide which fields follow, in this order: 0x01 adds the hash, 0x02 the
// digest. With attr 3 the payload is the number 1, the hash and the digest; with attr 0 it is the
// number 1 alone, and both other arguments are ignored.
void GatewayPeer::initReq(quint32 attr, quint32 hash, const QByteArray& digest)
{
    header(LNavoPacketType::INIT_REQ, attr);
    m_wire.writeData<unsigned int>(1);
    if (attr & 0x01)
        m_wire.writeData<unsigned int>(hash);
    if (attr & 0x02)
        m_wire.writeBlobData(digest);
}

void GatewayPeer::commandReq(const QVector<Variable>& variables)
{
    header(LNavoPacketType::COMMAND_REQ, 0);
    m_wire.writeData<unsigned int>(quint32(variables.size()));
    for (const Variable& variable : variables)
        m_wire.writeVariable(variable, false, false);
}

void GatewayPeer::rozoduSyn(const QByteArray& json)
{
    header(LNavoPacketType::ROZODU_SYN, 0);
    m_wire.writeBlobData(json);
}

void GatewayPeer::subscribeReq(const QStringList& topics, bool subscribe)
{
    header(subscribe ? LNavoPacketType::SUBSCRIBE_REQ : LNavoPacketType::UNSUBSCRIBE_REQ, 0);
    m_wire.writeStringList(topics);
}

void GatewayPeer::readAvailable(QVector<GatewayAnswer>& into)
{
    while (m_service.isOpen() && m_service.bytesAvailable() > 0) {
        const LNavoStreamWrapper::Header h = m_wire.readHeader();
        GatewayAnswer a;
        a.type = h.type;
        a.attr = h.attr;
        a.seq = h.seq;
        a.atMs = elapsed();
        switch (h.type) {
        case LNavoPacketType::INIT_RSP:
            a.result = m_wire.readData<int>();
            // Hash and archive follow only a zero result with bit 0x01 set. Reading them in other
            // cases would eat into the next packet, so the answer keeps its defaults of 0 and
            // empty.
            if (a.result == 0 && (h.attr & 0x01)) {
                a.hash = m_wire.readData<unsigned int>();
                a.blob = m_wire.readBlobData(0);
            }
            break;
        case LNavoPacketType::COMMAND_RSP:
            a.id = m_wire.readData<unsigned int>();
            a.result = m_wire.readData<int>();
            break;
        case LNavoPacketType::STATE_IND: {
            const int count = m_wire.readData<int>();
            for (int i = 0; i < count; ++i)
                a.variables.append(m_wire.readVariable());
            break;
        }
        case LNavoPacketType::ROZODU_ACK:
            a.result = m_wire.readData<int>();
            // A negative result comes without a blob.
            if (a.result >= 0)
                a.blob = m_wire.readBlobData(0);
            break;
        case LNavoPacketType::ROZODU_SYN:
        case LNavoPacketType::ROZODU_ITEM:
        case LNavoPacketType::CVP_HASH_IND:
            a.blob = m_wire.readBlobData(0);
            break;
        case LNavoPacketType::DIR_BROKER_MSG:
            a.topic = m_wire.readString();
            a.blob = m_wire.readBlobData(0);
            break;
        default:
            // The length of an unknown payload can't be told, so there is no way to find the next
            // header and the run ends here.
            qFatal("the gateway wrote a packet of type %u", h.type);
        }
        into.append(a);
    }
}

// The body runs at least once, even for 0 ms, and packets found after the time is up in the last
// pass are still returned.
QVector<GatewayAnswer> GatewayPeer::collect(int msecs)
{
    QVector<GatewayAnswer> answers;
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        readAvailable(answers);
    } while (clock.elapsed() < msecs);
    return answers;
}

// May return more than asked for, since one pass reads all that is available, or fewer once 5
// seconds have gone by. Callers check the size.
QVector<GatewayAnswer> GatewayPeer::collectCount(int count)
{
    QVector<GatewayAnswer> answers;
    QElapsedTimer clock;
    clock.start();
    while (answers.size() < count && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        readAvailable(answers);
    }
    return answers;
}

} // namespace BelvoTest
