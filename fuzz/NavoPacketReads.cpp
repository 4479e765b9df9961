/*
 * Walks a byte stream packet by packet and reads each payload field in wire order, dropping the
 * plain values and passing JSON blobs on into records that are filled and saved. readNavoPackets
 * loops over header, signature check and readPayload, which picks its reads by packet type and by
 * flag bits in the header. They share one wrapper over one device, so a field read too much or too
 * little would shift the headers after it.
 */
#include "fuzz/NavoPacketReads.h"

#include "app/json/JsonText.h"
#include "packets/items/AckPacket.h"
#include "packets/items/SynItem.h"
#include "packets/items/SynPacket.h"
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/variables/Variable.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

namespace BelvoFuzz {

using namespace Vesk::Orvel;
using Synchronizer::LNavoPacketType;
using Synchronizer::LNavoStreamWrapper;
using Synchronizer::WireLimits;

namespace {

// QJsonDocument gives an empty object when the top level is an array, so text such as [1] still
// reaches fill, only with no keys.
QJsonObject objectOf(const QByteArray& text)
{
    return parseJson(text).object();
}

// Where the session's trace is on, each variable is written in its trace form as it is read. The
// trace the session gathers them in is Qt's array, which took a fifth of an input's time here and
// reads nothing.
void readVariables(LNavoStreamWrapper& wrapper, bool traced)
{
    const quint32 count = wrapper.readCount(WireLimits::maxVariableCount);
    for (quint32 i = 0; i < count; ++i) {
        // The variable is read with or without the trace, so the stream stands at the same place
        // either way.
        const Synchronizer::Variable variable = wrapper.readVariable();
        if (traced)
            variable.toJson(false, false);
    }
}

// Fills the packet as a receiver does and writes its items again, as the trace would.
template<typename Packet>
void readItemPacket(const QByteArray& blob)
{
    Packet packet;
    packet.fill(objectOf(blob));
    for (const auto& item : packet.items())
        if (item)
            item->save();
}

bool readPayload(LNavoStreamWrapper& wrapper, const LNavoStreamWrapper::Header& header, bool traced)
{
    switch (header.type) {
    case LNavoPacketType::INIT_REQ:
        wrapper.readData<unsigned int>();
        // The two flag bits are tested separately: attr 3 reads the integer and then the blob,
        // attr 2 goes straight to the blob.
        if (header.attr & 0x01)
            wrapper.readData<unsigned int>();
        if (header.attr & 0x02)
            wrapper.readBlobData(0);
        return true;
    case LNavoPacketType::INIT_RSP:
        // The integer is consumed before the flag is looked at. A value of 7 ends the payload here
        // even with attr 1, while 0 with attr 1 goes on to the second integer and the blob.
        if (wrapper.readData<unsigned int>() == 0 && (header.attr & 0x01)) {
            wrapper.readData<unsigned int>();
            wrapper.readBlobData(5);
        }
        return true;
    case LNavoPacketType::COMMAND_REQ:
    case LNavoPacketType::STATE_IND:
        readVariables(wrapper, traced);
        return true;
    case LNavoPacketType::COMMAND_RSP:
    case LNavoPacketType::UPLOAD_RSP:
        wrapper.readData<unsigned int>();
        wrapper.readData<int>();
        return true;
    case LNavoPacketType::UPLOAD_REQ:
        if (header.attr & 0x01)
            wrapper.readString();
        for (int i = 0; i < 4; ++i)
            wrapper.readData<unsigned int>();
        wrapper.readBlobData(0);
        return true;
    case LNavoPacketType::ENTITY_REQ:
        wrapper.readData<unsigned int>();
        wrapper.readData<unsigned int>();
        wrapper.readData<int>();
        wrapper.readUuid();
        return true;
    case LNavoPacketType::ENTITY_RSP: {
        wrapper.readData<unsigned int>();
        const quint32 rows = wrapper.readCount(WireLimits::maxEntityCount);
        for (quint32 i = 0; i < rows; ++i) {
            wrapper.readData<unsigned int>();
            wrapper.readData<unsigned int>();
            wrapper.readString();
        }
        return true;
    }
    case LNavoPacketType::ROZODU_SYN:
        readItemPacket<Rozodu::SynPacket>(wrapper.readBlobData(0));
        return true;
    case LNavoPacketType::ROZODU_ACK:
        // A negative number, such as -1, ends the payload, and the bytes after it are left for the
        // next header.
        if (wrapper.readData<int>() >= 0)
            readItemPacket<Rozodu::AckPacket>(wrapper.readBlobData(0));
        return true;
    case LNavoPacketType::ROZODU_ITEM: {
        Rozodu::SynItem item;
        item.fill(objectOf(wrapper.readBlobData(0)));
        item.save();
        return true;
    }
    case LNavoPacketType::SUBSCRIBE_REQ:
    case LNavoPacketType::UNSUBSCRIBE_REQ:
        wrapper.readStringList();
        return true;
    case LNavoPacketType::SUBSCRIBE_RSP:
    case LNavoPacketType::UNSUBSCRIBE_RSP:
        // Nothing to read, yet true: the packet counts and the loop goes on to the next header.
        return true;
    case LNavoPacketType::DIR_BROKER_MSG:
        wrapper.readString();
        wrapper.readBlobData(0);
        return true;
    case LNavoPacketType::CVP_HASH_IND:
        wrapper.readBlobData(0);
        return true;
    default:
        return false;   // no payload is defined, so nothing after it can be placed
    }
}

} // namespace

int readNavoPackets(QIODevice& device, bool traced)
{
    LNavoStreamWrapper wrapper;
    wrapper.setDevice(&device);
    int packets = 0;
    while (device.bytesAvailable() > 0) {
        const LNavoStreamWrapper::Header header = wrapper.readHeader();
        // The signature is tested first, so a bad one leaves the payload unread. Two good packets
        // followed by an unknown type give 2, as the count grows only after a full payload.
        if (!wrapper.checkSignature(header.sig) || !readPayload(wrapper, header, traced))
            break;
        ++packets;
    }
    return packets;
}

} // namespace BelvoFuzz
