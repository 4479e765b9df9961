/*
 * Switches a door between open and closed and announces each switch. Pass() opens it through
 * LoopbackPass(), and CloseEventCallback() is the way back. Both write the flag before announcing,
 * so a listener reads the new value, and neither compares with the old one.
 */
#include "entities/security/live/DoorObject.h"

#include "entities/core/registry/DeviceCommands.h"

namespace Vesk::Orvel::Logic::Entities {

IDoorObject::~IDoorObject() = default;

DoorObject::DoorObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                       Synchronizer::INavoManager* manager)
    : EngineryObject(record, providers, manager)
{
    // The slot is looked up by name at run time: renaming it would still compile, and the
    // connection would fail with a warning.
    connect(&cardEventTimer, SIGNAL(timeout()), this, SLOT(cardEventGenerator()));
}

DoorObject::DoorObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers, unsigned,
                       unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, Synchronizer::INavoManager* manager)
    : DoorObject(record, providers, manager)
{
}

DoorObject::~DoorObject() = default;

void DoorObject::Pass()
{
    LoopbackPass();
}

void DoorObject::LoopbackPass()
{
    closed = false;
    DeviceCommands::announce(*this);
}

bool DoorObject::CloseEventCallback()
{
    closed = true;
    DeviceCommands::announce(*this);
    return true;
}

void DoorObject::Block()
{
}

void DoorObject::Unblock()
{
}

void DoorObject::cardEventGenerator()
{
}

} // namespace Vesk::Orvel::Logic::Entities
