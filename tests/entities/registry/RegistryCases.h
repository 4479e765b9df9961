#pragma once

// The build cases both registry tests run: small projects with what each registry lists, tier
// by tier in build order, and how it linked what it built, one line per entity.

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "GenericEntities.h"
#include "RegistryProject.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"

Q_DECLARE_METATYPE(RegistryTest::ProjectJson)

namespace RegistryTest {

// The columns project (ProjectJson), live and simulated (QStringList: the lines of describe()
// after the build, then what the build logged), and one row per case.
void addBuildCases();

QString idList(QVector<int> ids, bool sorted = false);
// One line of describe(): tier, id, then what the registry built the entity with and how it
// linked it. hidden: another entity of the tier answers the lookup of the id.
QString describeEntity(const char* tier, const E::IEntity* entity, bool hidden);

template<class List, class Lookup>
void describeTier(QStringList& lines, const char* tier, const List& list, const Lookup& lookup)
{
    for (const auto& entity : list)
        lines.append(describeEntity(tier, entity.data(), lookup(entity->devId()) != entity));
}

// Every entity the registry lists, tiers in build order and each tier in its own order, then the
// provider usage by provider id.
template<class R>
QStringList describe(const R& registry)
{
    QStringList lines;
    describeTier(lines, "server", registry.servers(), [&](int id) { return registry.getServer(id); });
    describeTier(lines, "manager", registry.managers(), [&](int id) { return registry.getManager(id); });
    describeTier(lines, "provider", registry.providers(), [&](int id) { return registry.getProvider(id); });
    describeTier(lines, "device", registry.engineries(), [&](int id) { return registry.getEnginery(id); });
    describeTier(lines, "subsystem", registry.subgineries(), [&](int id) { return registry.getDuvovodaz(id); });
    for (auto it = registry.providerUsage().cbegin(); it != registry.providerUsage().cend(); ++it) {
        lines.append(QStringLiteral("usage %1: %2").arg(it.key()).arg(idList(it.value().values().toVector(), true)));
    }
    return lines;
}

// What was logged, each line led by its level.
QStringList loggedWithLevel(const BelvoTest::MessageCapture& cap);

// Builds the row's project with make, compares describe() and the log of the build with
// expected, then ends the registry and checks that every entity went with it and took its
// registrations along.
template<class R>
void runBuildCase(const std::function<QSharedPointer<R>()>& make, const QStringList& expected,
                  BelvoTest::RecordingNavoManager& manager)
{
    QSharedPointer<R> registry;
    QStringList lines;
    {
        BelvoTest::MessageCapture cap(false);
        registry = make();
        lines = loggedWithLevel(cap);
    }
    lines = describe(*registry) + lines;
    // A list compare names only the sizes or the first difference; the whole build reads better.
    if (lines != expected)
        qWarning().noquote() << "built:" << lines.join(QStringLiteral(" | "));
    QCOMPARE(lines, expected);

    QVector<QPointer<QObject>> entities;
    QVector<int> classIds;
    const auto watch = [&](const auto& list) {
        for (const auto& entity : list) {
            entities.append(entity.data());
            classIds.append(entity->devClassId());
        }
    };
    watch(registry->servers());
    watch(registry->managers());
    watch(registry->providers());
    watch(registry->engineries());
    watch(registry->subgineries());
    registry.reset();
    for (const QPointer<QObject>& entity : qAsConst(entities))
        QVERIFY(entity.isNull());
    for (int classId : qAsConst(classIds))
        QVERIFY(!manager.variableManager().classIdReader({classId, int(probeClass)}));
}

} // namespace RegistryTest
