#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QSharedPointer>

#include "ui/shell/tree/TreeControl.h"

namespace Vesk::Orvel::Logic::Entities {
class OVLEntities;
class Project;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Logic::Bars {

// The commissioning window's item: it fills the tree named "treeView" among its descendants with
// the loaded project's hardware (servers, their managers, their providers grouped by type) and
// equipment (engineries grouped by subsystem and type), chooses for the selected node the page
// that shows it ("entityData": url, type, initialGet, entityId) and keeps the browsing history
// with undo and redo. Its QML instance gives it the string property "selectedCaption" (the tab
// chosen on the page) and the function "positionAtSelected".
//
// The tree is a snapshot taken at open(). When the UI session leaves that project the pages
// under the item give their references back at once and the bar that holds the item closes.
class EntityInspector : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool forceInit READ forceInit WRITE setForceInit)
    Q_PROPERTY(QJsonObject entityData READ entityData NOTIFY entityDataChanged)
    Q_PROPERTY(QJsonArray history READ history NOTIFY historyChanged)
    Q_PROPERTY(bool hasUndo READ hasUndo NOTIFY historyChanged)
    Q_PROPERTY(bool hasRedo READ hasRedo NOTIFY historyChanged)

public:
    explicit EntityInspector(QQuickItem* parent = nullptr);
    ~EntityInspector() override;

    bool forceInit() const { return m_forceInit; }
    void setForceInit(bool on) { m_forceInit = on; }
    QJsonObject entityData() const { return m_entity; }
    QJsonArray history() const { return m_history; }
    int historyPosition() const { return m_position; }
    bool hasUndo() const { return !m_history.isEmpty() && m_position > 0; }
    bool hasRedo() const { return !m_history.isEmpty() && m_position < m_history.size() - 1; }
    Engine::TreeControl* tree() const { return m_tree; }

    // The tree of that registry, the project node selected; open() fills it from the UI session's.
    void fill(const QSharedPointer<Entities::OVLEntities>& registry, bool forceInit);

    Q_INVOKABLE void selectByData(const QString& type, int entityId);
    Q_INVOKABLE void selectByItem(Vesk::Orvel::Engine::TreeItem* item);

signals:
    void entityDataChanged();
    void historyChanged();

public slots:
    void open();
    void close();
    void undo();
    void redo();
    void changeHistoryPage();

protected:
    void componentComplete() override;

private:
    void changeEntity(const QString& type, int id);
    void saveHistory();
    void step(int by);
    Engine::TreeItem* node(const QString& caption, const QJsonObject& data);
    Engine::TreeItem* group(const QString& caption, const char* type);
    void fillServers(Engine::TreeItem* hardware);
    void fillEquipments(Engine::TreeItem* equipments);
    void projectLeft();
    QString selectedCaption() const;

    bool m_forceInit = false;
    QPointer<Engine::TreeControl> m_tree;
    QJsonObject m_entity;
    QJsonArray m_history;
    int m_position = 0;
    int m_nextNodeId = -1;
    QSharedPointer<Entities::OVLEntities> m_registry;
    QPointer<Entities::Project> m_project;
    QMetaObject::Connection m_projectWatch;
};

} // namespace Vesk::Orvel::Logic::Bars
