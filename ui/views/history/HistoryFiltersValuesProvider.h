#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace Vesk::Orvel::Engine {

// The values the history filters offer, taken from the loaded project: the root location, the
// duvovodaz types, device types, logged devices and their names, optionally only for the devices
// placed in the selected locations. It recomputes when it is made and whenever the restriction
// or the selection changes, not when the project changes: the pages that hold one are made anew
// for each project. Every offered list is kept ascending and announced only when it changed.
// GUI thread only.
class HistoryFiltersValuesProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool locationRestrictionEnabled READ locationRestrictionEnabled WRITE setLocationRestrictionEnabled
                   NOTIFY locationRestrictionEnabledChanged)
    Q_PROPERTY(QVariantList selectedLocations READ selectedLocations WRITE setSelectedLocations
                   NOTIFY selectedLocationsChanged)
    Q_PROPERTY(QVariantList locations READ locations NOTIFY locationsChanged)
    Q_PROPERTY(QVariantList duvovodazTypes READ duvovodazTypes NOTIFY duvovodazTypesChanged)
    Q_PROPERTY(QVariantList engineryTypes READ engineryTypes NOTIFY engineryTypesChanged)
    Q_PROPERTY(QVariantList engineries READ engineries NOTIFY engineriesChanged)
    Q_PROPERTY(QVariantList entityNames READ entityNames NOTIFY entityNamesChanged)

public:
    explicit HistoryFiltersValuesProvider(QObject* parent = nullptr);
    ~HistoryFiltersValuesProvider() override;

    bool locationRestrictionEnabled() const { return m_locationRestrictionEnabled; }
    void setLocationRestrictionEnabled(bool enabled);

    // Every element is taken as an int (0 when it is none); the order given is kept.
    QVariantList selectedLocations() const;
    void setSelectedLocations(const QVariantList& locations);

    QVariantList locations() const;
    QVariantList duvovodazTypes() const;
    // Custom type ids and enginery types in one list.
    QVariantList engineryTypes() const;
    QVariantList engineries() const;
    QVariantList entityNames() const;

    // What the recomputation hands over: a list equal to the stored one in the order offered
    // changes nothing; any other is stored sorted ascending (names by code unit) and announced.
    void setLocations(const QList<int>& values);
    void setDuvovodazTypes(const QList<int>& values);
    void setEngineryTypes(const QList<int>& values);
    void setEngineries(const QList<int>& values);
    void setEntityNames(const QList<QString>& values);

public slots:
    void updateValues();

signals:
    void locationRestrictionEnabledChanged();
    void selectedLocationsChanged();
    void locationsChanged();
    void duvovodazTypesChanged();
    void engineryTypesChanged();
    void engineriesChanged();
    void entityNamesChanged();

private:
    bool m_locationRestrictionEnabled = false;
    QList<int> m_selectedLocations;
    QList<int> m_locations;
    QList<int> m_duvovodazTypes;
    QList<int> m_engineryTypes;
    QList<int> m_engineries;
    QList<QString> m_entityNames;
};

} // namespace Vesk::Orvel::Engine
