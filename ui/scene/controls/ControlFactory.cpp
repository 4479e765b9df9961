/*
 * Turns a live device into its scene control through two parallel arrays indexed by device type:
 * the constant control table says whether a type may have a control and of how many generations,
 * and the registered makers build it. Registration and lookup check the table row first and only
 * then touch the makers, under one mutex held just long enough to move or copy a std::function.
 */
#include "ui/scene/controls/ControlFactory.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtDebug>

#include <array>

#include "entities/core/registry/ProtocolSelectors.h"
#include "entities/core/tiers/EngineryObject.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/controls/ControlTable.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/surfaces/SceneLog.h"

namespace Vesk::Orvel::Engine {

namespace {

struct MakerRow
{
    ControlMaker legacy;
    ControlMaker items;
};

// Models build on several threads at once while the makers are read; the lock only guards a
// registration that comes late (a test replacing a row between runs).
struct Makers
{
    QMutex lock;
    std::array<MakerRow, kControlRowCount> rows;
};

Makers& makers()
{
    // Built at the first call, which C++ makes thread-safe; a slot never written holds an empty
    // function, which reads as not registered.
    static Makers table;
    return table;
}

const ControlRow* rowOf(int type)
{
    // The range is checked before the cast to size_t, where -1 would turn into a huge index.
    if (type < 0 || type >= kControlRowCount)
        return nullptr;
    return &controlTable()[size_t(type)];
}

// Items on the wire: the demo with its item option, or a broker with the item protocol.
bool itemsMode()
{
    return Logic::Entities::demoAndUseJSONPackets() || Logic::Entities::mqttAndUseFerroProto();
}

} // namespace

void setControlMaker(Zir::EngineryType::Enum type, ControlMaker maker)
{
    const ControlRow* row = rowOf(type);
    if (!row || !row->hasControl()) {
        qCWarning(lcScene) << "no scene control for device type" << int(type);
        return;
    }
    if (row->twoGenerations()) {
        qCWarning(lcScene) << "device type" << row->typeName << "takes a maker for each generation";
        return;
    }
    QMutexLocker locker(&makers().lock);
    makers().rows[size_t(type)].legacy = std::move(maker);
}

void setControlMaker(Zir::EngineryType::Enum type, ControlMaker legacy, ControlMaker items)
{
    const ControlRow* row = rowOf(type);
    if (!row || !row->twoGenerations()) {
        qCWarning(lcScene) << "device type" << int(type) << "has one generation of scene controls";
        return;
    }
    QMutexLocker locker(&makers().lock);
    MakerRow& entry = makers().rows[size_t(type)];
    entry.legacy = std::move(legacy);
    entry.items = std::move(items);
}

bool hasControlMaker(Zir::EngineryType::Enum type, bool items)
{
    return bool(controlMaker(type, items));
}

ControlMaker controlMaker(Zir::EngineryType::Enum type, bool items)
{
    const ControlRow* row = rowOf(type);
    if (!row || !row->hasControl())
        return ControlMaker();
    QMutexLocker locker(&makers().lock);
    const MakerRow& entry = makers().rows[size_t(type)];
    // For a type of one generation the items argument is ignored and the legacy slot answers.
    return items && row->twoGenerations() ? entry.items : entry.legacy;
}

DadodControl* createControl(Logic::Entities::EngineryObject* entity)
{
    if (!entity)
        return nullptr;
    const ControlRow* row = rowOf(entity->type());
    if (!row || !row->hasControl())
        return nullptr;
    ControlMaker maker;
    const bool items = row->twoGenerations() && itemsMode();
    {
        // The maker is copied under the lock and called after it is released: QMutex is not
        // recursive, so a maker that looked up another maker would otherwise deadlock, and
        // parallel builds would wait for each other.
        QMutexLocker locker(&makers().lock);
        const MakerRow& entry = makers().rows[size_t(row->type)];
        maker = items ? entry.items : entry.legacy;
    }
    return maker ? maker(entity) : nullptr;
}

} // namespace Vesk::Orvel::Engine
