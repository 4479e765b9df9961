/*
 * Registers the meta types and QML types the shading tests start from, and finds a device's
 * channel by reading the Qt property of that name.
 */
#include "ShadingFixture.h"

#include "app/AppQml.h"
#include "app/channels/IStoredChannelProp.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/shading/ShadingQml.h"

#include <QVariant>

namespace ShadingTest {

void registerShadingTypes()
{
    qRegisterMetaType<const QObject*>("const QObject*");
    O::System::registerAppQmlTypes();
    O::Logic::Entities::registerEntityCoreQmlTypes();
    O::Logic::Entities::registerShadingQmlTypes();
}

O::IStoredChannelProp* channel(const QObject* object, const char* name)
{
    // Null when the object has no such property, since an invalid variant yields a null pointer.
    return object->property(name).value<O::IStoredChannelProp*>();
}

O::IStoredChannelProp* channel(const QObject& object, const char* name)
{
    return channel(&object, name);
}

} // namespace ShadingTest
