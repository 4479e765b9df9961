/*
 * Keeps a side bar bound to the shell of its type in the root's current location. Completion of
 * the QML item attaches it to the root and makes the first lookup; project, location and type
 * changes then repeat that lookup from the start. Each result goes through one setter, which
 * signals when the shell differs. File and chart bar queries go straight to the registered sources
 * and use none of the item's state.
 */
#include "ui/shell/groups/EngineryGroup.h"

#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace Vesk::Orvel::Engine {

EngineryGroup::EngineryGroup(QQuickItem* parent)
    : QQuickItem(parent)
{
}

EngineryGroup::~EngineryGroup() = default;

void EngineryGroup::setDuvovodaz(Zir::DuvovodazType::Enum type)
{
    if (type == m_duvovodaz)
        return;
    m_duvovodaz = type;
    emit duvovodazChanged();
    // The subsystem is the one of the bar's type; a bar retyped after it was built follows.
    if (isComponentComplete())
        updateDuvovodazObject();
}

void EngineryGroup::setSide(Side side)
{
    if (side == m_side)
        return;
    m_side = side;
    emit sideChanged();
}

// The type doubles as the index into the root's states. It is checked against kStateCount and then
// against the vector's real length, so a shorter vector gives null instead of a read past its end.
DuvovodazState* EngineryGroup::stateObject() const
{
    const int index = static_cast<int>(m_duvovodaz);
    if (!m_root || index < 0 || index >= RootUIControl::kStateCount)
        return nullptr;
    const SubgStatesVec& states = m_root->subgStates();
    return index < static_cast<int>(states.size()) ? states[static_cast<size_t>(index)] : nullptr;
}

QUrl EngineryGroup::sideBarFile(int type) const
{
    return sideBarSource(type);
}

QUrl EngineryGroup::legendFile(int type) const
{
    return legendSource(type);
}

QString EngineryGroup::graphBarName(int type) const
{
    // The qualifier picks the free function; the bare name would find this method and recurse
    // without end.
    return Engine::graphBarName(type);
}

void EngineryGroup::componentComplete()
{
    QQuickItem::componentComplete();
    followRoot();
    updateDuvovodazObject();
}

// The early return keeps a second call from connecting the same signals twice.
void EngineryGroup::followRoot()
{
    if (m_root)
        return;
    m_root = getRootUI();
    if (!m_root)
        return;
    connect(m_root, &RootUIControl::projectChanged, this, &EngineryGroup::updateDuvovodazObject);
    connect(m_root, &RootUIControl::currentLocIdChanged, this, &EngineryGroup::updateDuvovodazObject);
}

void EngineryGroup::updateDuvovodazObject()
{
    // Stays null when the root, project, location or matching shell is absent, so a failed lookup
    // also clears the previous shell.
    Logic::Entities::DuvovodazShell* found = nullptr;
    if (m_root) {
        if (Logic::Entities::Project* project = m_root->project()) {
            if (Logic::Entities::ILocation* location = project->location(m_root->currentLocId()))
                found = location->duvovodazByType(static_cast<int>(m_duvovodaz));
        }
    }
    setSubgShell(found);
}

void EngineryGroup::setSubgShell(Logic::Entities::DuvovodazShell* shell)
{
    if (shell == m_subgShell.data())
        return;
    m_subgShell = shell;
    emit subgShellChanged();
}

qreal gridCell(const QQuickItem* item)
{
    if (ui)
        return ui->c();
    QQmlContext* context = item ? qmlContext(item) : nullptr;
    // The cast gives null when "ui" is unset or is some other object, and the cell is then 0.
    auto* grid = context ? qobject_cast<OrvelUI*>(context->contextProperty(QStringLiteral("ui")).value<QObject*>()) : nullptr;
    return grid ? grid->c() : 0;
}

} // namespace Vesk::Orvel::Engine
