#pragma once

#include "entities/core/tiers/ManagerObject.h"
#include "entities/hardware/HardwareLayouts.h"
#include "packets/interfaces/live/lighting/JIOVLDaliManager.h"
#include "packets/units/live/OVLBusFUnit.h"

#include <memory>

class QObject;

namespace Vesk::Orvel::Logic::Entities {

class IEntity;

// The bus function of a DALI manager: the bus unit with its three reports, which live on the
// manager's thread as the manager's QObject children (the unit itself is no QObject, so they
// would otherwise stay on the loader thread that built them), and what the manager's first
// reference and last release do with it.
class DaliBusFunction
{
public:
    DaliBusFunction(QObject& owner, const HardwareLayout::DaliManager& row);
    ~DaliBusFunction();

    Rozodu::OVLBusFUnit* unit() { return m_unit.get(); }

    // The reader first, then the "Bus" topic.
    void firstReference(IEntity& entity);
    // The topic first, then the reader.
    void lastRelease(IEntity& entity);
    // Before the unit goes: no item may reach it any more (the entity base only forgets it).
    void takeBack(IEntity& entity);

private:
    std::unique_ptr<Rozodu::OVLBusFUnit> m_unit;
};

// The live DALI bus managers (DALI over the broker, the gateway, the controller's module): one
// bus function each, inert until the first reference.
template<class Attr>
class DaliMgrObject : public ManagerObjTemplate<Attr, void>, public Rozodu::JIOVLDaliManager
{
public:
    using Providers = typename ManagerObjTemplate<Attr, void>::Providers;

    DaliMgrObject(const HardwareLayout::DaliManager& row, const Zir::Manager* record, Providers& providers,
                  Synchronizer::INavoManager* manager)
        : ManagerObjTemplate<Attr, void>(record, providers, manager), m_family(row.family), m_bus(*this, row)
    {
    }
    ~DaliMgrObject() override { m_bus.takeBack(*this); }

    int addRef() override
    {
        const int count = ManagerObjTemplate<Attr, void>::addRef();
        if (count == 1)
            m_bus.firstReference(*this);
        return count;
    }
    int release() override
    {
        const int count = ManagerObjTemplate<Attr, void>::release();
        if (count == 0)
            m_bus.lastRelease(*this);
        return count;
    }
    Rozodu::ClassId::Enum self() const override { return m_family; }
    Rozodu::OVLBusFUnit* bus() override { return m_bus.unit(); }

private:
    Rozodu::ClassId::Enum m_family;
    DaliBusFunction m_bus;
};

} // namespace Vesk::Orvel::Logic::Entities
