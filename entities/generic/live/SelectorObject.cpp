/*
 * Runs a device whose state is the name of a mode. The constructor routes channel writes to
 * command(), which sends accepted names to the device without changing the stored mode.
 * modesParams() separately lists the project's modes for display, and command() does not consult
 * that list.
 */
#include "entities/generic/live/SelectorObject.h"

#include "entities/core/registry/DeviceCommands.h"
#include "packets/items/ItemBuilders.h"

#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using SelectorRow = GenericLayout::Selector;

} // namespace

SelectorObject::SelectorObject(const Zir::Enginery* record, const Providers& providers,
                               Synchronizer::INavoManager* manager)
    : GGenericObject(record, providers, manager, SelectorRow::kind)
{
    m_mode = function<Rozodu::OVLFUnit<QString, 1>>(*this, SelectorRow::mode);
    addValidity(SelectorRow::mode, false);
    m_mode->assignSetter([this](const QVariant& input) { command(input); });
    DeviceCommands::watch(*this, *m_mode, SelectorRow::mode);
    finishConstruction();
}

SelectorObject::~SelectorObject() = default;

std::vector<ModeParams> SelectorObject::modesParams() const
{
    return paramsOf<ModeParams>(attributes()->get_modes());
}

void SelectorObject::command(const QVariant& input)
{
    // textOf fills mode before accepted() is entered, and a refusal returns before any item is
    // built, so the text sent below is the converted input.
    QString mode;
    if (!DeviceCommands::accepted(*this, absAccessRights(), {DeviceCommands::textOf(input, mode)}, input))
        return;
    sendBundle({Rozodu::prepareAtom(mode, makeAddress(SelectorRow::mode, true))});
}

} // namespace Vesk::Orvel::Logic::Entities
