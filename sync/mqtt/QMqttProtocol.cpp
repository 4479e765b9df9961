/*
 * Encodes MQTT control packets into byte arrays and decodes the bodies of received ones, keeping
 * no state between calls. A builder with a body assembles that body first and then puts the result
 * of `prepareHeader` in front, because the fixed header carries the body's length. Strings and
 * packet ids go through the same small helpers, so byte order and length limits are settled in one
 * place. The parsers expect a body whose fixed header has already been removed.
 */
#include "sync/mqtt/QMqttProtocol.h"

#include <QDataStream>

#include "sync/SyncLog.h"

namespace {

// Thrown as a `const char*`, so a handler for `std::exception` does not catch it.
const char* const TooBig = "to big";

// High byte first, as MQTT wants: 0x1234 becomes 12 34.
void appendU16(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

// The null topic adds no bytes, so the body is just the packet id: a PUBACK for id 1 is 40 02 00
// 01.
QByteArray ackPacket(QMqttProtocol::OpCode type, QMqttProtocol::QoS qos, quint16 packetId)
{
    const QByteArray var = QMqttProtocol::prepareMessageVarHeader(QString(), &packetId);
    return QMqttProtocol::prepareHeader(type, quint64(var.size()), qos, false, false) + var;
}

} // namespace

QByteArray QMqttProtocol::prepareHeader(OpCode type, quint64 remaining, QoS qos, bool dup, bool retain)
{
    // Tested before encoding, so the loop below emits at most four length bytes.
    if (remaining > MaxRemainingLength)
        throw TooBig;
    QByteArray out;
    out.reserve(5);
    // Bit 3 is dup, bits 2 and 1 are the QoS and bit 0 is retain: a repeated PUBLISH with QoS 1
    // gives 0x30 | 0x08 | 0x02 = 0x3A.
    out.append(char(quint8(type) | quint8((qos & 3) << 1) | (retain ? 0x01 : 0x00) | (dup ? 0x08 : 0x00)));
    // Seven bits per byte, lowest group first, the top bit saying that another byte follows: 300
    // becomes AC 02.
    while (remaining >= 128) {
        out.append(char((remaining & 0x7F) | 0x80));
        remaining >>= 7;
    }
    out.append(char(remaining));
    return out;
}

QByteArray QMqttProtocol::prepareProtocolString(const QString& text)
{
    // A null string means the field is absent and adds nothing, while an empty one still writes
    // its two length bytes.
    if (text.isNull())
        return QByteArray();
    const QByteArray utf8 = text.toUtf8();
    // The limit counts UTF-8 bytes, not characters, because the length prefix has 16 bits.
    if (utf8.size() > 0xFFFF)
        throw TooBig;
    QByteArray out;
    out.reserve(utf8.size() + 2);
    appendU16(out, quint16(utf8.size()));
    out.append(utf8);
    return out;
}

QByteArray QMqttProtocol::prepareConnectVarHeader(const QString& protocolName, quint8 level, ConnectFlags flags,
                                                  quint16 keepAlive)
{
    QByteArray out = prepareProtocolString(protocolName);
    out.append(char(level));
    out.append(char(flags));
    appendU16(out, keepAlive);
    return out;
}

// Serves PUBLISH with a topic, and with a null topic the packets whose variable header is only an
// id.
QByteArray QMqttProtocol::prepareMessageVarHeader(const QString& topic, const quint16* packetId)
{
    QByteArray out = prepareProtocolString(topic);
    if (packetId)
        appendU16(out, *packetId);
    return out;
}

QByteArray QMqttProtocol::prepareConnectPacket(const QString& clientId, const QString& userName,
                                               const QString& password, quint8 level, quint16 keepAlive)
{
    // MQTT 3.1.1 forbids a password without a user name; such a password is dropped, not sent alone.
    const bool withUser = !userName.isEmpty();
    const bool withPassword = withUser && !password.isEmpty();
    if (!withUser && !password.isEmpty())
        qCWarning(lcSync, "MQTT: a password without a user name is not sent");
    // With both user name and password the flags become 0x02 | 0x80 | 0x40 = 0xC2.
    quint8 flags = CleanSession;
    if (withUser)
        flags |= UserNameFlag;
    if (withPassword)
        flags |= PasswordFlag;

    QByteArray body = prepareConnectVarHeader(QStringLiteral("MQTT"), level, ConnectFlags(flags), keepAlive);
    // A null client id would write nothing, and the broker would take the next field for it. The
    // fields must follow in the order client id, user name, password, and the last two must match
    // the flags set above.
    body.append(prepareProtocolString(clientId.isNull() ? QStringLiteral("") : clientId));
    if (withUser)
        body.append(prepareProtocolString(userName));
    if (withPassword)
        body.append(prepareProtocolString(password));
    return prepareHeader(CONNECT, quint64(body.size()), AtMostOnce, false, false) + body;
}

// `packetId` must be null for QoS 0 and set for the higher ones, since the receiver decides from
// the QoS whether to expect an id.
QByteArray QMqttProtocol::preparePublishPacket(const QString& topic, const quint16* packetId, QoS qos, bool dup,
                                               bool retain, const QByteArray& payload)
{
    const QByteArray var = prepareMessageVarHeader(topic, packetId);
    // Both sizes are widened before the addition, so the sum cannot overflow `int` ahead of the
    // limit test.
    const QByteArray header = prepareHeader(PUBLISH, quint64(var.size()) + quint64(payload.size()), qos, dup, retain);
    QByteArray out;
    out.reserve(header.size() + var.size() + payload.size());
    out.append(header).append(var).append(payload);
    return out;
}

QByteArray QMqttProtocol::preparePubAckPacket(quint16 packetId)
{
    return ackPacket(PUBACK, AtMostOnce, packetId);
}

QByteArray QMqttProtocol::preparePubRecPacket(quint16 packetId)
{
    return ackPacket(PUBREC, AtMostOnce, packetId);
}

QByteArray QMqttProtocol::preparePubRelPacket(quint16 packetId)
{
    // The QoS argument only supplies the flag bits 0010 that MQTT fixes for PUBREL, making the
    // first byte 0x62.
    return ackPacket(PUBREL, AtLeastOnce, packetId);
}

QByteArray QMqttProtocol::preparePubCompPacket(quint16 packetId)
{
    return ackPacket(PUBCOMP, AtMostOnce, packetId);
}

QByteArray QMqttProtocol::prepareSubscribePacket(const QVector<QString>& topics, const QVector<QoS>& qos,
                                                 quint16 packetId)
{
    QByteArray body = prepareMessageVarHeader(QString(), &packetId);
    for (int i = 0; i < topics.size(); ++i) {
        body.append(prepareProtocolString(topics.at(i)));
        // A topic without an entry in `qos` asks for AtMostOnce, so the list may be shorter than
        // `topics`.
        body.append(char(i < qos.size() ? qos.at(i) : AtMostOnce));
    }
    // As with PUBREL, AtLeastOnce yields the fixed flag bits, here 0x82.
    return prepareHeader(SUBSCRIBE, quint64(body.size()), AtLeastOnce, false, false) + body;
}

QByteArray QMqttProtocol::prepareUnsubscribePacket(const QVector<QString>& topics, quint16 packetId)
{
    QByteArray body = prepareMessageVarHeader(QString(), &packetId);
    for (const QString& topic : topics)
        body.append(prepareProtocolString(topic));
    return prepareHeader(UNSUBSCRIBE, quint64(body.size()), AtLeastOnce, false, false) + body;
}

QByteArray QMqttProtocol::preparePingReqPacket()
{
    // No body at all, so the packet is the two bytes C0 00.
    return prepareHeader(PINGREQ, 0, AtMostOnce, false, false);
}

QByteArray QMqttProtocol::prepareDisconnectPacket()
{
    return prepareHeader(DISCONNECT, 0, AtMostOnce, false, false);
}

quint8 QMqttProtocol::parseConnAckPayload(const QByteArray& body, ConnAckFlags* flags)
{
    QDataStream in(body);
    in.setByteOrder(QDataStream::BigEndian);
    quint8 ackFlags = 0;
    quint8 code = 0;
    in >> ackFlags >> code;
    if (flags)
        *flags = ConnAckFlags(ackFlags);
    return code;
}

// Reads the leading packet id, also for `parseSubAckPayload`; a body shorter than two bytes gives
// id 0.
void QMqttProtocol::parsePubAckRecRelCommUnsubAckPayload(const QByteArray& body, quint16* packetId)
{
    QDataStream in(body);
    in.setByteOrder(QDataStream::BigEndian);
    quint16 id = 0;
    in >> id;
    if (packetId)
        *packetId = id;
}

// A non-null `packetId` says that the body carries an id after the topic. The body 00 03 "a/b" 00
// 07 "hi" then gives topic "a/b", id 7 and the payload from offset 7; with a null pointer the
// payload would start at offset 5 and include the id bytes.
QByteArray QMqttProtocol::parsePublishPayload(const QByteArray& body, QString& topic, quint16* packetId)
{
    QDataStream in(body);
    in.setByteOrder(QDataStream::BigEndian);
    quint16 topicLength = 0;
    in >> topicLength;
    const int available = qMax(0, body.size() - 2);
    const int taken = qMin(int(topicLength), available);
    QByteArray topicBytes = body.mid(2, taken);
    // The topic ends at an embedded zero byte, but the offset below still uses the announced
    // length, so the payload start does not move.
    const int zero = topicBytes.indexOf('\0');
    if (zero >= 0)
        topicBytes.truncate(zero);
    topic = QString::fromUtf8(topicBytes);
    int offset = 2 + int(topicLength);
    if (packetId) {
        quint16 id = 0;
        if (body.size() >= offset + 2)
            id = quint16((quint8(body.at(offset)) << 8) | quint8(body.at(offset + 1)));
        *packetId = id;
        offset += 2;
    }
    // Also covers a topic length that points past the end of the body.
    if (offset >= body.size())
        return QByteArray();
    return body.mid(offset);
}

// After the two id bytes comes one code per requested topic, in request order, so a five-byte body
// gives three codes.
QVector<QMqttProtocol::SubAckRetCode> QMqttProtocol::parseSubAckPayload(const QByteArray& body, quint16* packetId)
{
    parsePubAckRecRelCommUnsubAckPayload(body, packetId);
    QVector<SubAckRetCode> codes;
    if (body.size() > 2) {
        codes.reserve(body.size() - 2);
        for (int i = 2; i < body.size(); ++i)
            codes.append(SubAckRetCode(quint8(body.at(i))));
    }
    return codes;
}
