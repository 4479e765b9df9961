#pragma once

#include "sync/session/LNavoStreamWrapper.h"
#include "sync/gateway/QPnxService.h"
#include "sync/variables/Variable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace BelvoTest {

// One packet the gateway wrote, as the test read it back.
struct GatewayAnswer
{
    quint32 type = 0;
    quint32 attr = 0;
    quint32 seq = 0;
    int result = 0;
    quint32 id = 0;     // COMMAND_RSP
    quint32 hash = 0;   // INIT_RSP with the archive
    QByteArray blob;    // archive, item packet or item text, broker payload or hash text
    QString topic;      // DIR_BROKER_MSG
    QVector<Vesk::Orvel::Synchronizer::Variable> variables;   // STATE_IND
    qint64 atMs = 0;    // when the test found it, on the peer's clock
};

// The session's end of a gateway, driven by hand: writes request packets into the service and
// reads back whatever it wrote.
class GatewayPeer
{
public:
    explicit GatewayPeer(Vesk::Orvel::Synchronizer::QPnxService& service);

    Vesk::Orvel::Synchronizer::LNavoStreamWrapper& wire() { return m_wire; }
    void header(Vesk::Orvel::Synchronizer::LNavoPacketType::Enum type, quint32 attr);
    void initReq(quint32 attr, quint32 hash = 0, const QByteArray& digest = QByteArray());
    void commandReq(const QVector<Vesk::Orvel::Synchronizer::Variable>& variables);
    void rozoduSyn(const QByteArray& json);
    void subscribeReq(const QStringList& topics, bool subscribe = true);

    // Spins the event loop for `msecs` and collects every packet that arrived meanwhile.
    QVector<GatewayAnswer> collect(int msecs);
    // Spins until `count` packets arrived (or 5 s passed).
    QVector<GatewayAnswer> collectCount(int count);
    qint64 elapsed() const;

private:
    void readAvailable(QVector<GatewayAnswer>& into);

    Vesk::Orvel::Synchronizer::QPnxService& m_service;
    Vesk::Orvel::Synchronizer::LNavoStreamWrapper m_wire;
    qint64 m_started;
};

} // namespace BelvoTest
