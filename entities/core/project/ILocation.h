/*
 * Declares the location object that QML binds to: constant properties for everything fixed at
 * construction, and one notifying property for the access right. The list getters copy the inner
 * QVector members into std::vector, so a caller's list is its own while the QObject pointers in it
 * still refer to shared objects. C++ code can walk the models by reference instead.
 */
#pragma once

#include "entities/core/project/Arrangement.h"
#include "model/auth/AccessRights.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <vector>

namespace Vesk::Orvel::Zir {
class Location;
}

namespace Vesk::Orvel::Engine {
class StatusControl;
}

namespace Vesk::Orvel::Logic::Entities {

class DuvovodazShell;
class IModel;
class Project;

// One location the current user may see, as the navigation, the status bar and the building
// scene read it. Fixed at construction except for the access right.
class ILocation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name FINAL CONSTANT)
    Q_PROPERTY(int id READ id FINAL CONSTANT)
    Q_PROPERTY(int parentId READ parentId FINAL CONSTANT)
    Q_PROPERTY(QString label READ label FINAL CONSTANT)
    Q_PROPERTY(bool sheduled READ sheduled FINAL CONSTANT)
    Q_PROPERTY(QSet<qint32> neighbours READ neighbours FINAL CONSTANT)
    Q_PROPERTY(std::vector<qint32> childrenLocations READ childrenLocations FINAL CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::Arrangement> arrangements READ arrangements FINAL CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::IModel*> iModels READ iModels FINAL CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::DuvovodazShell*> subgineries READ subgineries FINAL CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Engine::StatusControl*> engineries READ engineries FINAL CONSTANT)
    // Not constant: it changes whenever rights are installed or dropped, and bindings must follow.
    Q_PROPERTY(Vesk::Orvel::Auth::AccessRights::Enum accessRights READ accessRights NOTIFY accessRightsChanged)

public:
    // The record must not be null, since the initializer list already reads it. The project may be
    // null and otherwise becomes the QObject parent.
    ILocation(Project* project, const Zir::Location* record, int parentId);
    ~ILocation() override;

    QString name() const { return objectName(); }
    int id() const { return m_id; }
    int parentId() const { return m_parentId; }
    QString label() const { return m_label; }
    bool sheduled() const { return m_sheduled; }
    QSet<qint32> neighbours() const { return m_neighbours; }
    std::vector<qint32> childrenLocations() const;
    std::vector<Arrangement> arrangements() const;
    std::vector<IModel*> iModels() const;
    std::vector<DuvovodazShell*> subgineries() const;
    std::vector<Engine::StatusControl*> engineries() const;
    Auth::AccessRights::Enum accessRights() const { return m_accessRights; }

    const QVector<IModel*>& models() const { return m_models; }
    IModel* model(int id) const;
    // A location whose ways all stay on the same level is a leaf too.
    bool isLeaf() const { return m_children.isEmpty(); }
    void attach();
    void detach();
    // The location does not watch the project's rights, so this has to be called after they are
    // installed or dropped.
    void invalidateAccessRights(bool byLocation);

    Q_INVOKABLE Vesk::Orvel::Logic::Entities::DuvovodazShell* duvovodazByType(int type) const;

Q_SIGNALS:
    void accessRightsChanged();

private:
    int m_id = 0;
    int m_parentId = -1;
    QString m_label;
    bool m_sheduled = false;
    QVector<Arrangement> m_arrangements;
    QVector<IModel*> m_models;
    QVector<int> m_children;
    QSet<int> m_neighbours;
    // Not owned, unlike the models and status controls, which are children of this object.
    QVector<DuvovodazShell*> m_subgineries;
    QVector<Engine::StatusControl*> m_engineries;
    // None until the first invalidateAccessRights(), even where the project would answer Editor.
    Auth::AccessRights::Enum m_accessRights = Auth::AccessRights::None;
};

} // namespace Vesk::Orvel::Logic::Entities
