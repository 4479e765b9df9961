/*
 * Registers the entity classes under their QML names and the container types with Qt's meta-type
 * system. All of it happens in the initializer of a function-local static, so the first call does
 * the work and later calls find it done. It has to run before QML that uses these names is loaded.
 */
#include "entities/core/base/EntityCoreQml.h"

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

#include <QQmlEngine>

namespace Vesk::Orvel::Logic::Entities {

namespace {

template<class T>
void uncreatable(const char* name)
{
    // QML reports this text when a document tries to create the type; for "IEntity" it reads
    // "IEntity uncreatable".
    qmlRegisterUncreatableType<T>("Orvel", 1, 0, name, QStringLiteral("%1 uncreatable").arg(QLatin1String(name)));
}

} // namespace

void registerEntityCoreQmlTypes()
{
    // C++ runs this initializer once even if two threads arrive together; the second waits until
    // the first has finished.
    static const bool once = [] {
        uncreatable<IEntity>("IEntity");
        uncreatable<EngineryShell>("EngineryShell");
        uncreatable<DuvovodazShell>("DuvovodazShell");
        uncreatable<IAlertNode>("IAlertNode");
        uncreatable<HistoryObject>("HistoryObject");
        uncreatable<Project>("Project");
        uncreatable<ILocation>("ILocation");
        uncreatable<IModel>("IModel");
        // The session owns the sign-in state; QML creates configurators only to read their
        // enumeration.
        uncreatable<AuthData>("AuthData");
        qmlRegisterType<ZirConfigurator>("Orvel", 1, 0, "ZirConfigurator");
        // Arrangement is held by value in the vector registered below, so its meta-object is
        // registered here and not a QObject class.
        qmlRegisterUncreatableMetaObject(Arrangement::staticMetaObject, "Orvel", 1, 0, "Arrangement", QString());
        // The location's lists, read as arrays in QML.
        qRegisterMetaType<QSet<qint32>>("QSet<qint32>");
        qRegisterMetaType<std::vector<qint32>>("std::vector<qint32>");
        // Qt looks types up by this text, so it must match the full spelling used where a property
        // or signal names the type.
        qRegisterMetaType<Arrangement>("Vesk::Orvel::Logic::Entities::Arrangement");
        qRegisterMetaType<std::vector<Arrangement>>("std::vector<Vesk::Orvel::Logic::Entities::Arrangement>");
        qRegisterMetaType<std::vector<IModel*>>("std::vector<Vesk::Orvel::Logic::Entities::IModel*>");
        qRegisterMetaType<std::vector<DuvovodazShell*>>("std::vector<Vesk::Orvel::Logic::Entities::DuvovodazShell*>");
        qRegisterMetaType<std::vector<Engine::StatusControl*>>("std::vector<Vesk::Orvel::Engine::StatusControl*>");
        OVLEntities::registerTypes();
        // The value means nothing; it only gives the static something to be initialized with.
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
