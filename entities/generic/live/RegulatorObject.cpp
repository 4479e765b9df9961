/*
 * Runs a device with a single numeric level. Writes to the channel reach command() through the
 * setter installed in the constructor, which checks them and sends a set item. The stored level is
 * not touched there, so it changes only by what the channel receives.
 */
#include "entities/generic/live/RegulatorObject.h"

#include "entities/core/registry/DeviceCommands.h"
#include "packets/items/ItemBuilders.h"

#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using RegulatorRow = GenericLayout::Regulator;

} // namespace

RegulatorObject::RegulatorObject(const Zir::Enginery* record, const Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GGenericObject(record, providers, manager, RegulatorRow::kind)
{
    m_level = function<Rozodu::OVLFUnit<double, 1>>(*this, RegulatorRow::level);
    addValidity(RegulatorRow::level, false);
    m_level->assignSetter([this](const QVariant& input) { command(input); });
    DeviceCommands::watch(*this, *m_level, RegulatorRow::level);
    finishConstruction();
}

RegulatorObject::~RegulatorObject() = default;

void RegulatorObject::command(const QVariant& input)
{
    double level = 0.0;
    // realOf fills level while the arguments are being built, so the number is ready once
    // accepted() returns true; on false nothing is sent.
    if (!DeviceCommands::accepted(*this, absAccessRights(), {DeviceCommands::realOf(input, level)}, input))
        return;
    sendBundle({Rozodu::prepareAtom(level, makeAddress(RegulatorRow::level, true))});
}

} // namespace Vesk::Orvel::Logic::Entities
