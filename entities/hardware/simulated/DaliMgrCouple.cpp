/*
 * Supplies the constructors of the concrete manager twins. Three of them hand a row of the
 * hardware layout to the shared template, while the fourth builds directly on the manager tier.
 * Each body takes the twin's first reference after its base is complete, so the bus unit already
 * has its class id and link when it is registered.
 */
#include "entities/hardware/simulated/DaliMgrCouple.h"

#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

DaliCouple::DaliCouple(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : DaliMgrCouple(record, providers, manager, HardwareLayout::daliManager)
{
    referenceFromBirth();
}

DaliCouple::~DaliCouple() = default;

VintraCouple::VintraCouple(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : DaliMgrCouple(record, providers, manager, HardwareLayout::vintraManager)
{
    referenceFromBirth();
}

VintraCouple::~VintraCouple() = default;

KestraDaliCouple::KestraDaliCouple(const Zir::Manager* record, Providers& providers,
                                   Synchronizer::INavoManager* manager)
    : DaliMgrCouple(record, providers, manager, HardwareLayout::kestraDaliManager)
{
    referenceFromBirth();
}

KestraDaliCouple::~KestraDaliCouple() = default;

UbroCouple::UbroCouple(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : ManagerCplTemplate(record, providers, manager)
{
    // There is no bus unit behind this twin, so the first reference registers nothing beyond what
    // the tier itself does.
    referenceFromBirth();
}

UbroCouple::~UbroCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
