#include "sync/gateway/QPnxService.h"

#include "app/json/JsonText.h"
#include "app/ErrorBoundary.h"
#include "app/values/Conversions.h"
#include "app/json/JsonError.h"
#include "app/net/Requests.h"
#include "packets/classid/ClassId.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynItem.h"
#include "packets/items/SynPacket.h"
#include "sync/SyncLog.h"
#include "sync/gateway/GatewayLoader.h"
#include "sync/gateway/ISimulatedRegistry.h"
#include "sync/variables/ReceiverGuard.h"
#include "sync/session/WireOptions.h"
#include "sync/mqtt/QMqttSocket.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace Vesk::Orvel::Synchronizer {

bool vLessThan(const Variable& a, const Variable& b)
{
    return a.getTimeStamp() < b.getTimeStamp();
}

bool jLessThan(const Rozodu::BundleItem* a, const Rozodu::BundleItem* b)
{
    return a->timestamp() < b->timestamp();
}

QDateTime variableStamp(const Variable& variable)
{
    return variable.getTimeStamp();
}

QDateTime ackStamp(Rozodu::AckItem* const& item)
{
    return item->timestamp();
}

QDateTime synStamp(Rozodu::SynItem* const& item)
{
    return item->timestamp();
}

QString variableName(const Variable& variable)
{
    if (variable.getVal().GetType() == Value::String)
        return QString();
    return QString::number(variable.getId());
}

QString synName(Rozodu::SynItem* const& item)
{
    const Rozodu::Address* address = item->get_address();
    if (!address || item->action() != Rozodu::Action::state || !item->keyValue().isNull()
        || address->cls() == Rozodu::ClassId::History_Current)
        return QString();
    // A null tag differs from an empty one, as on a topic.
    return QStringLiteral("%1:%2%3")
        .arg(address->id())
        .arg(address->cls())
        .arg(address->tag().isNull() ? QString() : QLatin1Char('/') + address->tag());
}

