/*
 * Gathers what the history filters can offer by walking the current project from locations through
 * their models and controls to the devices. Both inputs, the restriction flag and the selected
 * locations, store their new value and then emit a signal that leads back to updateValues(). That
 * fills ordered sets, which drop duplicates, and passes them to the list setters, where an
 * unchanged list stops without a signal. With no project loaded the sets stay empty, so earlier
 * values are cleared.
 */
#include "ui/views/history/HistoryFiltersValuesProvider.h"

#include "app/settings/CoreOptions.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/ZirFunctions.h"
#include "model/attributes/EditorAttributes.h"
#include "model/attributes/IndicatorAttributes.h"
#include "ui/shell/grid/GridValuesResolver.h"

#include <algorithm>
#include <set>

namespace Vesk::Orvel::Engine {

namespace {

// Kinds of device the history filters never offer.
bool leftOutOfFilters(Zir::EngineryType::Enum type)
{
    // A device of a listed type is skipped whole: neither its types nor its id or name is
    // collected. A type missing from the list is let through.
    switch (type) {
    case Zir::EngineryType::Panel:
    case Zir::EngineryType::Camera:
    case Zir::EngineryType::DoorPhone:
    case Zir::EngineryType::MeetingRoom:
    case Zir::EngineryType::Workplace:
    case Zir::EngineryType::InflowAirPipe:
    case Zir::EngineryType::OutflowAirPipe:
    case Zir::EngineryType::Dashboard:
    case Zir::EngineryType::Portal:
        return true;
    default:
        return false;
    }
}

template<class Params>
bool anyLoggableParams(const QVector<QSharedDataPointer<Params>>& list)
{
    // One loggable entry is enough. Null entries and entries without the flag count as not
    // loggable, so an empty list gives false.
    return std::any_of(list.begin(), list.end(), [](const QSharedDataPointer<Params>& params) {
        return params && params->has_loggable() && params->get_loggable()->value();
    });
}

// With ignoreLoggable set, every kind of device counts. Otherwise a button always does, an
// indicator or editor needs one loggable metric or form, and the other kinds never do.
bool countsAsLogged(const Zir::Enginery& enginery, bool ignoreLoggable)
{
    if (ignoreLoggable)
        return true;
    switch (enginery.get_type()) {
    case Zir::EngineryType::Button:
        return true;
    case Zir::EngineryType::Indicator: {
        const auto* attributes = enginery.attributesAs<Zir::IndicatorAttributes>();
        return attributes && anyLoggableParams(attributes->get_metrics());
    }
    case Zir::EngineryType::Editor: {
        const auto* attributes = enginery.attributesAs<Zir::EditorAttributes>();
        return attributes && anyLoggableParams(attributes->get_forms());
    }
    default:
        return false;
    }
}

QVariantList intVariants(const QList<int>& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (int value : values)
        list.append(value);
    return list;
}

// Stores the offered list, kept ascending, unless it equals the stored one as offered; tells
// whether it was stored.
template<class T>
bool storeAscending(QList<T>& stored, const QList<T>& offered)
{
    // The comparison comes before sorting, so order matters: with 1, 2 stored, an offered 2, 1 is
    // stored again as 1, 2 and reported as a change.
    if (stored == offered)
        return false;
    stored = offered;
    std::sort(stored.begin(), stored.end());
    return true;
}

// The ordered sets hand their values over ascending, so a recomputation that finds what it
// found before hands over the stored lists again and nothing is announced.
template<class T>
QList<T> ascendingList(const std::set<T>& values)
{
    return QList<T>(values.begin(), values.end());
}

} // namespace

HistoryFiltersValuesProvider::HistoryFiltersValuesProvider(QObject* parent)
    : QObject(parent)
{
    connect(this, &HistoryFiltersValuesProvider::locationRestrictionEnabledChanged, this,
            &HistoryFiltersValuesProvider::updateValues);
    connect(this, &HistoryFiltersValuesProvider::selectedLocationsChanged, this,
            &HistoryFiltersValuesProvider::updateValues);
    // Fills the lists at once. Nobody outside can be connected to this object's signals yet, so a
    // user reads the first values through the getters.
    updateValues();
}

HistoryFiltersValuesProvider::~HistoryFiltersValuesProvider() = default;

void HistoryFiltersValuesProvider::setLocationRestrictionEnabled(bool enabled)
{
    if (m_locationRestrictionEnabled == enabled)
        return;
    m_locationRestrictionEnabled = enabled;
    emit locationRestrictionEnabledChanged();
}

QVariantList HistoryFiltersValuesProvider::selectedLocations() const
{
    return intVariants(m_selectedLocations);
}

void HistoryFiltersValuesProvider::setSelectedLocations(const QVariantList& locations)
{
    QList<int> ids;
    ids.reserve(locations.size());
    for (const QVariant& location : locations)
        ids.append(location.toInt());
    // The order counts as well: 3, 5 after 5, 3 is a new selection and starts a recomputation,
    // though the same locations pass.
    if (ids == m_selectedLocations)
        return;
    m_selectedLocations = ids;
    emit selectedLocationsChanged();
}

QVariantList HistoryFiltersValuesProvider::locations() const
{
    return intVariants(m_locations);
}

QVariantList HistoryFiltersValuesProvider::duvovodazTypes() const
{
    return intVariants(m_duvovodazTypes);
}

QVariantList HistoryFiltersValuesProvider::engineryTypes() const
{
    return intVariants(m_engineryTypes);
}

QVariantList HistoryFiltersValuesProvider::engineries() const
{
    return intVariants(m_engineries);
}

QVariantList HistoryFiltersValuesProvider::entityNames() const
{
    QVariantList list;
    list.reserve(m_entityNames.size());
    for (const QString& name : m_entityNames)
        list.append(name);
    return list;
}

void HistoryFiltersValuesProvider::setLocations(const QList<int>& values)
{
    if (storeAscending(m_locations, values))
        emit locationsChanged();
}

void HistoryFiltersValuesProvider::setDuvovodazTypes(const QList<int>& values)
{
    if (storeAscending(m_duvovodazTypes, values))
        emit duvovodazTypesChanged();
}

void HistoryFiltersValuesProvider::setEngineryTypes(const QList<int>& values)
{
    if (storeAscending(m_engineryTypes, values))
        emit engineryTypesChanged();
}

void HistoryFiltersValuesProvider::setEngineries(const QList<int>& values)
{
    if (storeAscending(m_engineries, values))
        emit engineriesChanged();
}

void HistoryFiltersValuesProvider::setEntityNames(const QList<QString>& values)
{
    if (storeAscending(m_entityNames, values))
        emit entityNamesChanged();
}

void HistoryFiltersValuesProvider::updateValues()
{
    std::set<int> locations;
    std::set<int> duvovodazTypes;
    std::set<int> engineryTypes;
    std::set<int> engineries;
    std::set<QString> names;

    const CurrentProject project = GridValuesResolver::currentProject();
    if (project.root && project.linker) {
        const Zir::Root& root = *project.root;
        const Zir::Linker& linker = *project.linker;
        const System::CoreOptions* options = GetCoreOptions();
        const bool ignoreLoggable = options && options->ignoreLoggable();
        const bool defaultType = options && options->enableEngineryDefaultType();
        const auto& allEngineries = root.engineries();

        // The root location is offered whatever the restriction says; the locations walked below
        // add only their devices' values, not themselves.
        locations.insert(root.rootLocationID());
        for (const auto& location : root.locations()) {
            if (!location)
                continue;
            // With the restriction on and nothing selected every location is skipped, and only the
            // root location is left to offer.
            if (m_locationRestrictionEnabled && !m_selectedLocations.contains(location->get_id()))
                continue;
            for (const auto& model : location->get_models()) {
                if (!model)
                    continue;
                for (const auto& control : model->get_controls()) {
                    if (!control)
                        continue;
                    // The linker's answer is used as an index into the engineries list; a control
                    // whose index falls outside it, or whose slot is null, is passed over.
                    const int index = linker.findEngineryIndex(control->get_engineryID());
                    if (index < 0 || index >= allEngineries.size() || !allEngineries[index])
                        continue;
                    const Zir::Enginery& enginery = *allEngineries[index];
                    if (leftOutOfFilters(enginery.get_type()))
                        continue;
                    // Types are collected before the logging test, so a type can be offered
                    // although none of its devices appears among the engineries or names.
                    duvovodazTypes.insert(int(enginery.duvovodazType(true)));
                    const int customType = Zir::getCustomType(enginery.get_id(), root, linker);
                    // A result of -1 means no custom type. Only then does the device's own type
                    // step in, and only with the option on; with it off such a device adds nothing
                    // to engineryTypes.
                    if (customType != -1)
                        engineryTypes.insert(customType);
                    else if (defaultType)
                        engineryTypes.insert(int(enginery.get_type()));
                    if (countsAsLogged(enginery, ignoreLoggable)) {
                        engineries.insert(enginery.get_id());
                        names.insert(enginery.entityName());
                    }
                }
            }
        }
    }

    // Each setter emits as soon as its own list is stored, so a slot reacting to locationsChanged
    // can still read the other lists from before this run.
    setLocations(ascendingList(locations));
    setDuvovodazTypes(ascendingList(duvovodazTypes));
    setEngineryTypes(ascendingList(engineryTypes));
    setEngineries(ascendingList(engineries));
    setEntityNames(ascendingList(names));
}

} // namespace Vesk::Orvel::Engine
