// The project records, the item and packet records, and the archive in memory.
#include "fuzz/FuzzBodies.h"

#include "app/json/JsonText.h"
#include "model/Linker0.h"
#include "model/Root.h"
#include "packets/classid/ClassId.h"
#include "packets/items/AckItem.h"
#include "packets/items/AckPacket.h"
#include "packets/items/FerroPacket.h"
#include "packets/items/SynItem.h"
#include "packets/items/SynPacket.h"
#include "sync/loader/CvpDataLoader.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace BelvoFuzz {

using namespace Vesk::Orvel;

namespace {

QJsonObject objectOf(const QByteArray& json)
{
    return parseJson(json).object();
}

template<typename Record>
void fillAndSave(const QJsonObject& object)
{
    Record record;
    record.fill(object);
    record.save();
}

} // namespace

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
    const int kind = pick % (int(sizeof kinds / sizeof kinds[0]) + 1);
    if (kind == 0) {
        root->loadHeader(member);
    } else {
        const Type::Enum type = kinds[kind - 1];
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
    switch (quint8(bytes.at(0)) % 5) {
    case 0: fillAndSave<Rozodu::SynPacket>(object); break;
    case 1: fillAndSave<Rozodu::AckPacket>(object); break;
    case 2: fillAndSave<Rozodu::SynItem>(object); break;
    case 3: fillAndSave<Rozodu::AckItem>(object); break;
    default: {
        Rozodu::FerroPacket packet(17, int(Rozodu::ClassId::DimmingLight_On));
        packet.fill(object);
        packet.save();
        break;
    }
    }
}

void archiveFromMemory(const QByteArray& bytes)
{
    using Synchronizer::FirmwareParts;
    Synchronizer::CvpDataLoader loader(nullptr, bytes,
                                       FirmwareParts::Equipment | FirmwareParts::Hardware | FirmwareParts::Other,
                                       false);
    if (loader.loadCvp())
        Zir::Linker0 index(loader.root());
}

} // namespace BelvoFuzz
