#pragma once

#include <QJsonArray>
#include <QObject>

class QJSEngine;
class QQmlEngine;

namespace Vesk::Orvel::Logic::Entities {
class ShadingObject;
}

namespace Vesk::Orvel::Engine {

// Splits the members of a shading subsystem into control groups by the project's naming rule:
// a name that ends in "#<number>" belongs to that group, and "#<number>*" marks the member that
// commands the group. Members that follow no such rule gather per device type. Stateless.
// All that is read of the shading object is its member list.
class DuvovodazComposer : public QObject
{
    Q_OBJECT

public:
    explicit DuvovodazComposer(QObject* parent = nullptr);
    ~DuvovodazComposer() override;

    // The numbered groups by (type, number), then the per-type groups by type, each as its
    // JSON record; an empty array for null.
    Q_INVOKABLE QJsonArray buildShadingGroupsIds(Vesk::Orvel::Logic::Entities::ShadingObject* shading) const;

    static QObject* create(QQmlEngine* engine, QJSEngine* scriptEngine);
};

} // namespace Vesk::Orvel::Engine
