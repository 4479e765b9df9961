// The broker side of the gateway: wiring, the archive fetch, and the translation between
// session packets and broker topics in both dialects.
#include "sync/bridge/PnxBridge.h"

#include "app/json/JsonText.h"
#include "app/settings/CoreOptions.h"
#include "app/json/JsonEnum.h"
#include "model/Linker0.h"
#include "model/Sender.h"
#include "packets/items/AckErrorBase.h"
#include "packets/items/AckItem.h"
#include "packets/items/Action.h"
#include "packets/classid/ClassIdRules.h"
#include "packets/holders/DefaultData.h"
#include "packets/items/FerroPacket.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynItem.h"
#include "sync/SyncLog.h"
#include "sync/session/ClientBase.h"
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/topics/MQTTManagerObject.h"
#include "sync/gateway/QPnxService.h"
#include "sync/variables/ReceiverGuard.h"
#include "sync/mqtt/FileMqttRequest.h"
#include "sync/mqtt/QMqttSocket.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QStandardPaths>
#include <QUrl>

namespace Vesk::Orvel::Synchronizer {

using Rozodu::ClassId;

namespace {

// The plus sign stands for exactly one level, here the project id.
const QString archiveTopic = QStringLiteral("Project/+/Cvp");

// The option is asked for on each call and not stored. Without an options object the answer is
// false, which selects the Navo3 and Rozodu topics.
bool ferroDialect()
{
    const System::CoreOptions* options = GetCoreOptions();
    return options && options->useFerroProto();
}

bool deviceControlDisabled()
{
    const System::CoreOptions* options = GetCoreOptions();
    return options && options->disableDeviceControl();
}

QByteArray compactJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Serialises through an LNavoStreamWrapper on a memory buffer, the same class with which
// readOneVariable reads. The buffer is declared before the writer and so outlives it.
QByteArray variableBytes(const Variable& variable)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    LNavoStreamWrapper writer;
    writer.setDevice(&buffer);
    writer.writeVariable(variable, false, false);
    writer.unsetDevice();
    return buffer.data();
}

// An item is the record it claims to be only with an action the session knows.
bool hasKnownAction(const QJsonObject& object)
{
    // A missing action, one that is not a string and a name outside Rozodu::Action all give false.
    // The enum value itself is not needed.
    const auto action = object.constFind(QLatin1String("action"));
    if (action == object.constEnd() || !action->isString())
        return false;
    bool known = false;
    strToEnumB<Rozodu::Action>(action->toString(), &known);
    return known;
}

// Logs the payload's size and not its bytes. Being void, it can be returned directly from the
// lambda in receive, which logs and leaves in one statement.
void dropped(const QString& topic, const QByteArray& payload, const char* why)
{
    qCWarning(lcSync).noquote() << "broker message dropped:" << topic << payload.size() << "bytes," << why;
}

} // namespace

bool canBeNull(const Rozodu::SynItem& item)
{
    return item.flags() & (Rozodu::ActionMode::invalid | Rozodu::ActionMode::inconsistent);
}

bool readOneVariable(const QByteArray& payload, Variable& variable)
{
    QBuffer buffer;
    buffer.setData(payload);
    buffer.open(QIODevice::ReadOnly);
    LNavoStreamWrapper reader;
    reader.setDevice(&buffer);
    bool whole = false;
    // A payload that cannot be read is an answer here, not a fault: the caller drops the
    // message and logs why.
    try {
        // The assignment comes before the end test, so a payload with bytes left over returns
        // false but has already changed variable. Callers must use it only on true.
        variable = reader.readVariable();
        whole = buffer.atEnd();
    } catch (...) {
    }
    // Reached on both paths, because the handler above swallows the exception.
    reader.unsetDevice();
    return whole;
}

// An array parses without error but is refused as no object. The output is set only on success.
bool readOneObject(const QByteArray& payload, QJsonObject& object)
{
    QJsonParseError error{};
    const QJsonDocument document = parseJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    object = document.object();
    return true;
}

bool readOneItem(const QByteArray& payload, QJsonObject& object)
{
    return readOneObject(payload, object) && hasKnownAction(object);
}

