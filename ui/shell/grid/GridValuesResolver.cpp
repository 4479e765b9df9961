/*
 * Supplies grid texts and the column rule from whatever project the installed accessor reports at
 * the time of the call. Nothing of the project is stored here, so a lookup made after a project
 * change sees the new one.
 */
#include "ui/shell/grid/GridValuesResolver.h"

#include "app/settings/CoreOptions.h"
#include "model/Linker.h"
#include "model/Root.h"

namespace Vesk::Orvel::Engine {

namespace {

// One accessor serves all resolver instances and the static methods; as a function-local static it
// is built at first use, whatever the start-up order.
GridValuesResolver::ProjectAccessor& projectAccessor()
{
    static GridValuesResolver::ProjectAccessor accessor;
    return accessor;
}

} // namespace

bool duvovodazColumnHidden(DuvovodazColumnView::Enum view, const Zir::Linker* linker)
{
    switch (view) {
    case DuvovodazColumnView::ShowAlways:
        return false;
    case DuvovodazColumnView::HideIfSingleValue:
        return !linker || linker->duvovodazTypes().size() < 2;
    case DuvovodazColumnView::HideAlways:
        break;
    }
    return true;
}

QString journalEventTypeText(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Событие");
    case 2:
        return QStringLiteral("Авария");
    case -1:
    case -2:
        return QStringLiteral("Команда");
    default:
        return QStringLiteral("Unknown");
    }
}

void GridValuesResolver::setProjectAccessor(ProjectAccessor accessor)
{
    // VeskView's accessor captures the view itself, so its destructor installs an empty one; later
    // lookups then get null pointers instead of calling into a destroyed object.
    projectAccessor() = std::move(accessor);
}

CurrentProject GridValuesResolver::currentProject()
{
    const ProjectAccessor& accessor = projectAccessor();
    return accessor ? accessor() : CurrentProject();
}

QObject* GridValuesResolver::create(QQmlEngine*, QJSEngine*)
{
    return new GridValuesResolver;
}

GridValuesResolver::GridValuesResolver(QObject* parent)
    : QObject(parent)
{
}

GridValuesResolver::~GridValuesResolver() = default;

QString GridValuesResolver::eventTypeToString(int kind) const
{
    return journalEventTypeText(kind);
}

QString GridValuesResolver::customTypeToString(int id) const
{
    const CurrentProject project = currentProject();
    if (!project.root || !project.linker)
        return QString();
    const int index = project.linker->findCustomTypeIndex(id);
    const auto& types = project.root->customTypes();
    // The index comes from the linker but the list from the root, so it is checked against the
    // list: with three types, index 3 gives an empty text, as does a null entry.
    if (index < 0 || index >= types.size() || !types[index])
        return QString();
    return types[index]->get_alias();
}

bool GridValuesResolver::isDuvovodazColumnHidden() const
{
    const System::CoreOptions* options = GetCoreOptions();
    const DuvovodazColumnView::Enum view =
        options ? options->duvovodazColumnView() : DuvovodazColumnView::HideIfSingleValue;
    return duvovodazColumnHidden(view, currentProject().linker);
}

} // namespace Vesk::Orvel::Engine
