/*
 * Ties the registration of the properties reader to the reference count that the server template
 * keeps.
 */
#include "entities/hardware/live/SopraObject.h"

namespace Vesk::Orvel::Logic::Entities {

SopraObject::SopraObject(const Zir::Server* record, Managers& managers, Synchronizer::INavoManager* manager)
    : ServerObjTemplate(record, managers, manager), m_properties(new Rozodu::OVLFUnit<QString, 1>)
{
    m_properties->init();
    // The parent deletes the heap-made unit, so the defaulted destructor has no work to do.
    m_properties->setParent(this);
}

SopraObject::~SopraObject() = default;

int SopraObject::addRef()
{
    const int count = ServerObjTemplate::addRef();
    // A second reference returns 2 and skips this, so the reader is registered once.
    if (count == 1)
        listen(Rozodu::ClassId::Sopra_Properties, m_properties);
    return count;
}

int SopraObject::release()
{
    const int count = ServerObjTemplate::release();
    if (count == 0)
        shutdown(Rozodu::ClassId::Sopra_Properties);
    return count;
}

} // namespace Vesk::Orvel::Logic::Entities
