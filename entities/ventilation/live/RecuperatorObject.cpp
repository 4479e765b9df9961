#include "entities/ventilation/live/RecuperatorObject.h"

#include "entities/ventilation/VentilationLayouts.h"

#include "entities/ventilation/live/RecuperatorParts.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/VariableManager.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Logic::Entities {

RecuperatorObject::RecuperatorObject(const Zir::Enginery* record, Providers& providers,
                                     Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    using E = Zir::EngineryType;
    switch (type()) {
    case E::PlateRecuperator:
        break;
    case E::RotorRecuperator:
        m_rotor = new RotorRecuperatorObject(manager, this);
        break;
    case E::CoolantRecuperator:
        m_coolant = new CoolantRecuperatorObject(manager, this);
        break;
    case E::BypassRecuperator:
        m_bypass = new BypassRecuperatorObject(manager, this);
        break;
    default:
        // A type of another kind: no part, and the unit stays at Unknown, unregistered.
        break;
    }
    const ClassId cls = VentilationLayout::Recuperator::freezingThreat(type());
    // Registered by hand, not through the base's list: the part's units go before it.
    m_freezingThreat.setParent(this);
    m_freezingThreat.setClsId(cls);
    alert(m_freezingThreat, cls, QStringLiteral("barEventsFreezingThreat"));
    validBy(m_freezingThreat, cls);
    referenceFromBirth();
}

RecuperatorObject::~RecuperatorObject()
{
    // The base takes back what is still registered only once the part is gone: a subscribed
    // part is detached while its units still exist, under the lock deliveries are made under.
    // Without a session manager nothing was ever registered.
    if (refCount() > 0 && navoManager()) {
        QMutexLocker lock(&navoManager()->variableManager().mutex());
        detachPart();
    }
    delete m_rotor;
    delete m_coolant;
    delete m_bypass;
}

void RecuperatorObject::setController(IAlertController* controller)
{
    passController(controller);
}

int RecuperatorObject::addRef()
{
    const int count = GAirDevice::addRef();
    if (count == 1) {
        attachPart();
        if (m_freezingThreat.clsId() != Rozodu::ClassId::Unknown)
            listen(&m_freezingThreat);
    }
    return count;
}

int RecuperatorObject::release()
{
    const int count = GAirDevice::release();
    if (count == 0) {
        detachPart();
        if (m_freezingThreat.clsId() != Rozodu::ClassId::Unknown)
            shutdown(&m_freezingThreat);
    }
    return count;
}

Rozodu::JIOVLActiveRecuperator* RecuperatorObject::arInterface() const
{
    if (m_rotor)
        return m_rotor;
    return m_coolant;
}

Rozodu::JIOVLBypassRecuperator* RecuperatorObject::brInterface() const
{
    return m_bypass;
}

void RecuperatorObject::attachPart()
{
    if (m_coolant)
        m_coolant->attach();
    if (m_bypass)
        m_bypass->attach();
    if (m_rotor)
        m_rotor->attach();
}

void RecuperatorObject::detachPart()
{
    if (m_coolant)
        m_coolant->detach();
    if (m_bypass)
        m_bypass->detach();
    if (m_rotor)
        m_rotor->detach();
}

} // namespace Vesk::Orvel::Logic::Entities
