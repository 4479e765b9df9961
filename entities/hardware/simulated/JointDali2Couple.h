#pragma once

#include "entities/core/dali/Dali2PvdCouple.h"

#include <initializer_list>

namespace Vesk::Orvel::Logic::Entities {

// What the three DALI-2 instance twins share beyond the base: the family's class ids on every
// unit in one order (the instance units, the kind's own, the binding), registration from birth
// by reference count, the header units registered under the instance's own ids while it is
// attached, and the binding told to a new client. A record of a type the kind does not
// simulate gets no ids and registers nothing, not even under a header.
class JointDali2Couple : public Dali2PvdCouple
{
    Q_OBJECT
public:
    ~JointDali2Couple() override;

    int addRef() override;
    int release() override;
    // The family of the record's type; Unknown for a type the kind does not simulate.
    Rozodu::ClassId::Enum self() const override { return m_family; }
    // The binding kind, then the group or device it names; nothing for a foreign type.
    QVector<Rozodu::SynItem*> initialRozodu() override;
    void setHeader(JointDali2Header* header) override;
    void unsetHeader() override;

protected:
    JointDali2Couple(const Zir::Provider* record, Synchronizer::INavoManager* manager);

    struct OwnUnit
    {
        int function;
        Rozodu::LbkFUnitBase* unit;
    };
    // The last step of a kind's constructor: wires every unit under the family, then takes the
    // first reference.
    void place(Rozodu::ClassId::Enum family, std::initializer_list<OwnUnit> own);

private:
    // The header's ten units with this instance's class id for each.
    template<class F>
    void eachHeaderUnit(F&& f);

    Rozodu::ClassId::Enum m_family = Rozodu::ClassId::Unknown;
    // Registration order.
    QVector<Rozodu::LbkFUnitBase*> m_units;
};

} // namespace Vesk::Orvel::Logic::Entities
