/*
 * Gives the numbers and names a session uses for its packets: the packet type in a header, the
 * entity type in an ENTITY_REQ body and the direction shown in the trace. Q_ENUM registers the
 * names, so that qDebug can print them instead of numbers.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Synchronizer {

class LNavoPacketType
{
    Q_GADGET
public:
    // These values travel in packet headers, so both ends must agree on them.
    enum Enum : quint32 {
        INIT_REQ = 1,
        INIT_RSP = 2,
        COMMAND_REQ = 3,
        COMMAND_RSP = 4,
        STATE_IND = 5,
        UPLOAD_REQ = 6,
        UPLOAD_RSP = 7,
        SYSCOMMAND = 8,
        ENTITY_REQ = 200,
        ENTITY_RSP = 201,
        ROZODU_SYN = 300,
        ROZODU_ACK = 301,
        SUBSCRIBE_REQ = 302,
        SUBSCRIBE_RSP = 303,
        UNSUBSCRIBE_REQ = 304,
        UNSUBSCRIBE_RSP = 305,
        ROZODU_ITEM = 306,
        DIR_BROKER_MSG = 307,
        CVP_HASH_IND = 308,
    };
    Q_ENUM(Enum)
};

class LNavoEntityType
{
    Q_GADGET
public:
    enum Enum : quint32 {
        Project = 13392,
        Header = 13393,
        Location = 13394,
        Server = 13395,
        Duvovodaz = 13396,
        Enginery = 13397,
        Manager = 13398,
        Provider = 13399,
        Model = 13400,
    };
    Q_ENUM(Enum)
};

class PacketDirection
{
    Q_GADGET
public:
    enum Enum {
        incoming = 0,
        outgoing = 1,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Synchronizer
