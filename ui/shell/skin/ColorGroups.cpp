/*
 * Reads and writes colour-group members by name and registers the group types. Lookups use the
 * meta-object from the virtual getActualStaticMetaObject(), so a call through a ColorsBlock
 * reference still finds the derived group's members.
 */
#include "ui/shell/skin/ColorGroups.h"

#include <QMetaProperty>

namespace Vesk::Orvel::Logic {

namespace {

template <typename... Groups>
bool registerMetaTypes(TypeList<Groups...>)
{
    (qRegisterMetaType<Groups>(), ...);
    return true;
}

} // namespace

void registerColorGroupMetaTypes()
{
    // The static's initialiser runs on the first call only, so repeated calls register nothing
    // again.
    static const bool once = registerMetaTypes(ColorGroupClasses{});
    Q_UNUSED(once)
}

const QMetaObject* ColorsBlock::getActualStaticMetaObject() const
{
    return &staticMetaObject;
}

QVariant ColorsBlock::property(const char* name) const
{
    const QMetaObject* meta = getActualStaticMetaObject();
    const int index = name ? meta->indexOfProperty(name) : -1;
    if (index < 0)
        return {};
    return meta->property(index).readOnGadget(this);
}

bool ColorsBlock::setProperty(const char* name, const QVariant& value)
{
    const QMetaObject* meta = getActualStaticMetaObject();
    const int index = name ? meta->indexOfProperty(name) : -1;
    if (index < 0)
        return false;
    return meta->property(index).writeOnGadget(this, value);
}

} // namespace Vesk::Orvel::Logic
