#pragma once

#include "app/ITopicReader.h"
#include "model/auth/AccessRights.h"

#include <QMap>
#include <QObject>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace Vesk::Orvel::Zir {
class Linker;
class Root;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {

class EngineryShell;
class ILocation;
class OVLEntities;

// The QML root of one loaded project: its identity and PIN, the live registry, the locations
// the current user may see, the location rights of a signed-in cloud user and the button
// presets that arrive over the broker.
class Project : public QObject, public Synchronizer::ITopicReader
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::OVLEntities* entities READ entities FINAL CONSTANT)
    Q_PROPERTY(int homeLocId READ homeLocId WRITE setHomeLocationId NOTIFY homeLocIdChanged)
    // An int, so -1 never reads as 4294967295; it changes with every user-location update.
    Q_PROPERTY(int userLocId READ userLocId NOTIFY userLocIdChanged)

public:
    Project(QObject* parent, bool forceInit, const QSharedDataPointer<Zir::Root>& root);
    ~Project() override;

    const bool forceInit;

    void assignEntities(const QSharedPointer<OVLEntities>& entities);
    void relieveEntities();
    QSharedPointer<OVLEntities> getEntities() const { return m_entities; }
    OVLEntities* entities() const { return m_entities.data(); }

    const QMap<int, ILocation*>& userLocations() const { return m_locations; }
    bool isUserLocation(int id, const QSharedPointer<Zir::Linker>& linker) const;
    void updateUserLocations(int userLocId, const QSharedDataPointer<Zir::Root>& root,
                             const QSharedPointer<Zir::Linker>& linker);

    int homeLocId() const { return m_homeLocId; }
    void setHomeLocationId(int id);
    int userLocId() const { return m_userLocId; }

    Auth::AccessRights::Enum getAccessRights(int locationId) const;
    void initAR(QMap<int, Auth::AccessRights::Enum>&& rights);
    void releaseAR();

    QVariantMap getPresetsMap() const;
    void ProcessItem(const QString& topic, const QByteArray& payload, int) override;

    Q_INVOKABLE std::vector<int> locationIds() const;
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ILocation* location(int id) const;
    Q_INVOKABLE int locationIdWithActiveControl(int controlId) const;
    Q_INVOKABLE QString locationName(int id) const;
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::EngineryShell* engineryById(int devId) const;
    Q_INVOKABLE int id() const { return m_id; }
    Q_INVOKABLE int rootLocId() const { return m_rootLocId; }
    // False without the project's records: a project made without them has no PIN to match.
    Q_INVOKABLE bool checkPin(const QString& pin) const { return m_hasRoot && pin == m_pin; }

Q_SIGNALS:
    void presetsChanged();
    void homeLocIdChanged();
    void userLocIdChanged();

private:
    QString presetTopic() const;

    QString m_pin;
    bool m_hasRoot = false;
    int m_id = -1;
    int m_rootLocId = -1;
    int m_homeLocId = -1;
    int m_userLocId = -1;
    QMap<int, ILocation*> m_locations;
    QSharedPointer<OVLEntities> m_entities;
    QMap<int, QString> m_presets;
    std::unique_ptr<QMap<int, Auth::AccessRights::Enum>> m_accessRights;
};

} // namespace Vesk::Orvel::Logic::Entities