// Turns a Ferro packet into the JSON of a Rozodu state item. For State the address comes from the
// topic; for Reply it comes from the key inside the packet, since a reply topic may end at the
// session key. Other inputs give false, and json is written only on success.
bool ferroStateItem(const BridgeTokens& tokens, const QString& topicTag, const QJsonObject& object, QJsonObject& json)
{
    Rozodu::FerroPacket packet(tokens.id, int(tokens.cls));
    packet.fill(object);
    int id = tokens.id;
    ClassId::Enum cls = tokens.cls;
    QString tag = topicTag;
    if (tokens.input == InputToken::Reply) {
        // The topic's tag is dropped, so that id, class and tag of a reply all come from the
        // decoded key.
        tag = QString();
        if (!Rozodu::decodeReplyKey(packet.get_key(), id, cls, tag))
            return false;
    } else if (tokens.input != InputToken::State) {
        return false;
    }
    Rozodu::SynItem item(nullptr, packet.get_timestamp());
    item.setAction(Rozodu::Action::state);
    item.setFlags(packet.get_flags());
    auto* address = new Rozodu::Address;
    address->setId(id);
    address->setCls(int(cls));
    address->setTag(tag);
    item.set_address(address);
    // The packet lends its sender only as a const pointer, so the item is given a copy.
    if (const Auth::Sender* sender = packet.get_sender())
        item.set_sender(new Auth::Sender(*sender));
    json = item.save();
    const QJsonValue value = packet.get_value();
    // The data is added to the saved JSON. A null value flagged invalid or inconsistent becomes
    // the class's default data; any other, including a null without those flags, is wrapped in an
    // object under the name value.
    json.insert(QStringLiteral("data"), canBeNull(item) && value.isNull()
                                            ? Rozodu::defaultData(cls)
                                            : QJsonValue(QJsonObject{{QStringLiteral("value"), value}}));
    return true;
}

// ---- wiring and start ----

std::unique_ptr<GatewayBridge> makeGatewayBridge(QPnxService& service)
{
    return std::make_unique<PnxBridge>(service);
}

PnxBridge::PnxBridge(QPnxService& service)
    : m_service(service)
    , m_socket(new QMqttSocket(&service))
{
}

// Moves the client's deviceInit and deviceDone from the service's running and stopped signals to
// the socket's connected and disconnected, and back when on is false. The old pair must be taken
// off, or both sources would drive the session. Unique connections make a repeated call harmless.
void PnxBridge::exchangeSignals(bool on)
{
    // The session follows the broker connection, not the service: up on every (re)connection,
    // down when it drops.
    auto* client = qobject_cast<ClientBase*>(m_service.parent());
    QPnxService* service = &m_service;
    QMqttSocket* socket = m_socket;
    if (on) {
        // The cast gives null when the service's parent is no ClientBase; then only the service
        // itself is wired to the socket.
        if (client) {
            QObject::disconnect(service, &QAbstractService::stopped, client, &ClientBase::deviceDone);
            QObject::disconnect(service, &QAbstractService::running, client, &ClientBase::deviceInit);
            QObject::connect(socket, &QMqttSocket::connected, client, &ClientBase::deviceInit, Qt::UniqueConnection);
            QObject::connect(socket, &QMqttSocket::disconnected, client, &ClientBase::deviceDone, Qt::UniqueConnection);
        }
        // Made after the client's connection to the same signal: Qt runs directly connected slots
        // in the order of connecting, so deviceInit comes before mqttInit.
        QObject::connect(socket, &QMqttSocket::connected, service, &QPnxService::mqttInit, Qt::UniqueConnection);
        QObject::connect(socket, &QMqttSocket::recvMessage, service, &QPnxService::recvMessage, Qt::UniqueConnection);
        // DefaultProxy follows the application-wide proxy, while NoProxy forces a direct
        // connection even when one is set.
        socket->socket()->setProxy(m_service.m_useProxy ? QNetworkProxy(QNetworkProxy::DefaultProxy)
                                                        : QNetworkProxy(QNetworkProxy::NoProxy));
        return;
    }
    QObject::disconnect(socket, &QMqttSocket::recvMessage, service, &QPnxService::recvMessage);
    QObject::disconnect(socket, &QMqttSocket::connected, service, &QPnxService::mqttInit);
    if (client) {
        QObject::disconnect(socket, &QMqttSocket::disconnected, client, &ClientBase::deviceDone);
        QObject::disconnect(socket, &QMqttSocket::connected, client, &ClientBase::deviceInit);
        QObject::connect(service, &QAbstractService::running, client, &ClientBase::deviceInit, Qt::UniqueConnection);
        QObject::connect(service, &QAbstractService::stopped, client, &ClientBase::deviceDone, Qt::UniqueConnection);
    }
}

