/*
 * Fills a tree with a project's hardware and equipment and turns each selection into a page
 * description and a history record. Tree clicks and selectByData() both go through changeEntity()
 * and then saveHistory(), while undo and redo go through step(), which replays a record without
 * adding one. open() takes registry and project from the UI session and watches for the project to
 * change; projectLeft() then releases the pages, drops the registry and closes the surrounding
 * bar.
 */
#include "ui/inspector/bar/EntityInspector.h"

#include "app/json/JsonEnum.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/core/tiers/ServerObject.h"
#include "ui/inspector/InspectorLog.h"
#include "ui/inspector/bar/PageUrls.h"
#include "ui/inspector/base/EntityCtrl.h"
#include "ui/inspector/base/InspectorSession.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/tree/TreeControl.h"
#include "ui/shell/tree/TreeItem.h"

#include <map>
#include <vector>

namespace Vesk::Orvel::Logic::Bars {

namespace {

const QString kType = QStringLiteral("type");
const QString kId = QStringLiteral("id");
const QString kEntityId = QStringLiteral("entityId");
const QString kPage = QStringLiteral("page");

// Sorts entities into groups by an integer key and skips null entries. The map hands the groups
// out in ascending key order, and members keep their order from the list, so the tree's order is
// the same for the same input.
template<typename List, typename Key>
auto groupedBy(const List& list, Key key)
{
    std::map<int, std::vector<typename List::value_type>> groups;
    for (const auto& entity : list)
        if (entity)
            groups[key(entity)].push_back(entity);
    return groups;
}

// The pages under an item, however deep the loader keeps them.
void collectPages(QQuickItem* item, QVector<HardwareControls::EntityCtrl*>& pages)
{
    // Walks the visual children, not the QObject children. The search also continues below a page
    // that was found, so nested pages are collected too.
    for (QQuickItem* child : item->childItems()) {
        if (auto* page = qobject_cast<HardwareControls::EntityCtrl*>(child))
            pages.append(page);
        collectPages(child, pages);
    }
}

// The QML instance's function, which a bare item has not.
void positionAtSelected(QObject* inspector)
{
    if (inspector->metaObject()->indexOfMethod("positionAtSelected()") >= 0)
        QMetaObject::invokeMethod(inspector, "positionAtSelected");
}

} // namespace

EntityInspector::EntityInspector(QQuickItem* parent) : QQuickItem(parent) {}

EntityInspector::~EntityInspector() = default;

void EntityInspector::componentComplete()
{
    QQuickItem::componentComplete();
    // The tree is declared in the QML document, so it can be looked up only when the component is
    // complete. If none is found, m_tree stays null and open() gives up with a warning.
    m_tree = findChild<Engine::TreeControl*>(QStringLiteral("treeView"));
}

Engine::TreeItem* EntityInspector::node(const QString& caption, const QJsonObject& data)
{
    Engine::TreeItem* item = m_tree->createItem(caption);
    if (item)
        item->setData(data);
    return item;
}

Engine::TreeItem* EntityInspector::group(const QString& caption, const char* type)
{
    // A group stands for no entity, so it takes a made-up id counting down from -1: the first root
    // gets -1, the Hardware node -2, and so on. The counter is not reset by a second fill, so ids
    // are not reused within one inspector. Without a type the key is left out and later reads as
    // an empty string.
    QJsonObject data{{kId, m_nextNodeId--}};
    if (type)
        data.insert(kType, QLatin1String(type));
    return node(caption, data);
}

void EntityInspector::open()
{
    if (!m_tree) {
        qCWarning(lcInspector, "the inspector has no tree to fill");
        return;
    }
    LNavoUISession* session = HardwareControls::inspectorSession();
    m_registry = session ? session->entities() : QSharedPointer<Entities::OVLEntities>();
    m_project = session ? session->project().data() : nullptr;
    if (!m_registry || !m_project) {
        qCWarning(lcInspector, "the inspector opened without a loaded project shows an empty tree");
        return;
    }
    // Opening again would otherwise leave the earlier connection in place, and one project change
    // would run projectLeft() twice.
    QObject::disconnect(m_projectWatch);
    m_projectWatch = connect(session, &LNavoUISession::projectChanged, this, [this] { projectLeft(); });
    fill(m_registry, m_project->forceInit);
}

void EntityInspector::fill(const QSharedPointer<Entities::OVLEntities>& registry, bool forceInit)
{
    if (!m_tree || !registry)
        return;
    m_registry = registry;
    m_forceInit = forceInit;
    Engine::TreeItem* root = group(QStringLiteral("Project"), "project");
    root->setCollapsed(false);
    Engine::TreeItem* hardware = group(QStringLiteral("Hardware"), "Hardware");
    hardware->setCollapsed(false);
    fillServers(hardware);
    Engine::TreeItem* equipments = group(QStringLiteral("Equipments"), "Equipments");
    fillEquipments(equipments);
    equipments->setCollapsed(false);
    root->addItem(hardware);
    root->addItem(equipments);
    m_tree->setRoot(root);
    // The tree's highlight and the inspector's page are set separately: selectItem() marks the
    // node, selectByItem() chooses its page and makes the history record.
    m_tree->selectItem(root);
    selectByItem(root);
}

void EntityInspector::fillServers(Engine::TreeItem* hardware)
{
    for (const auto& server : m_registry->servers()) {
        if (!server)
            continue;
        Engine::TreeItem* serverNode = node(server->name(), {{kType, QStringLiteral("server")}, {kId, server->devId()}});
        for (const auto& manager : server->managers()) {
            if (!manager)
                continue;
            Engine::TreeItem* managerNode =
                node(manager->name(), {{kType, QStringLiteral("manager")}, {kId, manager->devId()}});
            // Providers get an extra level by type, and a type without providers gets no node.
            const auto groups = groupedBy(manager->providers(), [](const auto& p) { return int(p->record()->get_type()); });
            for (const auto& [type, providers] : groups) {
                Engine::TreeItem* typeNode = group(enumToStr<Zir::ProviderType>(Zir::ProviderType::Enum(type)), "sName");
                for (const auto& provider : providers)
                    typeNode->addItem(node(provider->name(), {{kType, QStringLiteral("provider")}, {kId, provider->devId()}}));
                managerNode->addItem(typeNode);
            }
            serverNode->addItem(managerNode);
        }
        hardware->addItem(serverNode);
    }
}

void EntityInspector::fillEquipments(Engine::TreeItem* equipments)
{
    // Grouping is done twice, by subsystem and then by type within it. Engineries with (subsystem,
    // type) of (2, 5), (1, 7) and (2, 4) give subsystem 1 with type 7, then subsystem 2 with types
    // 4 and 5.
    const auto subsystems = groupedBy(m_registry->engineries(), [](const auto& e) { return e->group(); });
    for (const auto& [subsystem, engineries] : subsystems) {
        Engine::TreeItem* subsystemNode = group(enumToStr<Zir::DuvovodazType>(Zir::DuvovodazType::Enum(subsystem)), nullptr);
        const auto types = groupedBy(engineries, [](const auto& e) { return int(e->type()); });
        for (const auto& [type, members] : types) {
            Engine::TreeItem* typeNode = group(enumToStr<Zir::EngineryType>(Zir::EngineryType::Enum(type)), nullptr);
            for (const auto& enginery : members)
                typeNode->addItem(node(enginery->name(), {{kType, QStringLiteral("enginery")}, {kId, enginery->devId()}}));
            subsystemNode->addItem(typeNode);
        }
        equipments->addItem(subsystemNode);
    }
}

void EntityInspector::close()
{
    // Deletion waits for the event loop, so a handler of this item that calls close() can still
    // finish.
    deleteLater();
}

// Leaves the history alone, which is what lets step() use it. Callers that want a record call
// saveHistory() afterwards, as that reads m_entity.
void EntityInspector::changeEntity(const QString& type, int id)
{
    m_entity = QJsonObject{{QStringLiteral("url"), pageUrl(m_registry.data(), type, id)},
                           {kType, type},
                           {QStringLiteral("initialGet"), m_forceInit},
                           {kEntityId, id}};
    emit entityDataChanged();
}

QString EntityInspector::selectedCaption() const
{
    // An item without this QML property yields an invalid variant and thus an empty caption.
    return property("selectedCaption").toString();
}

void EntityInspector::saveHistory()
{
    if (m_entity.isEmpty())
        return;
    // A record repeats the last one only when both type and id match: a light and its provider
    // share an id, and the provider reached from the light is a step of its own.
    if (!m_history.isEmpty()) {
        const QJsonObject last = m_history.last().toObject();
        if (last.value(kEntityId) == m_entity.value(kEntityId) && last.value(kType) == m_entity.value(kType))
            return;
    }
    // A new selection after an undo discards the records ahead of it: with A, B, C and the
    // position on B, choosing D removes C and leaves A, B, D with the position on D.
    while (m_position < m_history.size() - 1)
        m_history.removeLast();
    m_history.append(QJsonObject{{kType, m_entity.value(kType)}, {kEntityId, m_entity.value(kEntityId)}, {kPage, selectedCaption()}});
    m_position = m_history.size() - 1;
    emit historyChanged();
}

void EntityInspector::selectByItem(Engine::TreeItem* item)
{
    if (!item)
        return;
    const QJsonObject data = item->data();
    changeEntity(data.value(kType).toString(), data.value(kId).toInt());
    saveHistory();
}

void EntityInspector::selectByData(const QString& type, int entityId)
{
    if (m_tree)
        m_tree->selectByData(type, entityId);
    changeEntity(type, entityId);
    positionAtSelected(this);
    saveHistory();
}

void EntityInspector::step(int by)
{
    // These checks keep the new position inside the history, so the lookup below cannot go out of
    // range. With three records and position 2, undo works twice and then does nothing.
    if (by < 0 ? !hasUndo() : !hasRedo())
        return;
    m_position += by;
    const QJsonObject record = m_history.at(m_position).toObject();
    // The caption is restored before changeEntity() emits its signal, so handlers of that signal
    // already find the tab the record was left on.
    setProperty("selectedCaption", record.value(kPage).toString());
    const QString type = record.value(kType).toString();
    const int id = record.value(kEntityId).toInt();
    changeEntity(type, id);
    if (m_tree)
        m_tree->selectByData(type, id);
    emit historyChanged();
    positionAtSelected(this);
}

void EntityInspector::undo()
{
    step(-1);
}

void EntityInspector::redo()
{
    step(1);
}

void EntityInspector::changeHistoryPage()
{
    // Also covers the empty history, where position 0 is not below size 0.
    if (m_position < 0 || m_position >= m_history.size())
        return;
    QJsonObject record = m_history.at(m_position).toObject();
    const QString caption = selectedCaption();
    if (record.value(kPage).toString() == caption)
        return;
    // The current record is updated in place, so that coming back to it by undo or redo restores
    // the tab last reported for it.
    record.insert(kPage, caption);
    m_history.replace(m_position, record);
    emit historyChanged();
}

void EntityInspector::projectLeft()
{
    QObject::disconnect(m_projectWatch);
    // The pages' references go back now, while the registry that owns their entities still lives.
    QVector<HardwareControls::EntityCtrl*> pages;
    collectPages(this, pages);
    for (HardwareControls::EntityCtrl* page : pages)
        page->releaseEntity();
    m_registry.reset();
    m_project = nullptr;
    // Climbs the visual parents to the nearest enclosing bar. An inspector placed outside a bar is
    // left open, with its references already released.
    for (QQuickItem* item = parentItem(); item; item = item->parentItem()) {
        if (auto* bar = qobject_cast<Engine::ModalBar*>(item)) {
            bar->close();
            return;
        }
    }
}

} // namespace Vesk::Orvel::Logic::Bars
