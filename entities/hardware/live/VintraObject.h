/*
 * Fixes the DALI manager template to the Vintra attributes. Q_OBJECT cannot stand in a class
 * template, so this concrete class carries the meta-object and the interface list.
 */
#pragma once

#include "entities/hardware/live/DaliMgrObject.h"
#include "model/attributes/VintraMgrAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// The live manager of a DALI gateway.
class VintraObject : public DaliMgrObject<Zir::VintraMgrAttributes>
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliManager)
public:
    VintraObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~VintraObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
