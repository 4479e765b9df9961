/*
 * Runs the client end of a binary packet protocol over a device client. A connected device
 * triggers INIT_REQ, the INIT_RSP moves the session from Init to Ready, and a lost device returns
 * it to Idle. Sends from another thread are queued to the owner thread before they write through
 * m_wrapper. Received variables and items go to the variable manager under its mutex, broker
 * messages to the topic manager, and archives or load errors out through cvpLoaded. Packets follow
 * each other on one stream, so a reader must consume its whole body before the next header can be
 * read.
 */
#include "sync/session/LNavoSession.h"

#include "app/json/JsonText.h"
#include "app/ErrorBoundary.h"
#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "app/json/JsonError.h"
#include "model/Sender.h"
#include "packets/items/AckItem.h"
#include "packets/items/AckPacket.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynItem.h"
#include "packets/items/SynPacket.h"
#include "sync/SyncLog.h"
#include "sync/session/ClientBase.h"
#include "sync/session/NavoTrace.h"
#include "sync/variables/ReceiverGuard.h"
#include "sync/session/SessionClient.h"
#include "sync/session/SessionError.h"
#include "sync/session/SessionTopics.h"
#include "sync/variables/Value.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <QUuid>

#include <ios>
#include <memory>

namespace Vesk::Orvel::Synchronizer {

namespace {

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray compact(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

template<typename F>
void guarded(F&& receive)
{
    guardedReceive(std::forward<F>(receive));
}

QJsonObject objectOf(const QByteArray& json)
{
    return parseJson(json).object();
}

// Owns items handed to a queued job; items the job never took are released as a send would.
template<typename Item>
std::shared_ptr<QVector<Item*>> holdItems(const QVector<Item*>& items)
{
    return std::shared_ptr<QVector<Item*>>(new QVector<Item*>(items), [](QVector<Item*>* held) {
        // The job swaps the items out when it runs, so a vector that still holds some belongs to a
        // job that was destroyed unrun, for example with the session it was queued to.
        if (!held->isEmpty())
            Rozodu::prepare(*held, false);
        delete held;
    });
}

} // namespace

LNavoSession::LNavoSession(QObject* parent)
    : ClientSession(parent)
{
    printState(int(state()));
}

// The signals are cut first because the client is released through deleteLater and may outlive
// this object. m_authSender is a plain owned pointer and needs its own delete.
LNavoSession::~LNavoSession()
{
    if (m_client) {
        detachSignals(*m_client);
        m_wrapper.unsetDevice();
    }
    m_client.reset();
    m_mqttManager.reset();
    delete m_authSender;
}

// Gives null when the client's source is not a QIODevice.
QIODevice* LNavoSession::device(ClientBase& client)
{
    return qobject_cast<QIODevice*>(client.source());
}

void LNavoSession::attach(ClientBase& client)
{
    // The wrapper gets its device before the signals are connected, so the first readyRead already
    // finds something to read from. detach runs the other way round: signals first, then the
    // device.
    m_wrapper.setDevice(device(client));
    ClientSession::attach(client);
}

void LNavoSession::detach(ClientBase& client)
{
    ClientSession::detach(client);
    m_wrapper.unsetDevice();
}

// ClientSession::attach calls this override, which adds four signals to the two of the base. A
// signal added here needs its counterpart in detachSignals, or a detached client could still reach
// the session.
void LNavoSession::attachSignals(ClientBase& client)
{
    ClientSession::attachSignals(client);
    connect(&client, &ClientBase::readyRead, this, &LNavoSession::unpackData);
    connect(&client, &ClientBase::maxConnectionAttempts, this, &LNavoSession::maxConnectionAttempts);
    connect(&client, &ClientBase::asyncLoadingCanceling, this, &LNavoSession::asyncLoadingCanceling);
    connect(&client, &ClientBase::contentRejected, this, &LNavoSession::contentRejected);
}

void LNavoSession::detachSignals(ClientBase& client)
{
    disconnect(&client, &ClientBase::contentRejected, this, &LNavoSession::contentRejected);
    disconnect(&client, &ClientBase::asyncLoadingCanceling, this, &LNavoSession::asyncLoadingCanceling);
    disconnect(&client, &ClientBase::maxConnectionAttempts, this, &LNavoSession::maxConnectionAttempts);
    disconnect(&client, &ClientBase::readyRead, this, &LNavoSession::unpackData);
    ClientSession::detachSignals(client);
}

// ---- session control ----

void LNavoSession::startCvpSession(ProjectType::Enum type, QByteArray& parameters, const QString& password)
{
    qCDebug(lcSync).noquote() << "cvp turn to Start";
    if (m_isPaused)
        throw SessionError(QStringLiteral("wrong isPaused"));
    // empty marks that no session is open, so a second start throws until stopCvpSession has run.
    if (m_projectType != ProjectType::empty)
        throw SessionError(QStringLiteral("wrong cvp type"));
    // The range test relies on the order of the enumerators: embedded must stay the first usable
    // type and server the last.
    if (type < ProjectType::embedded || type > ProjectType::server)
        throw SessionError(QStringLiteral("wrong cvp type"));

    QDataStream in(&parameters, QIODevice::ReadOnly);
    m_password = password;
    m_projectType = type;
    ClientBase* created = makeSessionClient(type, reconnectPauseMs);
    // Deferred: the session may be stopped from inside one of the client's own signals.
    m_client = QSharedPointer<ClientBase>(created, &QObject::deleteLater);
    // Held for the start: the gateway's start runs nested loops in which a stop may come.
    const QSharedPointer<ClientBase> client = m_client;
    attach(*client);
    // With a timeout of zero or less restartOnTimeout returns at once and a lost device stays
    // lost, so such a client gets the usual pause.
    if (!client->canReconnect())
        client->setConnectionTimeout(reconnectPauseMs);

    // Before the start, whose nested loops may already deliver the gateway's topics.
    if (type != ProjectType::server)
        m_mqttManager = makeSessionTopics(m_wrapper, this);
    startSessionClient(*created, type, in, password);

    // The start may have let a stop or another start run, so the check applies only while this
    // client is still the current one.
    if (client == m_client && !client->hasValidStartup()) {
        // The client ignored parameters it cannot use; report it so the caller's wait ends.
        QPointer<ClientBase> ignored(client.data());
        // The report waits for the event loop, so the caller has returned from the start before
        // cvpLoaded arrives. By then the client may be gone or replaced, which the guarded pointer
        // and the second comparison catch.
        QTimer::singleShot(0, this, [this, ignored] {
            if (ignored && ignored == m_client.data() && !m_client->hasValidStartup())
                loadFailed(4, QStringLiteral("is unavailable"));
        });
    }
}

void LNavoSession::cancelCvpSession()
{
    qCDebug(lcSync).noquote() << "cvp turn to Cancel";
    if (m_isPaused)
        throw SessionError(QStringLiteral("wrong isPaused"));
    if (m_projectType == ProjectType::empty)
        throw SessionError(QStringLiteral("wrong cvp type"));
    // Outside Running there is no attempt to abort. This call leaves m_projectType set, so another
    // start still needs a stopCvpSession first.
    if (m_client && m_client->runState() == ClientBase::Running)
        m_client->abortConnection();
}

void LNavoSession::pauseCvpSession(bool pause)
{
    qCDebug(lcSync).noquote() << (pause ? "cvp turn to Pause" : "cvp turn to Resume");
    if (pause == m_isPaused)
        throw SessionError(QStringLiteral("wrong isPaused"));
    // The flag changes even when no session is open, and start, cancel and stop all throw until
    // the matching resume.
    m_isPaused = pause;
    if (m_projectType == ProjectType::empty || !m_client)
        return;
    if (pause)
        m_client->pause();
    else
        m_client->resume();
}

void LNavoSession::stopCvpSession()
{
    qCDebug(lcSync).noquote() << "cvp turn to Stop";
    if (m_isPaused)
        throw SessionError(QStringLiteral("wrong isPaused"));
    if (m_projectType == ProjectType::empty)
        throw SessionError(QStringLiteral("wrong cvp type"));
    // Read now, because the next line overwrites the type.
    const bool gateway = m_projectType != ProjectType::server;
    // Cleared before the client is stopped, so a stop called again from one of its signals throws
    // instead of tearing the client down twice.
    m_projectType = ProjectType::empty;
    if (m_client) {
        m_client->stop();
        // A socket still flushing reports its disconnection only after the detach below, so it
        // would never reach this session: the stop ends the device's life here.
        if (state() != Idle)
            onDeviceDone();
        if (gateway)
            m_mqttManager.reset();
        detach(*m_client);
        m_client.reset();
    }
    // The next session must neither claim this one's archive nor send a digest of its password. A
    // pause leaves both in place for the INIT_REQ that follows the resume.
    m_dataHash = 0;
    m_password.clear();
}

// ---- device client ----

void LNavoSession::onDeviceInit()
{
    variableManager().reset();
    // sendInitPacket writes only in Init, so the state has to move first. This runs again on each
    // reconnect, which therefore repeats the whole handshake.
    setState(Init);
    sendInitPacket(0);
}

void LNavoSession::onDeviceDone()
{
    // Read before the state changes. A device lost before its INIT_RSP was never announced as
    // ready, so that loss emits no isReadyChanged and leaves the variables alone.
    const bool wasReady = isReady();
    setState(Idle);
    if (wasReady) {
        emit isReadyChanged(false);
        variableManager().clear();
    }
}

void LNavoSession::maxConnectionAttempts()
{
    loadFailed(4, QStringLiteral("is unavailable"));
}

void LNavoSession::asyncLoadingCanceling()
{
    loadFailed(-1, QStringLiteral("cancel async loading"));
}

// The gateway read the source but found no project in it: the same end as an archive the UI
// session cannot parse itself (code 1), not the unreachable source of code 4.
void LNavoSession::contentRejected()
{
    loadFailed(1, QStringLiteral("holds no readable project"));
}

// Reports a failure as JSON with false as the second argument of cvpLoaded, where true marks an
// archive. For code 4 and a client whose info is X, the details read "Server X is unavailable";
// without a client the info is empty. The signal is emitted inside guarded, so an exception from a
// receiver does not reach the device signal that led here.
void LNavoSession::loadFailed(int code, const QString& what)
{
    const QString info = m_client ? m_client->getInfo(false) : QString();
    const QJsonObject error{{QStringLiteral("code"), code},
                            {QStringLiteral("details"), QStringLiteral("Server %1 %2").arg(info, what)}};
    guarded([&] { emit cvpLoaded(compact(error), false); });
}

// Unlike stop, this leaves the run state at Running, so the loss of the device can still lead to a
// reconnect.
void LNavoSession::closeClient()
{
    if (m_client)
        m_client->close(false);
}

// ---- sending ----

bool LNavoSession::checkState(State needed) const
{
    if (state() == needed)
        return true;
    // The caller then drops its packet; nothing is kept for the time when the state is reached.
    qCDebug(lcSync).noquote() << "invalid state" << int(state()) << "required" << int(needed);
    return false;
}

// Returns true when the caller may write at once. Otherwise it queues the job, which calls the
// same method again, and returns false so that the caller leaves. The jobs capture their arguments
// by value because they run after the caller has returned. Callers test this before checkState, so
// a queued send is judged by the state at the time it runs, not at the time it was requested.
bool LNavoSession::onOwnerThread(std::function<void()> job)
{
    checkThreadId();
    if (isOwnerThread())
        return true;
    QMetaObject::invokeMethod(this, std::move(job), Qt::QueuedConnection);
    return false;
}

void LNavoSession::sendInitPacket(quint32)
{
    if (!onOwnerThread([this] { sendInitPacket(0); }) || !checkState(Init))
        return;
    // The bits of attr announce the optional fields, which follow the version in this order: 0x01
    // the data hash, 0x02 the password digest. With a password and no archive yet attr is 2, with
    // both it is 3, and with neither the body is the version alone.
    quint32 attr = 0;
    if (m_dataHash != 0)
        attr |= 0x01;
    if (!m_password.isEmpty())
        attr |= 0x02;
    const LNavoStreamWrapper::Header header = m_wrapper.nextHeader(LNavoPacketType::INIT_REQ, attr);
    m_wrapper.writeHeader(header);
    printHeader(PacketDirection::outgoing, header);
    QJsonObject trace{{QStringLiteral("version"), 1}};
    m_wrapper.writeData<unsigned int>(1);
    if (attr & 0x01) {
        m_wrapper.writeData<unsigned int>(m_dataHash);
        // QJsonValue has no unsigned type. A double holds each 32-bit value exactly, while an int
        // would show 4294967295 as -1.
        trace.insert(QStringLiteral("dataHash"), double(m_dataHash));
    }
    if (attr & 0x02) {
        QCryptographicHash md5(QCryptographicHash::Md5);
        md5.addData(m_password.toLatin1());
        // The digest covers the password followed by this header's bytes, so the header, including
        // attr, must be final before this point and must be the very one written above. The trace
        // gets only the digest's length, 16 for MD5.
        md5.addData(header.toBytes());
        const QByteArray digest = md5.result();
        m_wrapper.writeBlobData(digest);
        trace.insert(QStringLiteral("cryptoHashLen"), digest.size());
    }
    printData(compact(trace));
}

void LNavoSession::sendVariablesPacket(const QVector<Variable>& vars, bool isRequest, bool isRawData)
{
    if (!onOwnerThread([this, vars, isRequest, isRawData] { sendVariablesPacket(vars, isRequest, isRawData); })
        || !checkState(Ready))
        return;
    // An application server is never asked for a value.
    const bool request = isRequest && m_projectType != ProjectType::server;
    const LNavoStreamWrapper::Header header = m_wrapper.nextHeader(LNavoPacketType::COMMAND_REQ, 0);
    m_wrapper.writeHeader(header);
    printHeader(PacketDirection::outgoing, header);
    // The count goes out ahead of the records, so the loop below must write exactly one record for
    // each variable and may not skip one.
    m_wrapper.writeData<unsigned int>(quint32(vars.size()));
    QJsonArray trace;
    // Asked once for the whole packet, so the JSON copies are built only when somebody will see
    // them.
    const bool traced = traceOn();
    for (const Variable& variable : vars) {
        m_wrapper.writeVariable(variable, request, isRawData);
        if (traced)
            trace.append(variable.toJson(request, isRawData));
    }
    if (traced)
        printData(compact(trace));
}

void LNavoSession::sendFTransferPacket(const QByteArray& data, const QString& name)
{
    if (!onOwnerThread([this, data, name] { sendFTransferPacket(data, name); }) || !checkState(Ready))
        return;
    // Bit 0 of attr announces the name: 3 means a name string comes first in the body, 2 means the
    // body starts with the four numbers. An empty name must therefore leave out the string as well
    // as the bit.
    const LNavoStreamWrapper::Header header =
        m_wrapper.nextHeader(LNavoPacketType::UPLOAD_REQ, name.isEmpty() ? 2u : 3u);
    m_wrapper.writeHeader(header);
    printHeader(PacketDirection::outgoing, header);
    if (!name.isEmpty())
        m_wrapper.writeCString(name.toLocal8Bit());
    m_wrapper.writeData<unsigned int>(0);
    m_wrapper.writeData<unsigned int>(quint32(data.size()));
    m_wrapper.writeData<unsigned int>(1);
    m_wrapper.writeData<unsigned int>(0);
    m_wrapper.writeBlobData(data);
}

void LNavoSession::sendRozoduSynPacket(const QVector<Rozodu::SynItem*>& items)
{
    // The items are raw pointers that change hands, so they travel in a holder that releases them
    // if the job never runs; a plain captured vector would leak them.
    if (!isOwnerThread()) {
        auto held = holdItems(items);
        onOwnerThread([this, held] {
            QVector<Rozodu::SynItem*> taken;
            // Swapping empties the holder, so the call below takes over the items and the holder's
            // deleter has nothing left to release.
            taken.swap(*held);
            sendRozoduSynPacket(taken);
        });
        return;
    }
    checkThreadId();
    for (Rozodu::SynItem* item : items) {
        if (!item)
            continue;
        // The sender is set on the owner thread, so a command queued from elsewhere carries the
        // m_authSender in place when its job runs. Each item gets a Sender object of its own,
        // because setAuthSender deletes the shared one when it is replaced.
        if (m_authSender) {
            item->set_sender(new Auth::Sender(*m_authSender));
        } else {
            auto* data = new Auth::SenderUserData;
            // With no sender installed the command goes out as a user with id -1, named after the
            // local end of the connection.
            data->setId(-1);
            data->setDisplayName(m_client ? m_client->getInfo(true) : QString());
            auto* anonymous = new Auth::Sender;
            anonymous->setType(Auth::SenderType::User);
            anonymous->set_data(data);
            item->set_sender(anonymous);
        }
    }
    const System::CoreOptions* options = GetCoreOptions();
    // Keys are dropped only when the project comes from MQTT and useFerroProto is set; missing
    // options keep them.
    const bool dropKeys = options && options->projectSrc() == ProjectSrc::MQTT && options->useFerroProto();
    // Commands come here straight from the views. The body is made first, so a record
    // that refuses to be written costs its command and never a header without a body.
    QByteArray text;
    // prepare also releases the items, so nothing after this line may touch them.
    if (!runGuarded(QStringLiteral("NAVO3: command"), [&] { text = Rozodu::prepare(items, dropKeys); }))
        return;
    const LNavoStreamWrapper::Header header = m_wrapper.nextHeader(LNavoPacketType::ROZODU_SYN, 0);
    m_wrapper.writeHeader(header);
    printHeader(PacketDirection::outgoing, header);
    m_wrapper.writeBlobData(text);
    printData(text);
}

void LNavoSession::sendRozoduAckPacket(const QVector<Rozodu::AckItem*>& items)
{
    // The client never acknowledges; the handed-over items are only released.
    Rozodu::prepare(items, false);
}

QSharedPointer<MQTTManagerObject> LNavoSession::getMQTTManagerPtr()
{
    return m_mqttManager;
}

void LNavoSession::sendEntityRequestPacket(LNavoEntityType::Enum type, int id, const QUuid& uuid)
{
    if (!onOwnerThread([this, type, id, uuid] { sendEntityRequestPacket(type, id, uuid); }))
        return;
    const LNavoStreamWrapper::Header header = m_wrapper.nextHeader(LNavoPacketType::ENTITY_REQ, 0);
    m_wrapper.writeHeader(header);
    printHeader(PacketDirection::outgoing, header);
    // The body has a fixed layout: the type, a 1, the id and the UUID.
    m_wrapper.writeData<unsigned int>(quint32(type));
    m_wrapper.writeData<unsigned int>(1);
    m_wrapper.writeData<int>(id);
    m_wrapper.writeUuid(uuid);
}

// Takes ownership of the sender. The early return matters: passing the current pointer again would
// otherwise delete the object just stored. Null is accepted and makes later commands go out under
// the anonymous sender.
void LNavoSession::setAuthSender(Auth::Sender* sender)
{
    if (sender == m_authSender)
        return;
    Auth::Sender* previous = m_authSender;
    m_authSender = sender;
    delete previous;
}

// ---- receiving ----

void LNavoSession::unpackData()
{
    // A readyRead delivered by events during the archive read would otherwise start parsing in the
    // middle of that packet. The outer loop picks up the waiting bytes when it continues.
    if (m_reading)
        return;
    // Held for the whole read: the archive read lets events run, and one may stop the session.
    const QSharedPointer<ClientBase> client = m_client;
    QIODevice* source = m_wrapper.device();
    if (!client || !source)
        return;
    m_reading = true;
    // A stream that cannot be read (a short or over-long record) and whatever else escapes a
    // packet's own guards both end the connection; only their lines differ.
    try {
        // A packet's handler may stop the session, which takes the device from the wrapper. The
        // pointer comparison comes first so that the loop ends there, before asking the old device
        // for more.
        while (m_wrapper.device() == source && source->isOpen() && source->bytesAvailable() > 0) {
            if (!readSinglePacket())
                break;
        }
    } catch (const std::ios_base::failure& error) {
        qCCritical(lcSync).noquote() << error.what();
        client->close(false);
    } catch (...) {
        const QString text = exceptionText(std::current_exception());
        qCCritical(lcSync).noquote() << "NAVO3:" << (text.isEmpty() ? QStringLiteral("packet read failed") : text);
        client->close(false);
    }
    // Reached after both catch blocks too; a flag left set would keep a reconnected device from
    // ever being read.
    m_reading = false;
}

// Reads one header and its body. False means the client was closed and the read loop must end; a
// body that cannot be read throws to unpackData instead.
bool LNavoSession::readSinglePacket()
{
    const LNavoStreamWrapper::Header header = m_wrapper.readHeader();
    printHeader(PacketDirection::incoming, header);
    // A wrong signature means the stream is not at the start of a packet, so no later header could
    // be found either.
    if (!m_wrapper.checkSignature(header.sig)) {
        closeClient();
        return false;
    }
    // INIT_RSP belongs to Init and the other types to Ready. A mismatch is logged and the packet
    // still read, since its body has to leave the stream before the next header.
    const State needed = header.type == LNavoPacketType::INIT_RSP ? Init : Ready;
    if (state() != needed)
        qCWarning(lcSync).noquote() << "NAVO3: invalid state" << int(state()) << "required" << int(needed);

    switch (header.type) {
    case LNavoPacketType::INIT_RSP:
        // The archive goes out through cvpLoaded inside this call, so listeners have it before
        // they hear isReadyChanged. The state is already Ready at that signal, so a slot connected
        // to it can send at once.
        readInitRsp(header.attr);
        setState(Ready);
        emit isReadyChanged(true);
        break;
    case LNavoPacketType::COMMAND_RSP:
    case LNavoPacketType::UPLOAD_RSP:
        // Neither number is used, but both must leave the stream or the next header would be read
        // from inside this packet.
        m_wrapper.readData<unsigned int>();
        m_wrapper.readData<unsigned int>();
        break;
    case LNavoPacketType::STATE_IND:
        readStateInd();
        break;
    case LNavoPacketType::ENTITY_RSP: {
        m_wrapper.readData<unsigned int>();
        const quint32 count = m_wrapper.readCount(WireLimits::maxEntityCount);
        // The entities are not kept. The records are read only to reach the next packet: a count
        // of 2 takes four numbers and two strings off the stream.
        for (quint32 i = 0; i < count; ++i) {
            m_wrapper.readData<unsigned int>();
            m_wrapper.readData<unsigned int>();
            m_wrapper.readString();
        }
        break;
    }
    case LNavoPacketType::ROZODU_SYN:
        readRozoduSyn();
        break;
    case LNavoPacketType::ROZODU_ACK:
        readRozoduAck();
        break;
    case LNavoPacketType::SUBSCRIBE_RSP:
    case LNavoPacketType::UNSUBSCRIBE_RSP:
        break;
    case LNavoPacketType::ROZODU_ITEM:
        readRozoduItem();
        break;
    case LNavoPacketType::DIR_BROKER_MSG:
        readBrokerMessage();
        break;
    case LNavoPacketType::CVP_HASH_IND: {
        // The hash is passed on as raw bytes; m_dataHash, which the next INIT_REQ sends, stays as
        // it was.
        const QByteArray hash = m_wrapper.readBlobData(0);
        guarded([&] { emit cvpHashChanged(hash); });
        break;
    }
    default:
        // No body layout is known for such a type, so the start of the next packet cannot be found
        // and the connection ends.
        qCCritical(lcSync).noquote() << "NAVO3: bad type" << LNavoPacketType::Enum(header.type);
        closeClient();
        return false;
    }
    return true;
}

void LNavoSession::readInitRsp(quint32 attr)
{
    const quint32 result = m_wrapper.readData<unsigned int>();
    QJsonObject trace{{QStringLiteral("result"), double(result)}};
    // A refusal ends the body after the result, so nothing more is read on this path.
    if (result != 0) {
        variableManager().purge();
        // Every refusal reads as a wrong password; the trace keeps the real result.
        const QJsonObject error{
            {QStringLiteral("code"), 3},
            {QStringLiteral("details"),
             QStringLiteral("Server %1 %2").arg(m_client ? m_client->getInfo(false) : QString(),
                                                QStringLiteral("invalid password"))}};
        trace.insert(QStringLiteral("error"), error);
        printData(compact(trace));
        guarded([&] { emit cvpLoaded(compact(error), false); });
        // A timeout of 0 makes canReconnect false and cancels a pending restart, so the same
        // password is not sent over and over. The next startCvpSession makes a new client with the
        // usual pause.
        if (m_client)
            m_client->setConnectionTimeout(0);
        return;
    }
    // Bit 0 announces a hash and an archive after the result. When it is clear, the body ends
    // here, m_dataHash keeps its value and no cvpLoaded is emitted.
    if (attr & 0x01) {
        variableManager().purge();
        const quint32 hash = m_wrapper.readData<unsigned int>();
        trace.insert(QStringLiteral("dataHash"), double(hash));
        const QByteArray archive = m_wrapper.readBlobData(5);
        // Kept only with its archive: a reconnection must not claim one that never arrived.
        m_dataHash = hash;
        printData(compact(trace));
        guarded([&] { emit cvpLoaded(archive, true); });
        return;
    }
    printData(compact(trace));
}

void LNavoSession::readStateInd()
{
    const int count = m_wrapper.readData<int>();
    // The sign is tested before the cast, because -1 as a quint32 is 4294967295 and would be
    // refused. As it stands, zero and negative counts read as an empty list, and a count over the
    // limit throws to unpackData, which closes the connection.
    if (count > 0 && quint32(count) > WireLimits::maxVariableCount)
        throw NavoReadError(QStringLiteral("invalid length"));
    QJsonArray trace;
    const bool traced = traceOn();
    for (int i = 0; i < count; ++i) {
        // Reading stays outside the guard and processing inside it. A record that cannot be read
        // leaves the stream at an unknown place and must end the connection, while one that cannot
        // be processed costs only itself.
        const Variable variable = m_wrapper.readVariable();
        if (traced)
            trace.append(variable.toJson(false, false));
        guarded([&] {
            // Locked for one variable at a time, so other threads get a turn between them, and
            // released by the destructor if processing throws.
            QMutexLocker lock(&variableManager().mutex());
            variableManager().processVariable(variable);
        });
    }
    if (traced)
        printData(compact(trace));
}

void LNavoSession::readRozoduSyn()
{
    dispatchPacket<Rozodu::SynPacket>(m_wrapper.readBlobData(0));
}

void LNavoSession::readRozoduAck()
{
    // A negative number ends the packet here; otherwise a blob follows.
    if (m_wrapper.readData<int>() < 0)
        return;
    dispatchPacket<Rozodu::AckPacket>(m_wrapper.readBlobData(0));
}

template<typename Packet>
void LNavoSession::dispatchPacket(const QByteArray& blob)
{
    printData(blob);
    Packet packet;
    // Stays false when the parsing or the fill throws inside the guard, so a half-filled packet is
    // not dispatched. The blob has already been read in full, so the stream is still in step.
    bool filled = false;
    guarded([&] {
        packet.fill(objectOf(blob));
        filled = true;
    });
    if (!filled)
        return;
    for (const auto& item : packet.items()) {
        if (!item)
            continue;
        // Each item has its own guard: if the second of three throws, the first and the third are
        // still processed.
        guarded([&] {
            QMutexLocker lock(&variableManager().mutex());
            variableManager().processItem(item.constData());
        });
    }
}

void LNavoSession::readRozoduItem()
{
    const QByteArray blob = m_wrapper.readBlobData(0);
    printData(blob);
    guarded([&] {
        // The item lives only inside this lambda, so processItem must not keep its address. It is
        // filled before the lock is taken, which keeps the parsing out of the locked section.
        Rozodu::SynItem item;
        item.fill(objectOf(blob));
        QMutexLocker lock(&variableManager().mutex());
        variableManager().processItem(&item);
    });
}

void LNavoSession::readBrokerMessage()
{
    const QString topic = m_wrapper.readString();
    const bool traced = traceOn();
    if (traced)
        qCInfo(lcSync).noquote() << QString() << "Topic:" << topic;
    // Read even when there is no topic manager to receive it, as with an application server;
    // otherwise the payload would be taken for the next header.
    const QByteArray payload = m_wrapper.readBlobData(0);
    // The dashboard's token opens the server's web pages: the trace shows that it came, not what.
    if (traced) {
        if (topic == System::SessionSettings::webTokenTopic())
            qCInfo(lcSync).noquote() << QString() << "Data: ***";
        else
            printData(payload);
    }
    if (!m_mqttManager)
        return;
    guarded([&] { dispatchSessionTopic(*m_mqttManager, topic, payload); });
}

} // namespace Vesk::Orvel::Synchronizer
