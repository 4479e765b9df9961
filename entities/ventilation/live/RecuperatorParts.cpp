/*
 * Gives the units of a recuperator's part their class ids at construction and hands them to the
 * owning recuperator for registration. The rotor and coolant parts differ only in the two class
 * ids they pass to their shared base, while the bypass part carries a single unit of its own. No
 * part remembers whether it is attached, so the recuperator has to pair attach() with detach().
 */
#include "entities/ventilation/live/RecuperatorParts.h"

#include "entities/core/base/IEntity.h"
#include "entities/ventilation/VentilationLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The recuperator a part belongs to, through which its units are registered.
IEntity* ownerOf(const QObject& part)
{
    // Null without a parent or when the parent does not offer IEntity. The cast asks the parent's
    // current dynamic type, so it fails once the parent's destruction has come down to plain
    // QObject; a detach has to run before that.
    return qobject_cast<IEntity*>(part.parent());
}

} // namespace

ActiveRecuperatorPart::ActiveRecuperatorPart(Synchronizer::INavoManager* manager, QObject* parent,
                                             Rozodu::ClassId::Enum onClass, Rozodu::ClassId::Enum levelClass)
    : QObject(parent)
    , m_manager(manager)
{
    // The ids must be set before attach(), which passes listen() the unit alone. The units are
    // members, destroyed before the QObject base deletes its children, so having a parent does not
    // free them twice.
    m_on.setClsId(onClass);
    m_on.setParent(this);
    m_recuperationLevel.setClsId(levelClass);
    m_recuperationLevel.setParent(this);
}

ActiveRecuperatorPart::~ActiveRecuperatorPart() = default;

void ActiveRecuperatorPart::attach()
{
    if (IEntity* owner = ownerOf(*this)) {
        owner->listen(&m_on);
        owner->listen(&m_recuperationLevel);
    }
}

void ActiveRecuperatorPart::detach()
{
    if (IEntity* owner = ownerOf(*this)) {
        owner->shutdown(&m_on);
        owner->shutdown(&m_recuperationLevel);
    }
}

RotorRecuperatorObject::RotorRecuperatorObject(Synchronizer::INavoManager* manager, QObject* parent)
    : ActiveRecuperatorPart(manager, parent, VentilationLayout::RotorRecuperator::part.on,
                            VentilationLayout::RotorRecuperator::part.recuperationLevel)
{
}

RotorRecuperatorObject::~RotorRecuperatorObject() = default;

CoolantRecuperatorObject::CoolantRecuperatorObject(Synchronizer::INavoManager* manager, QObject* parent)
    : ActiveRecuperatorPart(manager, parent, VentilationLayout::CoolantRecuperator::part.on,
                            VentilationLayout::CoolantRecuperator::part.recuperationLevel)
{
}

CoolantRecuperatorObject::~CoolantRecuperatorObject() = default;

BypassRecuperatorObject::BypassRecuperatorObject(Synchronizer::INavoManager* manager, QObject* parent)
    : QObject(parent)
    , m_manager(manager)
{
    m_bypassLevel.setClsId(VentilationLayout::BypassRecuperator::bypassLevel);
    m_bypassLevel.setParent(this);
}

BypassRecuperatorObject::~BypassRecuperatorObject() = default;

void BypassRecuperatorObject::attach()
{
    if (IEntity* owner = ownerOf(*this))
        owner->listen(&m_bypassLevel);
}

void BypassRecuperatorObject::detach()
{
    if (IEntity* owner = ownerOf(*this))
        owner->shutdown(&m_bypassLevel);
}

} // namespace Vesk::Orvel::Logic::Entities
