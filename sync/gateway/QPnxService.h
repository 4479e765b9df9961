#pragma once

#include "model/Root.h"
#include "sync/session/INavoManager.h"
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/gateway/GatewayBridge.h"
#include "sync/gateway/PnxSrcType.h"
#include "sync/clients/QAbstractService.h"
#include "sync/gateway/QTapeBuffer.h"
#include "sync/gateway/TimeConveyor.h"
#include "sync/variables/Variable.h"

#include <QByteArray>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QUuid>
#include <QVector>

class QEventLoop;
class QJsonObject;
class QMqttSocket;
class QThread;

namespace Vesk::Orvel::Zir {
class Linker0;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Rozodu {
class AckItem;
class BundleItem;
class SynItem;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Synchronizer {

class ISimulatedRegistry;
class QPnxService;

// Closing the device as the client's stop does: the project is cleared first.
void closeDevice(QPnxService* device);

// Conveyor order: earlier time stamp first (both conveyors are sorted stably).
bool vLessThan(const Variable& a, const Variable& b);
bool jLessThan(const Rozodu::BundleItem* a, const Rozodu::BundleItem* b);
// The stamps the conveyors order by.
QDateTime variableStamp(const Variable& variable);
QDateTime ackStamp(Rozodu::AckItem* const& item);
QDateTime synStamp(Rozodu::SynItem* const& item);
// What a variable or state item is the latest value of, for the merging of a paused project:
// the variable's id, the function's address; null for what stands for itself (text, the legacy
// wire's answers; an item with a key, answering a command or request; a journal record).
QString variableName(const Variable& variable);
QString synName(Rozodu::SynItem* const& item);

// The in-process gateway: plays the server side of the session for the built-in, file and
// cloud sources. A start obtains and parses the archive and builds the simulated twins; the
// session then reads and writes it like a socket, through two tapes. The twins' answers wait
// in three conveyors, sorted by time stamp, until a 100 ms tick finds them due. While a paused
// project waits for its resume nothing leaves and the twins go on: the conveyors then keep the
// latest value of each variable and of each function's state, and every acknowledgement,
// answer and record in order.
class QPnxService : public QAbstractService, public INavoManager
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Synchronizer::INavoManager)
public:
    static constexpr int conveyorIntervalMs = 100;

    explicit QPnxService(QObject* parent = nullptr);
    ~QPnxService() override;

    void start(PnxSrcType::Enum kind, const QString& source, const QString& password, bool useProxy,
               unsigned attempts, QIODevice::OpenMode mode);
    void start(const QString& name, QIODevice::OpenMode mode) override;
    void stop() override;

    // Breaks a start that is obtaining or parsing its archive; true when one was broken.
    bool cancel();
    // The next stop releases the project instead of keeping it for a resume.
    void clearProject();
    QString source() const;

    PnxSrcType::Enum kind() const { return m_kind; }
    const QString& sourceText() const { return m_source; }
    const QUuid& sessionKey() const { return m_sessionKey; }
    const QByteArray& archive() const { return m_archive; }
    quint32 archiveHash() const { return m_archiveHash; }
    const QSharedDataPointer<Zir::Root>& root() const { return m_root; }
    ISimulatedRegistry* registry() const { return m_registry.data(); }
    int pendingVariables() const { return m_varConveyor.size(); }
    int pendingAcknowledgements() const { return m_ackConveyor.size(); }
    int pendingStateItems() const { return m_synConveyor.size(); }

    // Runs on a loader thread: builds the simulated registry of `root` and moves it to `owner`;
    // null without a maker and for a broker project (no twins).
    QSharedPointer<ISimulatedRegistry> buildRegistry(const Zir::Root& root, QThread* owner);

    void sendInitPacket(quint32 attributes) override;
    void sendVariablesPacket(const QVector<Variable>& vars, bool isRequest, bool isRawData) override;
    void sendFTransferPacket(const QByteArray& data, const QString& name) override;
    void sendRozoduSynPacket(const QVector<Rozodu::SynItem*>& items) override;
    void sendRozoduAckPacket(const QVector<Rozodu::AckItem*>& items) override;
    QSharedPointer<MQTTManagerObject> getMQTTManagerPtr() override;

    qint64 bytesAvailable() const override;

    // The broker bridge (GatewayBridge): commands of the session become topics of the
    // building's broker, broker messages become packets for the session.
    // 0 published, -1 not.
    int sendVariable(const Variable& variable);
    // 0 done (published or acknowledged with an error code), -1 failed.
    int sendSynItem(const Rozodu::SynItem* item);
    void sendAckItem(const Rozodu::SynItem* item, int code, const QString& text);
    QJsonObject ferroOutput(const Rozodu::SynItem* item) const;
    QString topicTypeSuffixById(int id) const;
    QMqttSocket* brokerSocket() const { return m_bridge->socket(); }
    const QSharedPointer<Zir::Linker0>& lightIndex() const { return m_bridge->lightIndex(); }

Q_SIGNALS:
    void connected();
    void disconnected();
    void requestInitial(const QUuid& key);

public Q_SLOTS:
    void processVarDelayConveyor();
    void processJktDelayConveyor();
    void prepareInitial(const QUuid& key);

private Q_SLOTS:
    void canceled();
    void mqttInit();
    void recvMessage(const QString& topic, const QByteArray& payload);
    void unpackData();

protected:
    bool onStartPending(const QString& name) override;
    void onStopPending() override;
    ServiceError startFailure() const override;
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    friend class PnxBridge;

    bool obtainArchive();
    bool readArchiveFile();
    bool downloadArchive();
    bool parseArchive();
    bool failStart();
    void interruptStart();
    void releaseProject();
    void releaseItems();
    // On while a kept project is stopped: see the conveyors.
    void mergeHeld(bool on);

    bool readSinglePacket();
    void readInitReq(quint32 attributes);
    void readCommandReq();
    void readRozoduSyn();
    void readSubscribeReq();
    void readUnsubscribeReq();
    void readUploadReq(quint32 attributes);
    void readEntityReq();
    void writeHeader(LNavoPacketType::Enum type, quint32 attributes);
    void sendPresets();

    PnxSrcType::Enum m_kind = PnxSrcType::UNKNOWN;
    QString m_source;
    QString m_password;
    bool m_useProxy = false;
    quint32 m_attempts = 1;
    QUuid m_sessionKey;
    QByteArray m_archive;
    quint32 m_archiveHash = 0;
    QTapeBuffer m_inputTape;
    QTapeBuffer m_outputTape;
    LNavoStreamWrapper m_input;
    LNavoStreamWrapper m_output;
    // The download's loop while one runs, and the loader's loop while the archive is parsed
    // or the twins are built; a pause, stop or cancel ends the one that runs.
    QEventLoop* m_pendingRequestLoop = nullptr;
    QEventLoop* m_loaderLoop = nullptr;
    bool m_startInterrupted = false;
    // The last start obtained bytes that parse as no project.
    bool m_unreadableArchive = false;
    QTimer m_conveyorTimer;
    TimeConveyor<Variable> m_varConveyor{&variableStamp, &variableName};
    TimeConveyor<Rozodu::AckItem*> m_ackConveyor{&ackStamp};
    TimeConveyor<Rozodu::SynItem*> m_synConveyor{&synStamp, &synName};
    QSharedPointer<ISimulatedRegistry> m_registry;
    QSharedDataPointer<Zir::Root> m_root;
    const std::unique_ptr<GatewayBridge> m_bridge{makeGatewayBridge(*this)};
};

} // namespace Vesk::Orvel::Synchronizer
