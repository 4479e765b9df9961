/*
 * Declares a stateless codec for MQTT packets. The packet builders return complete packets ready
 * for the socket, joined from the header, string and variable-header builders. The parsers take
 * only the body, so a caller first reads the fixed header and picks the parser by its type. A null
 * packet id pointer leaves the id out when building; when parsing, it means "no id present" for
 * PUBLISH and "not wanted" for the other packets.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

// Builders and body parsers of the MQTT 3.1.1 control packets this client uses.
// Builders throw the bare text "to big" when a length does not fit the wire format.
class QMqttProtocol
{
public:
    // The packet type fills the upper four bits of the first byte; the lower four stay zero here
    // so that `prepareHeader` can add the flags.
    enum OpCode : quint8 {
        CONNECT = 0x10,
        CONNACK = 0x20,
        PUBLISH = 0x30,
        PUBACK = 0x40,
        PUBREC = 0x50,
        PUBREL = 0x60,
        PUBCOMP = 0x70,
        SUBSCRIBE = 0x80,
        SUBACK = 0x90,
        UNSUBSCRIBE = 0xA0,
        UNSUBACK = 0xB0,
        PINGREQ = 0xC0,
        PINGRESP = 0xD0,
        DISCONNECT = 0xE0,
    };

    // The values go onto the wire: shifted left by one in the fixed header, unshifted after each
    // topic in SUBSCRIBE.
    enum QoS : quint8 {
        AtMostOnce = 0,
        AtLeastOnce = 1,
        ExactlyOnce = 2,
    };

    enum ConnectFlags : quint8 {
        NoConnectFlags = 0x00,
        CleanSession = 0x02,
        WillFlag = 0x04,
        // A two-bit field rather than a single flag: the QoS of the will shifted left by three.
        WillQoS = 0x18,
        WillRetain = 0x20,
        PasswordFlag = 0x40,
        UserNameFlag = 0x80,
    };

    enum ConnAckFlags : quint8 {
        NoConnAckFlags = 0x00,
        SessionPresent = 0x01,
    };

    // Granted codes equal the QoS level the broker chose, which may be lower than the one
    // requested. Values are cast from raw bytes, so a variable of this type can hold a number not
    // listed here.
    enum SubAckRetCode : quint8 {
        GrantedQoS0 = 0x00,
        GrantedQoS1 = 0x01,
        GrantedQoS2 = 0x02,
        SubscribeFailure = 0x80,
    };

    // The largest remaining length four 7-bit groups can carry.
    static constexpr quint64 MaxRemainingLength = 0x0FFFFFFF;

    static QByteArray prepareHeader(OpCode type, quint64 remaining, QoS qos, bool dup, bool retain);
    static QByteArray prepareProtocolString(const QString& text);
    static QByteArray prepareConnectVarHeader(const QString& protocolName, quint8 level, ConnectFlags flags,
                                              quint16 keepAlive);
    static QByteArray prepareMessageVarHeader(const QString& topic, const quint16* packetId);

    static QByteArray prepareConnectPacket(const QString& clientId, const QString& userName,
                                           const QString& password, quint8 level, quint16 keepAlive);
    static QByteArray preparePublishPacket(const QString& topic, const quint16* packetId, QoS qos, bool dup,
                                           bool retain, const QByteArray& payload);
    static QByteArray preparePubAckPacket(quint16 packetId);
    static QByteArray preparePubRecPacket(quint16 packetId);
    static QByteArray preparePubRelPacket(quint16 packetId);
    static QByteArray preparePubCompPacket(quint16 packetId);
    static QByteArray prepareSubscribePacket(const QVector<QString>& topics, const QVector<QoS>& qos,
                                             quint16 packetId);
    static QByteArray prepareUnsubscribePacket(const QVector<QString>& topics, quint16 packetId);
    static QByteArray preparePingReqPacket();
    static QByteArray prepareDisconnectPacket();

    static quint8 parseConnAckPayload(const QByteArray& body, ConnAckFlags* flags);
    static void parsePubAckRecRelCommUnsubAckPayload(const QByteArray& body, quint16* packetId);
    static QByteArray parsePublishPayload(const QByteArray& body, QString& topic, quint16* packetId);
    static QVector<SubAckRetCode> parseSubAckPayload(const QByteArray& body, quint16* packetId);
};
