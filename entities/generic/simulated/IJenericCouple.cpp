/*
 * Builds the title and surface units and puts them, like the units a kind adds later, through one
 * path, adopt, which fills the list that subscribe walks. The owner must already be a constructed
 * QObject, which holds because GGenericCouple lists its entity base first.
 */
#include "entities/generic/simulated/IJenericCouple.h"

#include "entities/core/base/IEntity.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

IJenericCouple::IJenericCouple(QObject& owner, Synchronizer::INavoManager* writer, const GenericLayout::Kind& kind)
{
    m_title = new Rozodu::LbkFUnit<QString>;
    m_surfaces = new Rozodu::LbkFUnit<QGenericSurface>;
    readOnly(*m_title);
    readOnly(*m_surfaces);
    m_surfaces->value = QGenericSurface();
    // A get of the surface is only announced to the twin, which answers nothing.
    m_surfaces->setFeedback(Rozodu::LbkFUnitBase::FeedbackOnly);
    // The title goes first because adopt appends, and the order of m_functions is the order of
    // registration.
    adopt(owner, writer, *m_title, kind.title);
    adopt(owner, writer, *m_surfaces, kind.surfaces);
}

IJenericCouple::~IJenericCouple() = default;

void IJenericCouple::readOnly(Rozodu::LbkFUnitBase& unit)
{
    unit.disableActions({Rozodu::Action::set, Rozodu::Action::reset});
}

void IJenericCouple::adopt(QObject& owner, Synchronizer::INavoManager* writer, Rozodu::LbkFUnitBase& unit,
                           Rozodu::ClassId::Enum cls)
{
    unit.setClsId(cls);
    unit.link(writer);
    // From here the owner deletes the unit; m_functions only borrows the pointer.
    unit.setParent(&owner);
    m_functions.append(&unit);
}

void IJenericCouple::subscribe(IEntity& twin, bool on) const
{
    // Removal walks the list forwards too, not in reverse.
    for (Rozodu::LbkFUnitBase* unit : m_functions)
        on ? twin.listen(unit) : twin.shutdown(unit);
}

} // namespace Vesk::Orvel::Logic::Entities
