/*
 * Defines the manager twins that stand for bus managers on the demo side. The template keeps a
 * layout row that supplies both the class id the twin reports and the one its bus unit answers
 * under. The constructor links the unit to the session, the device id and the provider twins, but
 * the unit is registered only when the reference count reaches one and removed when it is back at
 * zero. The street-light twin bypasses the template and carries no bus unit.
 */
#pragma once

#include "entities/core/tiers/ManagerCouple.h"
#include "entities/hardware/HardwareLayouts.h"
#include "entities/hardware/simulated/LbkBusFUnit.h"
#include "model/Manager.h"
#include "model/attributes/DefaultMqttMgrAttributes.h"
#include "model/attributes/KestraDaliMgrAttributes.h"
#include "model/attributes/UbroMgrAttributes.h"
#include "model/attributes/VintraMgrAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliManager.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo twin of a DALI bus manager: its bus function scans the manager's provider twins.
// The bus unit answers from the twin's birth to its destruction.
template<class Attr>
class DaliMgrCouple : public ManagerCplTemplate<Attr, void>, public Rozodu::JILbkDaliManager
{
public:
    DaliMgrCouple(const Zir::Manager* record, ManagerShell::Providers& providers, Synchronizer::INavoManager* manager,
                  const HardwareLayout::DaliManager& row)
        : ManagerCplTemplate<Attr, void>(record, providers, manager),
          m_row(row),
          m_bus(Zir::ManagerType::Enum(record->get_type()))
    {
        // The id and the link must be in place before the first reference, because addRef() passes
        // on nothing but the unit.
        m_bus.setClsId(row.bus);
        // The base depends on Attr, so its members are found only through this->.
        m_bus.link(manager, this->devId(), this->providers());
    }

    // Acts on the step from 0 to 1 only: a second reference returns 2 and does not register the
    // unit again.
    int addRef() override
    {
        const int count = ManagerCplTemplate<Attr, void>::addRef();
        if (count == 1)
            this->listen(&m_bus);
        return count;
    }
    // The mirror of addRef(): with two references held, the first release returns 1 and keeps the
    // unit, the second returns 0 and removes it.
    int release() override
    {
        const int count = ManagerCplTemplate<Attr, void>::release();
        if (count == 0)
            this->shutdown(&m_bus);
        return count;
    }
    Rozodu::ClassId::Enum self() const override { return m_row.family; }

    Rozodu::LbkBusFUnit& bus() { return m_bus; }

private:
    // Held by value, so the twin does not depend on the lifetime of the row it was given.
    HardwareLayout::DaliManager m_row;
    Rozodu::LbkBusFUnit m_bus;
};

// Qt's moc does not support Q_OBJECT in a class template, so each concrete twin declares it and
// the interface itself.
class DaliCouple : public DaliMgrCouple<Zir::DefaultMqttMgrAttributes>
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDaliManager)
public:
    DaliCouple(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~DaliCouple() override;
};

class VintraCouple : public DaliMgrCouple<Zir::VintraMgrAttributes>
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDaliManager)
public:
    VintraCouple(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~VintraCouple() override;
};

class KestraDaliCouple : public DaliMgrCouple<Zir::KestraDaliMgrAttributes>
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDaliManager)
public:
    KestraDaliCouple(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~KestraDaliCouple() override;
};

// The demo twin of a street-light controller: only the parent tier of its dimmers' twins.
class UbroCouple : public ManagerCplTemplate<Zir::UbroMgrAttributes, void>
{
    Q_OBJECT
public:
    UbroCouple(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~UbroCouple() override;

    Rozodu::ClassId::Enum self() const override { return HardwareLayout::UbroManager::family; }
};

} // namespace Vesk::Orvel::Logic::Entities