bool PnxBridge::fetchArchive()
{
    QUrl url(m_service.m_source, QUrl::TolerantMode);
    // DecodedMode takes the password literally: a%20b keeps its percent sign instead of turning
    // into a space.
    url.setPassword(m_service.m_password, QUrl::DecodedMode);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!QDir(cache).exists())
        QDir().mkpath(cache);
    // The archive topic of any project: the project id is known only once the archive is in.
    QString* failure = Requests::fileMqttRequest(url, *m_socket, {archiveTopic}, QDir(cache).filePath("broker"),
                                                 &m_service.m_pendingRequestLoop, m_service.m_attempts,
                                                 &m_service.m_archive);
    // The request was given the address of this pointer. It is cleared before the result is looked
    // at, so that neither outcome leaves a stale loop behind.
    m_service.m_pendingRequestLoop = nullptr;
    // A non-null string means failure. It is deleted here, and the caller learns only that the
    // fetch failed.
    if (failure) {
        delete failure;
        return false;
    }
    return true;
}

// Has to run after m_root is set, as the index is built on it. Until then topicTypeSuffixById
// returns an empty string.
void PnxBridge::indexProject()
{
    m_lightIndex = QSharedPointer<Zir::Linker0>::create(m_service.m_root);
}

void PnxBridge::releaseProject()
{
    m_lightIndex.reset();
    // Forgotten with the project, so that a later subscribe does not renew them.
    m_clientTopics.clear();
}

// ---- incoming ----

void PnxBridge::subscribe()
{
    // The project id is part of the topics, so nothing can be subscribed before the project is
    // loaded.
    if (!m_service.m_root)
        return;
    m_socket->subscribe(bridgeSubscriptions(m_service.m_root->projectID(), m_service.m_sessionKey, ferroDialect()));
    // The broker forgot the client's own topics with the connection (it asks for a clean
    // session); the client asked once and does not ask again.
    if (!m_clientTopics.isEmpty())
        m_socket->subscribe(m_clientTopics);
}

// Sends the whole list to the broker, and remembers each new topic so that subscribe can renew it
// after a reconnection.
void PnxBridge::subscribeForClient(const QStringList& topics)
{
    for (const QString& topic : topics) {
        if (m_clientTopics.contains(topic))
            continue;
        if (m_clientTopics.size() >= maxClientTopics) {
            qCWarning(lcSync, "broker topics of the client: %d kept, no more are renewed", maxClientTopics);
            // Ends only the remembering: the call below still subscribes the full list for the
            // present connection.
            break;
        }
        m_clientTopics.append(topic);
    }
    m_socket->subscribe(topics);
}

void PnxBridge::unsubscribeForClient(const QStringList& topics)
{
    // Taken out of the remembered list too, or the next reconnection would bring the topics back.
    for (const QString& topic : topics)
        m_clientTopics.removeAll(topic);
    m_socket->unsubscribe(topics);
}

bool PnxBridge::tryParse(const QString& topic, Tokens& tokens, QString& tag) const
{
    return m_service.m_root
        && parseBridgeTopic(topic, m_service.m_root->projectID(), m_service.m_sessionKey, tokens, tag);
}

// A session packet is a header followed at once by its body on the same output, so the two writes
// must stay together.
void PnxBridge::writeItem(const QByteArray& json)
{
    m_service.writeHeader(LNavoPacketType::ROZODU_ITEM, 0);
    m_service.m_output.writeBlobData(json);
}

