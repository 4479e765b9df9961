#pragma once

#include <QJsonArray>
#include <QObject>

class QJSEngine;
class QQmlEngine;

namespace Vesk::Orvel::Logic::Entities {
class DuvovodazShell;
}

namespace Vesk::Orvel::Engine {

// Splits the members of a shading subsystem into control groups by the project's naming rule:
// a name that ends in "#<number>" belongs to that group, and "#<number>*" marks the member that
// commands the group. Members that follow no such rule gather per device type. Stateless.
//
// It takes the subsystem base: the shading object itself comes with the shading family, and
// all that is read of it is its member list.
class DuvovodazComposer : public QObject
{
    Q_OBJECT

public:
    explicit DuvovodazComposer(QObject* parent = nullptr);
    ~DuvovodazComposer() override;

    // The numbered groups by (type, number), then the per-type groups by type, each as its
    // JSON record; an empty array for null.
    Q_INVOKABLE QJsonArray buildShadingGroupsIds(Vesk::Orvel::Logic::Entities::DuvovodazShell* shading) const;

    static QObject* create(QQmlEngine* engine, QJSEngine* scriptEngine);
};

} // namespace Vesk::Orvel::Engine