namespace {

// The items are shared records: one that a twin still holds stays with it.
template<typename Item>
void release(const QVector<Item*>& items)
{
    for (Item* item : items)
        QSharedDataPointer<Item> drop(item);
}

template<typename Item>
void release(TimeConveyor<Item*>& items)
{
    release(items.entries());
    items.clear();
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

const QString presetsResource = QStringLiteral(":/JSONs/ButtonPresets.json");

} // namespace

void closeDevice(QPnxService* device)
{
    device->clearProject();
    device->close();
}

QPnxService::QPnxService(QObject* parent)
    : QAbstractService(parent)
{
    m_input.setDevice(&m_inputTape);
    m_output.setDevice(&m_outputTape);
    connect(this, &QAbstractService::running, this, &QPnxService::connected);
    connect(this, &QAbstractService::stopped, this, &QPnxService::disconnected);
    connect(this, &QPnxService::requestInitial, this, &QPnxService::prepareInitial);
    connect(this, &QAbstractService::canceled, this, &QPnxService::canceled);
    m_conveyorTimer.setInterval(conveyorIntervalMs);
}

QPnxService::~QPnxService()
{
    disconnect(this, &QAbstractService::running, this, &QPnxService::connected);
    disconnect(this, &QAbstractService::stopped, this, &QPnxService::disconnected);
    disconnect(this, &QPnxService::requestInitial, this, &QPnxService::prepareInitial);
    disconnect(this, &QAbstractService::canceled, this, &QPnxService::canceled);
    m_conveyorTimer.stop();
    m_input.unsetDevice();
    m_output.unsetDevice();
    release(m_ackConveyor);
    release(m_synConveyor);
    // The twins unregister from the variable manager, which outlives them as a base.
    m_registry.reset();
}

// ---- life cycle ----

void QPnxService::start(PnxSrcType::Enum kind, const QString& source, const QString& password, bool useProxy,
                        unsigned attempts, QIODevice::OpenMode mode)
{
    m_kind = kind;
    m_source = source;
    m_password = password;
    m_useProxy = useProxy;
    m_attempts = attempts;
    start(QString(), mode);
}

void QPnxService::start(const QString& name, QIODevice::OpenMode mode)
{
    if (m_kind == PnxSrcType::BROKER)
        m_bridge->exchangeSignals(true);
    QAbstractService::start(name, mode);
}

void QPnxService::stop()
{
    if (m_kind == PnxSrcType::BROKER)
        m_bridge->exchangeSignals(false);
    // A pause or stop that arrives while the start waits: the start gives up when it resumes.
    if (state() == StartPendingState) {
        interruptStart();
        return;
    }
    QAbstractService::stop();
}

bool QPnxService::cancel()
{
    if (m_kind == PnxSrcType::BROKER)
        m_bridge->socket()->socket()->abort();
    if (state() != StartPendingState)
        return false;
    interruptStart();
    return true;
}

void QPnxService::interruptStart()
{
    m_startInterrupted = true;
    if (m_pendingRequestLoop)
        m_pendingRequestLoop->exit(-1);
    if (m_loaderLoop)
        m_loaderLoop->exit(-1);
}

void QPnxService::clearProject()
{
    // A pending start clears what it read when it gives up.
    if (state() == StartPendingState) {
        interruptStart();
        return;
    }
    m_archiveHash = 0;
    m_archive.clear();
}

QString QPnxService::source() const
{
    if (m_kind == PnxSrcType::BROKER) {
        const QAbstractSocket* socket = m_bridge->socket()->socket();
        return QStringLiteral("%1:%2").arg(socket->localAddress().toString()).arg(socket->localPort());
    }
    return QStringLiteral("undefined source");
}

bool QPnxService::onStartPending(const QString&)
{
    m_startInterrupted = false;
    m_unreadableArchive = false;
    m_sessionKey = QUuid::createUuid();
    // A broker project has no twins: its variable manager is left alone.
    const bool broker = m_kind == PnxSrcType::BROKER;
    if (!m_archive.isEmpty()) {
        // A paused project: every twin takes its next value as its first.
        if (!broker)
            variableManager().reset();
    } else {
        if (!broker)
            variableManager().purge();
        if (!obtainArchive() || m_startInterrupted || !parseArchive() || m_startInterrupted)
            return failStart();
    }
    m_archiveHash = qChecksum32(m_archive.constData(), m_archive.size());
    // What the pause kept leaves with the first tick.
    mergeHeld(false);

    connect(&m_inputTape, &QIODevice::readyRead, this, &QPnxService::unpackData);
    m_inputTape.open(QIODevice::ReadWrite | QIODevice::Truncate);
    connect(&m_outputTape, &QIODevice::readyRead, this, &QIODevice::readyRead);
    m_outputTape.open(QIODevice::ReadWrite | QIODevice::Truncate);

    if (broker) {
        // Adopts the connection the archive fetch left open; its connected() starts the session.
        m_bridge->socket()->open();
        return true;
    }
    connect(&m_conveyorTimer, &QTimer::timeout, this, &QPnxService::processVarDelayConveyor);
    connect(&m_conveyorTimer, &QTimer::timeout, this, &QPnxService::processJktDelayConveyor);
    m_conveyorTimer.start();
    return true;
}

bool QPnxService::failStart()
{
    // The fetch leaves its connection open for the socket; a start that gave up lets it go.
    if (m_kind == PnxSrcType::BROKER)
        m_bridge->socket()->socket()->abort();
    // Nothing half-read is ever taken for a kept project.
    m_archive.clear();
    m_archiveHash = 0;
    releaseProject();
    m_sessionKey = QUuid();
    return false;
}

QAbstractService::ServiceError QPnxService::startFailure() const
{
    return m_unreadableArchive ? ContentError : LoadingError;
}

void QPnxService::onStopPending()
{
    const bool broker = m_kind == PnxSrcType::BROKER;
    if (broker) {
        // What the client wrote just before the stop (the unsubscriptions of a closing session)
        // is still waiting for its event-loop turn; it goes out ahead of the goodbye.
        unpackData();
        // Says goodbye with DISCONNECT first, so the broker drops the session at once.
        m_bridge->socket()->close(true);
    } else {
        m_conveyorTimer.stop();
        disconnect(&m_conveyorTimer, &QTimer::timeout, this, &QPnxService::processVarDelayConveyor);
        disconnect(&m_conveyorTimer, &QTimer::timeout, this, &QPnxService::processJktDelayConveyor);
    }
    m_outputTape.close();
    disconnect(&m_outputTape, &QIODevice::readyRead, this, &QIODevice::readyRead);
    m_inputTape.close();
    disconnect(&m_inputTape, &QIODevice::readyRead, this, &QPnxService::unpackData);
    if (!broker)
        variableManager().clear();
    if (m_archive.isEmpty())
        releaseProject();
    else
        mergeHeld(true);
    m_sessionKey = QUuid();
}

void QPnxService::mergeHeld(bool on)
{
    // The twins keep running while nothing leaves: of what they report, only the latest value
    // of each function is still news at the resume. Acknowledgements all answer a command.
    m_varConveyor.setMerging(on);
    release(m_synConveyor.setMerging(on));
}

void QPnxService::releaseProject()
{
    mergeHeld(false);
    release(m_ackConveyor);
    release(m_synConveyor);
    // Answers of the old twins must not reach the next project.
    m_varConveyor.clear();
    m_registry.reset();
    m_root = QSharedDataPointer<Zir::Root>();
    m_bridge->releaseProject();
}

bool QPnxService::obtainArchive()
{
    switch (m_kind) {
    case PnxSrcType::EMBEDDED:
    case PnxSrcType::FILE:
        return readArchiveFile();
    case PnxSrcType::CLOUD:
        return downloadArchive();
    case PnxSrcType::BROKER:
        return m_bridge->fetchArchive();
    default:
        // An unknown kind has no archive.
        return false;
    }
}

bool QPnxService::readArchiveFile()
{
    QFile file(m_source);
    if (!file.exists())
        return false;
    if (file.size() > maxArchiveSizeOption()) {
        qCWarning(lcSync).noquote() << "archive over the size limit:" << m_source << file.size();
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_archive = file.readAll();
    file.close();
    return true;
}

bool QPnxService::downloadArchive()
{
    QUrl url(m_source, QUrl::TolerantMode);
    url.setPassword(m_password, QUrl::DecodedMode);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!QDir(cache).exists())
        QDir().mkpath(cache);
    QString* failure = Requests::fileHttpRequest(url, QByteArray(), QByteArray(), QDir(cache).filePath("cloud"),
                                                 &m_pendingRequestLoop, m_attempts, &m_archive);
    m_pendingRequestLoop = nullptr;
    if (failure) {
        delete failure;
        return false;
    }
    if (m_archive.size() > maxArchiveSizeOption()) {
        qCWarning(lcSync).noquote() << "archive over the size limit:" << url.toString(QUrl::RemovePassword)
                                    << m_archive.size();
        return false;
    }
    return true;
}

bool QPnxService::parseArchive()
{
    // The loader thread reads this copy; clearing the member meanwhile cannot reach it.
    const QByteArray archive = m_archive;
    // A broker project has no twins: its equipment is all the bridge needs, which indexes it
    // here before the wait that a start with twins spends ahead of their build.
    const bool broker = m_kind == PnxSrcType::BROKER;
    GatewayArchive parsed;
    {
        QEventLoop loop;
        m_loaderLoop = &loop;
        parsed = broker ? parseGatewayArchive(loop, archive) : loadGatewayTwins(loop, archive, *this);
        m_loaderLoop = nullptr;
    }
    if (parsed.broken || parsed.failed || m_startInterrupted) {
        // Bytes that are no project stay so at every retry, unlike a source that is away; no
        // bytes at all (a broker that retains no project) is a source with nothing there.
        m_unreadableArchive = !parsed.broken && !m_startInterrupted && !archive.isEmpty();
        return false;
    }
    m_root = std::move(parsed.root);
    // Twins that fail to build are no reason to fail the start.
    m_registry = std::move(parsed.registry);
    if (broker) {
        m_bridge->indexProject();
        QEventLoop loop;
        m_loaderLoop = &loop;
        awaitGateway(loop);
        m_loaderLoop = nullptr;
    }
    return !m_startInterrupted;
}

QSharedPointer<ISimulatedRegistry> QPnxService::buildRegistry(const Zir::Root& root, QThread* owner)
{
    const SimulatedRegistryMaker& make = simulatedRegistryMaker();
    if (!make || m_kind == PnxSrcType::BROKER)
        return {};
    QSharedPointer<ISimulatedRegistry> registry = make(this, root.projectID());
    if (!registry)
        return {};
    QVector<int> ids;
    for (const auto& record : root.providers())
        if (record)
            registry->append(record.constData(), ids);
    for (const auto& record : root.managers())
        if (record)
            registry->append(record.constData(), ids);
    for (const auto& record : root.servers())
        if (record)
            registry->append(record.constData(), ids);
    for (const auto& record : root.engineries())
        if (record)
            registry->append(record.constData(), ids);
    registry->processLightingAreaLinks();
    registry->processVentilationUnitLinks();
    for (const auto& record : root.subgineries())
        if (record)
            registry->append(record.constData(), ids);
    if (QObject* object = registry->object())
        object->moveToThread(owner);
    return registry;
}

// ---- broker bridge ----

void QPnxService::canceled()
{
    if (m_kind == PnxSrcType::BROKER)
        m_bridge->exchangeSignals(false);
}

void QPnxService::mqttInit()
{
    m_bridge->subscribe();
}

void QPnxService::recvMessage(const QString& topic, const QByteArray& payload)
{
    m_bridge->receive(topic, payload);
}

QString QPnxService::topicTypeSuffixById(int id) const
{
    return m_bridge->topicTypeSuffixById(id);
}

int QPnxService::sendVariable(const Variable& variable)
{
    return m_bridge->sendVariable(variable);
}

int QPnxService::sendSynItem(const Rozodu::SynItem* item)
{
    return m_bridge->sendSynItem(item);
}

void QPnxService::sendAckItem(const Rozodu::SynItem* item, int code, const QString& text)
{
    m_bridge->sendAckItem(item, code, text);
}

QJsonObject QPnxService::ferroOutput(const Rozodu::SynItem* item) const
{
    return m_bridge->ferroOutput(item);
}

// ---- device ----

qint64 QPnxService::bytesAvailable() const
{
    if (openMode() & QIODevice::Unbuffered)
        return m_outputTape.bytesAvailable();
    return QIODevice::bytesAvailable();
}

qint64 QPnxService::readData(char* data, qint64 maxSize)
{
    return m_outputTape.read(data, maxSize);
}

qint64 QPnxService::writeData(const char* data, qint64 len)
{
    return m_inputTape.write(data, len);
}

// ---- session manager ----

void QPnxService::sendInitPacket(quint32 attributes)
{
    bool matched = false;
    if (attributes & 0x01)
        matched = m_input.readData<unsigned int>() == m_archiveHash;
    if (attributes & 0x02)
        m_input.readBlobData(0);   // this process holds no password to compare it with
    if (matched) {
        writeHeader(LNavoPacketType::INIT_RSP, 0);
        m_output.writeData<int>(0);
    } else {
        writeHeader(LNavoPacketType::INIT_RSP, 0x01);
        m_output.writeData<int>(0);
        m_output.writeData<unsigned int>(m_archiveHash);
        m_output.writeBlobData(m_archive);
    }
    if (m_kind != PnxSrcType::BROKER) {
        const QUuid key = m_sessionKey;
        QTimer::singleShot(1, Qt::PreciseTimer, this, [this, key] { emit requestInitial(key); });
    }
}

void QPnxService::sendVariablesPacket(const QVector<Variable>& vars, bool, bool)
{
    m_varConveyor.insert(vars);
}

void QPnxService::sendFTransferPacket(const QByteArray&, const QString&)
{
}

void QPnxService::sendRozoduSynPacket(const QVector<Rozodu::SynItem*>& items)
{
    QVector<Rozodu::SynItem*> present;
    present.reserve(items.size());
    for (Rozodu::SynItem* item : items)
        if (item)
            present.append(item);
    release(m_synConveyor.insert(present));
}

void QPnxService::sendRozoduAckPacket(const QVector<Rozodu::AckItem*>& items)
{
    QVector<Rozodu::AckItem*> present;
    present.reserve(items.size());
    for (Rozodu::AckItem* item : items)
        if (item)
            present.append(item);
    m_ackConveyor.insert(present);
}

QSharedPointer<MQTTManagerObject> QPnxService::getMQTTManagerPtr()
{
    return {};
}

// ---- conveyors ----

void QPnxService::processVarDelayConveyor()
{
    const QVector<Variable> due = m_varConveyor.takeDue(QDateTime::currentDateTime());
    if (due.isEmpty())
        return;
    writeHeader(LNavoPacketType::STATE_IND, 0);
    m_output.writeData<unsigned int>(quint32(due.size()));
    for (Variable variable : due) {
        variable.setIsRequest(false);
        variable.setIsRawData(false);
        m_output.writeVariable(variable, false, false);
    }
}

void QPnxService::processJktDelayConveyor()
{
    const QDateTime now = QDateTime::currentDateTime();
    // A header goes out only with its body: a batch whose records refuse to be written is
    // dropped whole, and the stream stays in step.
    QByteArray blob;
    const QVector<Rozodu::AckItem*> acks = m_ackConveyor.takeDue(now);
    if (!acks.isEmpty()
        && runGuarded(QStringLiteral("simulated acknowledgements"), [&] { blob = Rozodu::prepare(acks, false); })) {
        writeHeader(LNavoPacketType::ROZODU_ACK, 0);
        m_output.writeData<int>(0);
        m_output.writeBlobData(blob);
    }
    const QVector<Rozodu::SynItem*> items = m_synConveyor.takeDue(now);
    if (!items.isEmpty()
        && runGuarded(QStringLiteral("simulated state items"), [&] { blob = Rozodu::prepare(items, false); })) {
        writeHeader(LNavoPacketType::ROZODU_SYN, 0);
        m_output.writeBlobData(blob);
    }
}

void QPnxService::prepareInitial(const QUuid& key)
{
    if (key.isNull() || key != m_sessionKey)
        return;
    ISimulatedRegistry* twins = m_registry.data();
    // The twins' own code runs here, from the event loop; a failing twin costs the initial
    // state that had not been gathered yet, not the session.
    runGuarded(QStringLiteral("initial state of the simulated devices"), [&] {
        if (!twins)
            return;
        using Tier = ISimulatedRegistry::Tier;
        // Appended as they come: an early stamp behind a late one waits for it.
        const auto addVariables = [this](const QVector<Variable>& vars) { m_varConveyor.append(vars); };
        const auto addItems = [this](const QVector<Rozodu::SynItem*>& items) {
            QVector<Rozodu::SynItem*> present;
            for (Rozodu::SynItem* item : items)
                if (item)
                    present.append(item);
            m_synConveyor.append(present);
        };
        addVariables(twins->initialVariables(Tier::Engineries));
        addVariables(twins->initialVariables(Tier::Subgineries));
        addItems(twins->initialRozodu(Tier::Providers));
        addItems(twins->initialRozodu(Tier::Engineries));
        addItems(twins->initialRozodu(Tier::Subgineries));
        twins->startAutofilling();
    });
    sendPresets();
}

void QPnxService::sendPresets()
{
    QFile file(presetsResource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QJsonArray presets = QJsonDocument::fromJson(file.readAll()).array();
    const int projectId = m_root ? m_root->projectID() : 0;
    for (const QJsonValue& value : presets) {
        const QJsonObject preset = value.toObject();
        const QJsonObject payload{{QStringLiteral("name"), preset.value(QStringLiteral("name"))},
                                  {QStringLiteral("isToggle"), preset.value(QStringLiteral("isToggle"))},
                                  {QStringLiteral("handlers"), preset.value(QStringLiteral("handlers"))}};
        writeHeader(LNavoPacketType::DIR_BROKER_MSG, 0);
        m_output.writeString(QStringLiteral("Project/%1/Local/Preset/ButtonPreset/%2")
                                 .arg(projectId)
                                 .arg(preset.value(QStringLiteral("index")).toInt()));
        m_output.writeBlobData(compact(payload));
    }
}

// ---- receiving ----

void QPnxService::writeHeader(LNavoPacketType::Enum type, quint32 attributes)
{
    m_output.writeHeader(m_output.nextHeader(type, attributes));
}

void QPnxService::unpackData()
{
    runGuarded(
        [this] {
            while (m_inputTape.isOpen() && m_inputTape.bytesAvailable() > 0) {
                if (!readSinglePacket())
                    break;
            }
        },
        [this](const QString& text) {
            qCCritical(lcSync).noquote() << (text.isEmpty() ? QStringLiteral("packet read failed") : text);
            raiseInternalErrorAndClose();
        });
}

bool QPnxService::readSinglePacket()
{
    const LNavoStreamWrapper::Header header = m_input.readHeader();
    if (!m_input.checkSignature(header.sig)) {
        raiseInternalErrorAndClose();
        return false;
    }
    switch (header.type) {
    case LNavoPacketType::INIT_REQ:
        readInitReq(header.attr);
        break;
    case LNavoPacketType::COMMAND_REQ:
        readCommandReq();
        break;
    case LNavoPacketType::UPLOAD_REQ:
        readUploadReq(header.attr);
        break;
    case LNavoPacketType::ENTITY_REQ:
        readEntityReq();
        break;
    case LNavoPacketType::ROZODU_SYN:
        readRozoduSyn();
        break;
    case LNavoPacketType::SUBSCRIBE_REQ:
        readSubscribeReq();
        break;
    case LNavoPacketType::UNSUBSCRIBE_REQ:
        readUnsubscribeReq();
        break;
    default:
        qCCritical(lcSync).noquote() << "NAVO3: bad type" << LNavoPacketType::Enum(header.type);
        raiseInternalErrorAndClose();
        return false;
    }
    return true;
}

void QPnxService::readInitReq(quint32 attributes)
{
    m_input.readData<unsigned int>();   // the protocol version
    sendInitPacket(attributes);
}

void QPnxService::readCommandReq()
{
    const int count = m_input.readData<int>();
    if (count <= 0)
        return;
    if (quint32(count) > WireLimits::maxVariableCount)
        throw NavoReadError(QStringLiteral("invalid length"));
    const bool broker = m_kind == PnxSrcType::BROKER;
    for (int i = 0; i < count; ++i) {
        const Variable variable = m_input.readVariable();
        // Answered before the twin sees it.
        writeHeader(LNavoPacketType::COMMAND_RSP, 0);
        m_output.writeData<unsigned int>(variable.getId());
        m_output.writeData<int>(broker ? sendVariable(variable) : 0);
        if (broker)
            continue;
        guardedReceive([&] {
            QMutexLocker lock(&variableManager().mutex());
            variableManager().processVariable(variable);
        });
    }
}

void QPnxService::readRozoduSyn()
{
    const QByteArray blob = m_input.readBlobData(0);
    Rozodu::SynPacket packet;
    bool filled = false;
    guardedReceive([&] {
        packet.fill(parseJson(blob).object());
        filled = true;
    });
    if (!filled)
        return;
    const bool broker = m_kind == PnxSrcType::BROKER;
    for (const auto& item : packet.items()) {
        if (!item)
            continue;
        if (broker) {
            int result = -1;
            guardedReceive([&] { result = sendSynItem(item.constData()); });
            if (result == -1) {
                writeHeader(LNavoPacketType::ROZODU_ACK, 0);
                m_output.writeData<int>(-1);
            }
            continue;
        }
        guardedReceive([&] {
            QMutexLocker lock(&variableManager().mutex());
            variableManager().processItem(item.constData());
        });
    }
}

void QPnxService::readSubscribeReq()
{
    const QStringList topics = m_input.readStringList();
    if (m_kind == PnxSrcType::BROKER)
        m_bridge->subscribeForClient(topics);
}

void QPnxService::readUnsubscribeReq()
{
    const QStringList topics = m_input.readStringList();
    if (m_kind == PnxSrcType::BROKER)
        m_bridge->unsubscribeForClient(topics);
}

void QPnxService::readUploadReq(quint32 attributes)
{
    // Read whole and dropped, so that the next packet starts where it should.
    // The file name: its length with the terminating zero, then the bytes, read as a string
    // is, so that its buffer grows with the bytes that come.
    if (attributes & 0x01)
        m_input.readString();
    m_input.readData<unsigned int>();
    m_input.readData<unsigned int>();
    m_input.readData<unsigned int>();
    m_input.readData<unsigned int>();
    m_input.readBlobData(0);
}

void QPnxService::readEntityReq()
{
    m_input.readData<unsigned int>();
    m_input.readData<unsigned int>();
    m_input.readData<int>();
    m_input.readUuid();
}

} // namespace Vesk::Orvel::Synchronizer