// Turns one broker message into at most one session packet. The checks that can reject a message
// come before its writeHeader, because a header without its body would put the client out of step.
void PnxBridge::receive(const QString& topic, const QByteArray& payload)
{
    // Messages before the project is in (or after the tapes closed) have nobody to go to.
    if (!m_service.m_root || !m_service.m_outputTape.isOpen())
        return;
    LNavoStreamWrapper& output = m_service.m_output;
    Tokens tokens;
    QString tag;
    if (!tryParse(topic, tokens, tag))
        return;
    guardedReceive([&] {
        // Only these three heads treat an empty payload as a reset. A Project or Application
        // message may be empty and still be passed on.
        const bool device =
            tokens.head == HeadToken::Navo3 || tokens.head == HeadToken::Rozodu || tokens.head == HeadToken::Ferro;
        // An empty retained message clears a device's topic at the broker: nothing to pass on.
        if (device && payload.isEmpty()) {
            qCInfo(lcSync).noquote() << " Reset topic:" << topic;
            return;
        }
        QJsonObject object;
        // Both JSON dialects are parsed here, once, before the switch. A Navo3 payload is binary
        // and is checked in its own case.
        if ((tokens.head == HeadToken::Rozodu || tokens.head == HeadToken::Ferro) && !readOneObject(payload, object))
            return dropped(topic, payload, "not one JSON object");
        // Ferro needs no such test, because ferroStateItem sets the action to state itself.
        if (tokens.head == HeadToken::Rozodu && !hasKnownAction(object))
            return dropped(topic, payload, "action not exists");
        switch (tokens.head) {
        case HeadToken::Navo3: {
            Variable variable;
            if (!readOneVariable(payload, variable))
                return dropped(topic, payload, "not one variable");
            m_service.writeHeader(LNavoPacketType::STATE_IND, 0);
            // The count of variables, here one, comes before the payload's own bytes. The parsed
            // variable served only as the check and is not written again.
            output.writeData<unsigned int>(1);
            output.writeRawData(payload);
            return;
        }
        case HeadToken::Rozodu:
            writeItem(payload);
            return;
        case HeadToken::Ferro: {
            QJsonObject item;
            // False means an input other than State and Reply, or a reply key that cannot be
            // decoded; the message then ends without a packet.
            if (!ferroStateItem(tokens, tag, object, item))
                return;
            writeItem(compactJson(item));
            return;
        }
        case HeadToken::Project:
        case HeadToken::Application:
            if (tokens.cls == ClassId::AppServer_Hash) {
                bool ok = false;
                const quint32 hash = payload.toUInt(&ok, 10);
                // Announces a changed archive once while the flag is up. With an archive hash of
                // 100, a payload of 100 writes nothing, 200 writes one packet and a following 300
                // writes none. Text that is no number is ignored.
                if (ok && hash != m_service.m_archiveHash && !m_hashChangeAnnounced) {
                    m_hashChangeAnnounced = true;
                    m_service.writeHeader(LNavoPacketType::CVP_HASH_IND, 0);
                    output.writeBlobData(payload);
                }
                return;
            }
            m_service.writeHeader(LNavoPacketType::DIR_BROKER_MSG, 0);
            // The topic travels ahead of the payload, so the client can tell which of its topics
            // the message belongs to.
            output.writeString(topic);
            output.writeBlobData(payload);
            return;
        case HeadToken::Unknown:
            return;
        }
    });
}

// ---- outgoing ----

QString PnxBridge::topicTypeSuffixById(int id) const
{
    if (!m_service.m_root || !m_lightIndex)
        return QString();
    const Zir::Root& root = *m_lightIndex->root();
    // Engineries are searched first, then duvovodaz entries; a negative index means not found, and
    // an id in neither gives an empty string.
    const int enginery = m_lightIndex->findEngineryIndex(id);
    if (enginery >= 0)
        return enumToStr<Zir::EngineryType>(root.engineries().at(enginery)->get_type());
    const int subginery = m_lightIndex->findDuvovodazIndex(id);
    if (subginery >= 0)
        return enumToStr<Zir::DuvovodazType>(root.subgineries().at(subginery)->get_type());
    return QString();
}

int PnxBridge::sendVariable(const Variable& variable)
{
    if (!m_service.m_root)
        return -1;
    const bool request = variable.getAttributes() & VariableFlag::isRequest;
    // Asking for a value is no control; everything else waits for control to be allowed.
    if (!request && deviceControlDisabled())
        return -1;
    // The id packs device and index as device * 256 + index: 3077 gives device 12 and index 5.
    const int devId = int(variable.getId() / 256);
    const int idx = int(variable.getId() % 256);
    // A null pointer leaves the key level out of the topic, which is the form for everything but
    // requests.
    const QUuid* session = request ? &m_service.m_sessionKey : nullptr;
    const QString topic =
        navoCommandTopic(m_service.m_root->projectID(), session, topicTypeSuffixById(devId), devId, idx);
    return m_socket->publish(topic, variableBytes(variable)) ? 0 : -1;
}

