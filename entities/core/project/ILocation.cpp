/*
 * Builds a location from its stored record and the live registry, then serves it to QML. The
 * constructor does nearly all the work in one pass: name, views, status controls, models with the
 * ways they open, and device groups. Afterwards only the access right changes, pulled from the
 * parent project on request. Attaching and detaching are passed on to the groups, which are held
 * as plain pointers and must be kept alive elsewhere.
 */
#include "entities/core/project/ILocation.h"

#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/project/IModel.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/project/Project.h"
#include "entities/core/base/StatusControl.h"
#include "entities/core/base/StatusControlMakers.h"
#include "model/Location.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

template <typename T>
std::vector<T> toStd(const QVector<T>& list)
{
    return std::vector<T>(list.cbegin(), list.cend());
}

} // namespace

ILocation::ILocation(Project* project, const Zir::Location* record, int parentId)
    : QObject(project)
    , m_id(record->get_id())
    , m_parentId(parentId)
    , m_label(record->get_label())
{
    // A trailing "*" marks a location with a schedule; only one is taken off the name.
    QString name = record->get_name();
    if (name.endsWith(QLatin1Char('*'))) {
        m_sheduled = true;
        name.chop(1);
    }
    setObjectName(name);

    // Without a project or its registry the location still gets views, models and ways, but no
    // status controls or groups.
    const QSharedPointer<OVLEntities> entities = project ? project->getEntities() : QSharedPointer<OVLEntities>();

    for (const auto& arrangement : record->get_arrangements())
        m_arrangements.append(Arrangement(arrangement.constData()));

    if (entities) {
        for (const auto& id : record->get_statusBar()) {
            if (!id)
                continue;
            const QSharedPointer<EngineryObject> enginery = entities->getEnginery(id->value());
            // No control may come back for a device, and then nothing is added. A control that is
            // made becomes a child of the location and dies with it.
            if (Engine::StatusControl* control = makeStatusControl(enginery.data())) {
                control->setParent(this);
                m_engineries.append(control);
            }
        }
    }

    for (const auto& modelRecord : record->get_models()) {
        if (!modelRecord)
            continue;
        m_models.append(new IModel(this, *modelRecord));
        for (const auto& transition : modelRecord->get_transitions()) {
            if (!transition)
                continue;
            // Neighbours form a set, so two models leading to location 7 give one entry. Nested
            // locations form a list in record order, where a repeated id stays repeated.
            if (transition->get_sameLevel())
                m_neighbours.insert(transition->get_locationID());
            else
                m_children.append(transition->get_locationID());
        }
    }

    if (entities) {
        for (const auto& group : entities->getGroups(m_id))
            m_subgineries.append(group.data());
    }
}

ILocation::~ILocation() = default;

std::vector<qint32> ILocation::childrenLocations() const
{
    return toStd(m_children);
}

std::vector<Arrangement> ILocation::arrangements() const
{
    return toStd(m_arrangements);
}

std::vector<IModel*> ILocation::iModels() const
{
    return toStd(m_models);
}

std::vector<DuvovodazShell*> ILocation::subgineries() const
{
    return toStd(m_subgineries);
}

std::vector<Engine::StatusControl*> ILocation::engineries() const
{
    return toStd(m_engineries);
}

IModel* ILocation::model(int id) const
{
    for (IModel* model : m_models) {
        if (model->id() == id)
            return model;
    }
    return nullptr;
}

void ILocation::attach()
{
    for (DuvovodazShell* group : m_subgineries)
        group->attach();
}

void ILocation::detach()
{
    for (DuvovodazShell* group : m_subgineries)
        group->detach();
}

void ILocation::invalidateAccessRights(bool byLocation)
{
    auto* project = qobject_cast<Project*>(parent());
    if (!project)
        return;
    // With true, location 7 asks for the right stored under 7; with false it asks for the one
    // under -1. A key absent from an installed map gives None.
    const Auth::AccessRights::Enum rights = project->getAccessRights(byLocation ? m_id : -1);
    // An unchanged right sends no signal, so repeated calls do not re-run the bindings.
    if (rights == m_accessRights)
        return;
    m_accessRights = rights;
    emit accessRightsChanged();
}

DuvovodazShell* ILocation::duvovodazByType(int type) const
{
    // The first group of the type wins, in the order the registry gave them; null means the
    // location has none.
    for (DuvovodazShell* group : m_subgineries) {
        if (static_cast<int>(group->type()) == type)
            return group;
    }
    return nullptr;
}

} // namespace Vesk::Orvel::Logic::Entities
