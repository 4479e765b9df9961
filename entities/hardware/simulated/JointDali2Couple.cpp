/*
 * Runs the class ids, the registration and the header link of the DALI-2 instance twins. A kind's
 * constructor calls place(), which derives each id from the family, collects the units in order
 * and takes the first reference; addRef() and release() then register and remove that list at the
 * edges of the count. Header units stay out of the list, since they come and go with setHeader()
 * and unsetHeader().
 */
#include "entities/hardware/simulated/JointDali2Couple.h"

#include "entities/core/base/CommandBuilders.h"
#include "entities/core/dali/JointDali2Header.h"
#include "entities/hardware/HardwareLayouts.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace L = HardwareLayout;

JointDali2Couple::JointDali2Couple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : Dali2PvdCouple(record, manager)
{
}

JointDali2Couple::~JointDali2Couple() = default;

void JointDali2Couple::place(Rozodu::ClassId::Enum family, std::initializer_list<OwnUnit> own)
{
    m_family = family;
    if (family != Rozodu::ClassId::Unknown) {
        const auto wire = [this, family](int function, Rozodu::LbkFUnitBase* unit) {
            // A function number is an offset from the family's id, so function 7 gets the id
            // family + 7.
            unit->setClsId(Rozodu::ClassId::Enum(family + function));
            unit->link(navoManager());
            unit->setParent(this);
            m_units.append(unit);
        };
        const auto instance = instanceUnits();
        // Table and units are paired by index, so both must keep the same order.
        for (std::size_t i = 0; i < instance.size(); ++i)
            wire(L::dali2InstanceListen[i], instance[i]);
        for (const OwnUnit& unit : own)
            wire(unit.function, unit.unit);
        const auto binding = bindingUnits();
        for (std::size_t i = 0; i < binding.size(); ++i)
            wire(L::dali2BindingListen[i], binding[i]);
    }
    // Must stay last: the first reference registers what m_units holds, and a unit appended
    // afterwards would be missed. For Unknown the list is empty.
    referenceFromBirth();
}

int JointDali2Couple::addRef()
{
    const int count = Dali2PvdCouple::addRef();
    if (count == 1)
        for (Rozodu::LbkFUnitBase* unit : qAsConst(m_units))
            listen(unit);
    return count;
}

int JointDali2Couple::release()
{
    const int count = Dali2PvdCouple::release();
    if (count == 0)
        for (Rozodu::LbkFUnitBase* unit : qAsConst(m_units))
            shutdown(unit);
    return count;
}

QVector<Rozodu::SynItem*> JointDali2Couple::initialRozodu()
{
    QVector<Rozodu::SynItem*> items;
    // Without a family the sums below would give ids this twin does not answer to.
    if (m_family == Rozodu::ClassId::Unknown)
        return items;
    const auto cls = [this](int function) { return Rozodu::ClassId::Enum(m_family + function); };
    fillInitialBinding(items, this, this, cls(L::Dali2Function::BindingGroup), cls(L::Dali2Function::BindingDevice),
                       cls(L::Dali2Function::Binding));
    return items;
}

template<class F>
void JointDali2Couple::eachHeaderUnit(F&& f)
{
    if (m_family == Rozodu::ClassId::Unknown || !header())
        return;
    const auto units = header()->units();
    for (std::size_t i = 0; i < units.size(); ++i)
        f(units[i], m_family + L::dali2HeaderListen[i]);
}

void JointDali2Couple::setHeader(JointDali2Header* header)
{
    // The base goes first, because eachHeaderUnit() works on header() and does nothing while that
    // is null.
    Dali2PvdCouple::setHeader(header);
    eachHeaderUnit([this](Rozodu::LbkFUnitBase* unit, int cls) {
        // The entry carries this instance's device and class ids, and unsetHeader() must pass the
        // same three values to take it out again.
        unit->insertMulticast({devClassId(), cls, QString()});
        listen(cls, unit);
    });
}

void JointDali2Couple::unsetHeader()
{
    // The reverse order of setHeader(): once the base has let go of the header, eachHeaderUnit()
    // could no longer reach its units and the entries would stay behind.
    eachHeaderUnit([this](Rozodu::LbkFUnitBase* unit, int cls) {
        unit->removeMulticast({devClassId(), cls, QString()});
        shutdown(cls);
    });
    Dali2PvdCouple::unsetHeader();
}

} // namespace Vesk::Orvel::Logic::Entities
