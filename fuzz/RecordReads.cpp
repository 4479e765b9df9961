// The project records, the item and packet records, and the archive in memory.
#include "fuzz/FuzzBodies.h"

#include "app/json/JsonText.h"
#include "model/Linker0.h"
#include "model/Root.h"
#include "model/attributes/Attributes.h"
#include "model/attributes/AttributesFactory.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/dali/BusSaveRequestData.h"
#include "packets/dali/Dali2Instance.h"
#include "packets/dali/ScanResult.h"
#include "packets/classid/ClassId.h"
#include "packets/items/AckItem.h"
#include "packets/items/AckPacket.h"
#include "packets/items/FerroPacket.h"
#include "packets/items/SynItem.h"
#include "packets/items/SynPacket.h"
#include "sync/loader/CvpDataLoader.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace BelvoFuzz {

using namespace Vesk::Orvel;

namespace {

QJsonObject objectOf(const QByteArray& json)
{
    return parseJson(json).object();
}

// Record must be default-constructible; save works on whatever state fill left in the same object.
template<typename Record>
void fillAndSave(const QJsonObject& object)
{
    Record record;
    record.fill(object);
    record.save();
}

} // namespace

// The first byte picks the loader and the rest is the member handed to it, so an empty input,
// having no byte to pick with, is turned away.
void projectRecords(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    using Type = Zir::EntityType;
    static const Type::Enum kinds[] = {Type::Server,   Type::Manager,    Type::Provider,    Type::Enginery,
                                       Type::Duvovodaz, Type::Model,     Type::Location,    Type::User,
                                       Type::CustomType, Type::CustomValue, Type::Vertex, Type::Index};
    const quint8 pick = quint8(bytes.at(0));
    QByteArray member = bytes.mid(1);
    QSharedDataPointer<Zir::Root> root(new Zir::Root);
    // Twelve kinds and the header make 13 choices. A first byte of 13 gives 0, the header; 14
    // gives 1, which is kinds[0], Server; 25 gives 12, which is kinds[11], Index.
    const int kind = pick % (int(sizeof kinds / sizeof kinds[0]) + 1);
    if (kind == 0) {
        root->loadHeader(member);
    } else {
        const Type::Enum type = kinds[kind - 1];
        // Vertex and Index go through loadResource, the other ten through loadEntity; a kind added
        // to the table takes the entity path unless it is named here.
        if (type == Type::Vertex || type == Type::Index)
            root->loadResource(member, type);
        else
            root->loadEntity(member, type);
    }
    // The gateway's index of what was read.
    Zir::Linker0 index(root);
}

void itemRecords(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const QJsonObject object = objectOf(bytes.mid(1));
    // A byte of 7 gives 2, a SynItem. The default branch takes only remainder 4, so a new case
    // needs a larger divisor as well.
    switch (quint8(bytes.at(0)) % 5) {
    case 0: fillAndSave<Rozodu::SynPacket>(object); break;
    case 1: fillAndSave<Rozodu::AckPacket>(object); break;
    case 2: fillAndSave<Rozodu::SynItem>(object); break;
    case 3: fillAndSave<Rozodu::AckItem>(object); break;
    default: {
        // fillAndSave makes its record without arguments, so this packet, built with two, is
        // filled and saved by hand.
        Rozodu::FerroPacket packet(17, int(Rozodu::ClassId::DimmingLight_On));
        packet.fill(object);
        packet.save();
        break;
    }
    }
}

void busRecords(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const QJsonObject object = objectOf(bytes.mid(1));
    // Nine choices: a byte of 9 gives 0, the scan store, and 17 gives 8, the default.
    switch (quint8(bytes.at(0)) % 9) {
    case 0: {
        // The scan store as a server's state feeds it: each kept result written back.
        Rozodu::Scan scan;
        scan.insert(object);
        for (auto it = scan.map.cbegin(); it != scan.map.cend(); ++it) {
            if (it.value())
                it.value()->save();
        }
        break;
    }
    case 1: fillAndSave<Rozodu::ScanResult>(object); break;
    case 2: fillAndSave<Rozodu::BusFoundEventData>(object); break;
    case 3: fillAndSave<Rozodu::BusGetResponceData>(object); break;
    case 4: fillAndSave<Rozodu::BusSaveRequestData>(object); break;
    case 5: fillAndSave<Rozodu::BusGetRequestData>(object); break;
    case 6: fillAndSave<Rozodu::DefaultDaliScanData>(object); break;
    case 7: fillAndSave<Rozodu::VintraScanData>(object); break;
    default: fillAndSave<Rozodu::Dali2Instance>(object); break;
    }
}

void attributeRecords(const QByteArray& bytes)
{
    // The input is a class name, a newline and JSON. Only the first newline splits, so JSON spread
    // over several lines stays whole.
    const int newline = bytes.indexOf('\n');
    if (newline < 0)
        return;
    const QByteArray className = bytes.left(newline);
    using Type = Zir::EntityType;
    // Tables are searched in this order and the first match ends the search, so a class name found
    // under two kinds is made by the earlier one.
    for (const Type::Enum kind : {Type::Server, Type::Manager, Type::Provider, Type::Enginery, Type::Duvovodaz}) {
        const Zir::AttributesFactoryTable table = Zir::attributesFactory(kind);
        for (int i = 0; i < table.count; ++i) {
            const Zir::AttributesFactoryRow& row = table.rows[i];
            if (row.make && className == row.className) {
                // Owned here, so the record is freed even if fill throws.
                std::unique_ptr<Zir::Attributes> record(row.make());
                // Attributes are only ever read.
                record->fill(objectOf(bytes.mid(newline + 1)));
                return;
            }
        }
    }
}

void archiveFromMemory(const QByteArray& bytes)
{
    using Synchronizer::FirmwareParts;
    Synchronizer::CvpDataLoader loader(nullptr, bytes,
                                       FirmwareParts::Equipment | FirmwareParts::Hardware | FirmwareParts::Other,
                                       false);
    // The index is built only when loadCvp reports success, and goes away before the loader whose
    // root it was given.
    if (loader.loadCvp())
        Zir::Linker0 index(loader.root());
}

} // namespace BelvoFuzz