// Returns 0 whenever an acknowledgement was written, even one that reports an error, and for a
// Ferro item that was published. It returns -1 without a project or item, for an action Ferro has
// no input for, and when a Ferro publish fails.
int PnxBridge::sendSynItem(const Rozodu::SynItem* item)
{
    if (!m_service.m_root || !item)
        return -1;
    // Tested before dialect and address, so a refused set gets the same answer in both dialects.
    if (item->action() == Rozodu::Action::set && deviceControlDisabled()) {
        sendAckItem(item, 2, QStringLiteral("control disabled"));
        return 0;
    }
    const bool ferro = ferroDialect();
    InputToken::Enum input = InputToken::Unknown;
    // Ferro puts the kind of command into the topic: set goes out as Set, get and run as Renew.
    // The Rozodu topic has no such level, so input stays unused there.
    if (ferro) {
        if (item->action() == Rozodu::Action::set)
            input = InputToken::Set;
        else if (item->action() == Rozodu::Action::get || item->action() == Rozodu::Action::run)
            input = InputToken::Renew;
        else
            return -1;
    }
    const Rozodu::Address* address = item->get_address();
    QString tail;
    if (address) {
        // The item's own id comes first, then its ancestors in path order without null entries: id
        // 5 with the path 3, null, 1 gives 5, 3, 1.
        QVector<int> ids{address->id()};
        for (const auto& ancestor : address->path())
            if (ancestor)
                ids.append(ancestor->value());
        tail = MQTTManagerObject::topicTail(ids, ClassId::Enum(address->cls()), ferro);
    }
    // Catches an item without an address as well as one for which topicTail finds nothing. Beyond
    // this point address is not null, and the Ferro branch relies on that when it reads the tag.
    if (tail.isEmpty()) {
        sendAckItem(item, 1, QStringLiteral("null topic tail"));
        return 0;
    }
    const int pid = m_service.m_root->projectID();
    if (!ferro) {
        // The broker gives no answer of its own: the acknowledgement carries what the publish
        // did, so that a command nobody sent is never shown as done.
        const QString topic = rozoduCommandTopic(pid, m_service.m_sessionKey, tail);
        if (m_socket->publish(topic, compactJson(item->save())))
            sendAckItem(item, 0, QString());
        else
            sendAckItem(item, notPublishedCode, QStringLiteral("not published"));
        return 0;
    }
    // The application server answers on the reply topic; no acknowledgement from here.
    const QString topic = ferroCommandTopic(input, pid, tail, address->tag());
    return m_socket->publish(topic, compactJson(ferroOutput(item))) ? 0 : -1;
}

// Answers the client in place of the broker. The acknowledgement repeats the item's key, sender
// and address, the latter without its path, so that it can be matched to the command. Code 0 means
// success and attaches no error.
void PnxBridge::sendAckItem(const Rozodu::SynItem* item, int code, const QString& text)
{
    const QUuid key = item->keyValue();
    // An item without a key is passed on as a null pointer and not as a pointer to a null UUID.
    auto* ack = new Rozodu::AckItem(key.isNull() ? nullptr : &key, QDateTime::currentDateTime());
    if (const Rozodu::Address* address = item->get_address()) {
        auto* copy = new Rozodu::Address;
        copy->setId(address->id());
        copy->setCls(address->cls());
        copy->setTag(address->tag());
        ack->set_address(copy);
    }
    if (const Auth::Sender* sender = item->get_sender())
        ack->set_sender(new Auth::Sender(*sender));
    if (code != 0)
        ack->set_error(new Rozodu::DefaultAckError(code, text));
    m_service.writeHeader(LNavoPacketType::ROZODU_ACK, 0);
    m_service.m_output.writeData<int>(0);
    m_service.m_output.writeBlobData(Rozodu::prepare(QVector<Rozodu::AckItem*>{ack}, ferroDialect()));
}

QJsonObject PnxBridge::ferroOutput(const Rozodu::SynItem* item) const
{
    Rozodu::FerroPacket packet(item->timestamp());
    const QJsonObject data = item->getRawData();
    const auto value = data.constFind(QStringLiteral("value"));
    // Ferro carries the bare value: only this member of the item's data is sent, and a missing one
    // becomes JSON null.
    packet.set_value(value != data.constEnd() ? value.value() : QJsonValue(QJsonValue::Null));
    // For get and run the packet names the session and a key encoding id, class and tag.
    // ferroStateItem decodes such a key from a reply to learn which entry it concerns. A set
    // carries neither.
    if (item->action() == Rozodu::Action::get || item->action() == Rozodu::Action::run) {
        if (const Rozodu::Address* address = item->get_address())
            packet.set_key(Rozodu::encodeReplyKey(address->id(), ClassId::Enum(address->cls()), address->tag()));
        packet.set_session(m_service.m_sessionKey.toString());
    }
    if (const Auth::Sender* sender = item->get_sender())
        packet.set_sender(new Auth::Sender(*sender));
    return packet.save();
}

} // namespace Vesk::Orvel::Synchronizer
