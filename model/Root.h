#pragma once

#include <QByteArray>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QVector>

#include "model/CustomType.h"
#include "model/CustomValue.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/Header.h"
#include "model/Location.h"
#include "model/Manager.h"
#include "model/Model.h"
#include "model/Provider.h"
#include "model/Server.h"
#include "model/User.h"
#include "model/ZirEnums.h"

namespace Vesk::Orvel::Zir {

// The loaded project: its header and one vector per kind of record, in archive order, null
// entries kept. Held through QSharedDataPointer<Root>: loading into a shared root detaches it.
class Root : public QSharedData
{
public:
    // Fills the header from the "header" member of the document, when present and not null.
    void loadHeader(const QByteArray& json);
    // Appends the records of the array named after the kind; a document that is not an object
    // is logged and adds nothing.
    void loadEntity(const QByteArray& json, EntityType::Enum type);
    // Takes the bytes over as the vertex (Vertex) or index (Index) buffer, without copying.
    void loadResource(QByteArray& data, EntityType::Enum type);
    // Forgets the users, before an archive's own user list replaces them.
    void clearUsers() { m_users.clear(); }

    const Header& header() const { return *m_header; }
    const QVector<QSharedDataPointer<Server>>& servers() const { return m_servers; }
    const QVector<QSharedDataPointer<Manager>>& managers() const { return m_managers; }
    const QVector<QSharedDataPointer<Provider>>& providers() const { return m_providers; }
    const QVector<QSharedDataPointer<Enginery>>& engineries() const { return m_engineries; }
    const QVector<QSharedDataPointer<Duvovodaz>>& subgineries() const { return m_subgineries; }
    const QVector<QSharedDataPointer<Model>>& models() const { return m_models; }
    const QVector<QSharedDataPointer<Location>>& locations() const { return m_locations; }
    const QVector<QSharedDataPointer<User>>& users() const { return m_users; }
    const QVector<QSharedDataPointer<CustomType>>& customTypes() const { return m_customTypes; }
    const QVector<QSharedDataPointer<CustomValue>>& customValues() const { return m_customValues; }
    const QByteArray& vertices() const { return m_vertices; }
    const QByteArray& indices() const { return m_indices; }

    // Writable lists for the one change made while indexing (the demo mailboxes).
    QVector<QSharedDataPointer<Manager>>& managersRef() { return m_managers; }
    QVector<QSharedDataPointer<Provider>>& providersRef() { return m_providers; }
    QVector<QSharedDataPointer<Enginery>>& engineriesRef() { return m_engineries; }

    int projectID() const;
    // The title, or the name when the title is empty.
    QString caption() const;
    QString pin() const;

    // The first location in project order without a parent; -1 without locations.
    int rootLocationID() const;
    // The user's home and root locations, the project root when the user or the location is
    // unknown or userId is negative.
    int homeLocationID(int userId) const;
    int userLocationID(int userId) const;

private:
    int userLocation(int userId, bool home) const;

    QSharedDataPointer<Header> m_header{new Header};
    QVector<QSharedDataPointer<Server>> m_servers;
    QVector<QSharedDataPointer<Manager>> m_managers;
    QVector<QSharedDataPointer<Provider>> m_providers;
    QVector<QSharedDataPointer<Enginery>> m_engineries;
    QVector<QSharedDataPointer<Duvovodaz>> m_subgineries;
    QVector<QSharedDataPointer<Model>> m_models;
    QVector<QSharedDataPointer<Location>> m_locations;
    QVector<QSharedDataPointer<User>> m_users;
    QVector<QSharedDataPointer<CustomType>> m_customTypes;
    QVector<QSharedDataPointer<CustomValue>> m_customValues;
    QByteArray m_vertices;
    QByteArray m_indices;
};

// The parent of each location under the transitions of its models: the location whose model
// transition not on the same level first leads to it, in project order. A transition that would
// make a location its own ancestor is left out, so every walk up ends.
QHash<int, int> locationParents(const Root& root);

} // namespace Vesk::Orvel::Zir
