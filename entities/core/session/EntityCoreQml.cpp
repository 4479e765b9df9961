#include "entities/core/session/EntityCoreQml.h"

#include "entities/core/cloud/AuthData.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/history/HistoryObject.h"
#include "entities/core/alerts/IAlertNode.h"
#include "entities/core/base/IEntity.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/IModel.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/base/StatusControl.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/alerts/AlarmsMapObject.h"

#include "app/QmlTypes.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The entity interfaces QML reads, each with a text that names it.
template<class T>
void named(const char* name)
{
    QmlTypes::uncreatable<T>(name, QStringLiteral("%1 uncreatable").arg(QLatin1String(name)));
}

} // namespace

void registerEntityCoreQmlTypes()
{
    static const bool once = [] {
        using namespace QmlTypes;
        named<IEntity>("IEntity");
        named<IAlertNode>("IAlertNode");
        named<ILocation>("ILocation");
        named<IModel>("IModel");
        // Not a row of the module's table (ui/registration/types.tsv): kept so that a document
        // can declare a property of the history entity's type.
        named<HistoryObject>("HistoryObject");
        uncreatable<EngineryShell>("EngineryShell");
        uncreatable<DuvovodazShell>("DuvovodazShell");
        uncreatable<Project>("Project");
        uncreatable<AlarmsMapObject>("AlarmsMapObject");
        enumeration<AlarmsMapStatus>("AlarmsMapStatus");
        // The session owns the sign-in state; QML creates configurators only to read their
        // enumeration.
        uncreatable<AuthData>("AuthData");
        creatable<ZirConfigurator>("ZirConfigurator");
        creatable<Engine::StatusControl>("StatusControl");
        uncreatableMeta(Arrangement::staticMetaObject, "Arrangement");
        // The location's lists, read as arrays in QML.
        qRegisterMetaType<QSet<qint32>>("QSet<qint32>");
        qRegisterMetaType<std::vector<qint32>>("std::vector<qint32>");
        qRegisterMetaType<Arrangement>("Vesk::Orvel::Logic::Entities::Arrangement");
        qRegisterMetaType<std::vector<Arrangement>>("std::vector<Vesk::Orvel::Logic::Entities::Arrangement>");
        qRegisterMetaType<std::vector<IModel*>>("std::vector<Vesk::Orvel::Logic::Entities::IModel*>");
        qRegisterMetaType<std::vector<DuvovodazShell*>>("std::vector<Vesk::Orvel::Logic::Entities::DuvovodazShell*>");
        qRegisterMetaType<std::vector<Engine::StatusControl*>>("std::vector<Vesk::Orvel::Engine::StatusControl*>");
        // The alarms map's rows, read as an array in QML and carried by queued connections.
        qRegisterMetaType<QVector<AlarmsMapRow*>>("QVector<Vesk::Orvel::Logic::Entities::AlarmsMapRow *>");
        OVLEntities::registerTypes();
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
