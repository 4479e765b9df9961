/*
 * Answers the inspector's questions about a relay channel straight from its record. Each getter
 * looks its unit up by index through unit(), which turns every kind of missing unit into a null
 * pointer, so the getters need one test for all of them.
 */
#include "entities/hardware/live/KestraIOChannelObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

KestraIOChannelObject::KestraIOChannelObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderObjTemplate<Zir::KestraIOChannelAttributes, void>(record, manager)
{
}

KestraIOChannelObject::~KestraIOChannelObject() = default;

Rozodu::ClassId::Enum KestraIOChannelObject::self() const
{
    return HardwareLayout::KestraIOChannel::familyOf(record()->get_type());
}

const Zir::KestraIOEngineryUnit* KestraIOChannelObject::unit(int index) const
{
    if (!attributes())
        return nullptr;
    const auto& units = attributes()->get_engineryUnits();
    // The range is tested before at(), which requires a valid index. With two units, index 1 gives
    // the second, while -1 and 2 give null.
    return index >= 0 && index < units.size() ? units.at(index).constData() : nullptr;
}

QString KestraIOChannelObject::getEUnitName(int index) const
{
    const Zir::KestraIOEngineryUnit* u = unit(index);
    return u ? u->get_name() : QString();
}

bool KestraIOChannelObject::hasEUnitReader(int index) const
{
    const Zir::KestraIOEngineryUnit* u = unit(index);
    return u && u->has_reader();
}

bool KestraIOChannelObject::hasEUnitWriter(int index) const
{
    const Zir::KestraIOEngineryUnit* u = unit(index);
    return u && u->has_writer();
}

QString KestraIOChannelObject::getEUnitReaderConversion(int index) const
{
    const Zir::KestraIOEngineryUnit* u = unit(index);
    // Presence is tested first because the reader is dereferenced; a unit without one gives the
    // same empty text as a missing unit.
    return u && u->has_reader() ? u->get_reader()->get_conversion() : QString();
}

QString KestraIOChannelObject::getEUnitWriterConversion(int index) const
{
    const Zir::KestraIOEngineryUnit* u = unit(index);
    return u && u->has_writer() ? u->get_writer()->get_conversion() : QString();
}

} // namespace Vesk::Orvel::Logic::Entities
