#pragma once

#include "entities/core/tiers/DuvovodazObject.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Logic::Entities {

// A live subsystem that carries no function of its own and answers its subsystem's class id.
// Over a broker with the Ferro protocol it holds its state subtree while it is referenced;
// in every other case references only count. No meta-object of its own: QML sees its shell.
class ContainerObject : public DuvovodazObjTemplate<Zir::Attributes>
{
public:
    ~ContainerObject() override;

    int addRef() override;
    int release() override;
    Rozodu::ClassId::Enum self() const override { return m_self; }

protected:
    ContainerObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager,
                    Rozodu::ClassId::Enum self);

private:
    Rozodu::ClassId::Enum m_self;
};

} // namespace Vesk::Orvel::Logic::Entities
