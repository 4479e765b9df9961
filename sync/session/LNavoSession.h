#pragma once

#include "sync/session/ClientSession.h"
#include "sync/session/INavoManager.h"
#include "sync/session/LNavoPacketType.h"
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/session/ProjectType.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

#include <functional>

class QIODevice;
class QUuid;

namespace Vesk::Orvel::Auth {
class Sender;
}

namespace Vesk::Orvel::Synchronizer {

class ClientBase;
class MQTTManagerObject;

// The client end of the session protocol: the handshake that delivers the project archive,
// the reading and dispatch of every incoming packet, and the sends of every entity.
class LNavoSession : public ClientSession, public INavoManager
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Synchronizer::INavoManager)
public:
    static constexpr qint64 reconnectPauseMs = 2000;

    explicit LNavoSession(QObject* parent = nullptr);
    ~LNavoSession() override;

    void attach(ClientBase& client) override;
    void detach(ClientBase& client) override;

    // Session control; each throws SessionError when the call does not fit.
    void startCvpSession(ProjectType::Enum type, QByteArray& parameters, const QString& password);
    void cancelCvpSession();
    void pauseCvpSession(bool pause);
    void stopCvpSession();

    void sendInitPacket(quint32) override;
    void sendVariablesPacket(const QVector<Variable>& vars, bool isRequest, bool isRawData) override;
    void sendFTransferPacket(const QByteArray& data, const QString& name) override;
    void sendRozoduSynPacket(const QVector<Rozodu::SynItem*>& items) override;
    void sendRozoduAckPacket(const QVector<Rozodu::AckItem*>& items) override;
    QSharedPointer<MQTTManagerObject> getMQTTManagerPtr() override;
    void sendEntityRequestPacket(LNavoEntityType::Enum type, int id, const QUuid& uuid);

    // Takes the sender over; null means anonymous.
    void setAuthSender(Auth::Sender* sender);

    bool isPaused() const { return m_isPaused; }
    ProjectType::Enum projectType() const { return m_projectType; }
    quint32 dataHash() const { return m_dataHash; }
    ClientBase* client() const { return m_client.data(); }

Q_SIGNALS:
    void cvpLoaded(const QByteArray& data, bool ok);
    void cvpHashChanged(const QByteArray& hash);

protected:
    void attachSignals(ClientBase& client) override;
    void detachSignals(ClientBase& client) override;

private Q_SLOTS:
    void onDeviceInit() override;
    void onDeviceDone() override;
    void maxConnectionAttempts();
    void asyncLoadingCanceling();
    void contentRejected();
    void unpackData();

private:
    static QIODevice* device(ClientBase& client);
    // False (after the debug line) when the session is not in the needed state.
    bool checkState(State needed) const;
    // True when the call may write now; otherwise the job is queued to the session's thread.
    bool onOwnerThread(std::function<void()> job);
    // False when the connection was closed.
    bool readSinglePacket();
    void readInitRsp(quint32 attr);
    void readStateInd();
    void readRozoduSyn();
    void readRozoduAck();
    void readRozoduItem();
    // Items of a packet, each dispatched in its own guard.
    template<typename Packet>
    void dispatchPacket(const QByteArray& blob);
    void readBrokerMessage();
    void closeClient();
    void loadFailed(int code, const QString& what);

    QSharedPointer<ClientBase> m_client;
    QSharedPointer<MQTTManagerObject> m_mqttManager;
    bool m_isPaused = false;
    ProjectType::Enum m_projectType = ProjectType::empty;
    QString m_password;
    quint32 m_dataHash = 0;
    Auth::Sender* m_authSender = nullptr;
    LNavoStreamWrapper m_wrapper;
    bool m_reading = false;
};

} // namespace Vesk::Orvel::Synchronizer
