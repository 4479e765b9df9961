#pragma once

// Small projects for the registry tests, read by the project model's own readers, and the
// build sequence the UI session and the gateway run on their loader threads.

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QThread>
#include <QVector>

#include <functional>

#include "model/Root.h"

namespace Vesk::Orvel::Logic::Entities {
class LbkEntities;
class OVLEntities;
} // namespace Vesk::Orvel::Logic::Entities

namespace RegistryTest {

class ProjectJson
{
public:
    ProjectJson& server(int id, const char* type);
    ProjectJson& manager(int id, const char* type, int serverId, const QJsonObject& attributes = {});
    ProjectJson& provider(int id, const char* type, int managerId, const QJsonObject& attributes = {});
    // recipe: provider ids of the ingredients; attributes as the archive writes them.
    ProjectJson& enginery(int id, const char* type, const QVector<int>& recipe = {}, const QJsonObject& attributes = {});
    // attributes as the archive writes them; none when empty.
    ProjectJson& subsystem(int id, const char* type, int locationId, const QJsonArray& members,
                           const QJsonObject& attributes = {});
    // Gives the device record of that id another name than "record <id>".
    ProjectJson& named(int id, const QString& name);
    // A location record as the archive writes it (id, name, models with transitions, ...).
    ProjectJson& location(const QJsonObject& record);

    QSharedDataPointer<Vesk::Orvel::Zir::Root> root() const;
    // The record lists by the name of the archive member that carries them ("servers",
    // "engineries", "locations", ...), for a test that writes the project as an archive.
    QMap<QString, QJsonArray> members() const;

private:
    QJsonArray m_servers;
    QJsonArray m_managers;
    QJsonArray m_providers;
    QJsonArray m_engineries;
    QJsonArray m_subgineries;
    QJsonArray m_locations;
};

// Every record of the project in the registry's build order, with one id list.
void build(Vesk::Orvel::Logic::Entities::OVLEntities& registry, const QSharedDataPointer<Vesk::Orvel::Zir::Root>& root);
void build(Vesk::Orvel::Logic::Entities::LbkEntities& registry, const QSharedDataPointer<Vesk::Orvel::Zir::Root>& root);

// Runs make on a thread of its own, as the loader does, and moves what it made to the calling
// thread before that thread ends.
template<class R>
QSharedPointer<R> onLoaderThread(const std::function<QSharedPointer<R>()>& make)
{
    QSharedPointer<R> made;
    QThread* caller = QThread::currentThread();
    QThread* loader = QThread::create([&] {
        made = make();
        made->moveToThread(caller);
    });
    loader->start();
    loader->wait();
    delete loader;
    return made;
}

} // namespace RegistryTest
