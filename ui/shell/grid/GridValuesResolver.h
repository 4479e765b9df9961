#pragma once

#include "app/settings/CoreEnums.h"

#include <QObject>
#include <QString>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace Vesk::Orvel::Zir {
class Linker;
class Root;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Engine {

// The project the interface shows, as the UI session holds it; both null when none is loaded.
struct CurrentProject
{
    const Zir::Root* root = nullptr;
    const Zir::Linker* linker = nullptr;
};

// Whether the history views leave out their duvovodaz column: always, never, or when the
// project's subgineries are of fewer than two families. A value outside the enumeration hides
// it. A null index counts as a project without subgineries.
bool duvovodazColumnHidden(DuvovodazColumnView::Enum view, const Zir::Linker* linker);

// The fixed text of a journal event kind, the same in every language pack: "Событие", "Авария",
// "Команда" for both command kinds, else "Unknown".
QString journalEventTypeText(int kind);

// Texts of the history and alarm grids ("GridValuesResolver" in QML): event kinds, custom type
// names and the duvovodaz column rule, for the project that is current when they are asked.
class GridValuesResolver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDuvovodazColumnHidden READ isDuvovodazColumnHidden CONSTANT)

public:
    using ProjectAccessor = std::function<CurrentProject()>;

    // The engine host installs where the current project comes from; without one the resolver
    // sees no project.
    static void setProjectAccessor(ProjectAccessor accessor);
    // The project the installed accessor gives; none without an accessor.
    static CurrentProject currentProject();

    // The QML singleton factory; the engine owns what it returns.
    static QObject* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    explicit GridValuesResolver(QObject* parent = nullptr);
    ~GridValuesResolver() override;

    Q_INVOKABLE QString eventTypeToString(int kind) const;
    // The alias of the project's custom type with that id; empty when there is none.
    Q_INVOKABLE QString customTypeToString(int id) const;

    bool isDuvovodazColumnHidden() const;
};

} // namespace Vesk::Orvel::Engine
