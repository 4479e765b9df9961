/*
 * Registers the entity base types with QML so that scripts can name them but not instantiate them.
 */
#include "entities/core/EntityCoreQml.h"

#include "entities/core/DuvovodazShell.h"
#include "entities/core/EngineryShell.h"
#include "entities/core/IEntity.h"
#include "entities/core/OVLEntities.h"

#include <QQmlEngine>

namespace Vesk::Orvel::Logic::Entities {

namespace {

template<class T>
void uncreatable(const char* name)
{
    qmlRegisterUncreatableType<T>("Orvel", 1, 0, name, QStringLiteral("%1 uncreatable").arg(QLatin1String(name)));
}

} // namespace

void registerEntityCoreQmlTypes()
{
    // The static's initializer does the registering, so later calls skip it and concurrent first
    // calls wait for it to finish.
    static const bool once = [] {
        uncreatable<IEntity>("IEntity");
        uncreatable<EngineryShell>("EngineryShell");
        uncreatable<DuvovodazShell>("DuvovodazShell");
        OVLEntities::registerTypes();
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
