#pragma once

#include <QMetaObject>
#include <QQuickItem>

namespace Vesk::Orvel::Logic::Entities {
class AlarmsMapObject;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine {

class AlarmsMapGrid;

// The page's hold on the alarms map: init() makes a grid over the map object and keeps it
// following the object's rows and cells; exit() lets it go. The grid is a child of this item.
class AlarmsMapModel : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Engine::AlarmsMapGrid* grid READ grid NOTIFY gridChanged)

public:
    explicit AlarmsMapModel(QQuickItem* parent = nullptr);
    ~AlarmsMapModel() override;

    AlarmsMapGrid* grid() const { return m_grid; }

    Q_INVOKABLE void init(Vesk::Orvel::Logic::Entities::AlarmsMapObject* object);
    Q_INVOKABLE void exit(Vesk::Orvel::Logic::Entities::AlarmsMapObject* object);

Q_SIGNALS:
    void gridChanged();

private:
    bool shows(Logic::Entities::AlarmsMapObject* object) const;
    void dropGrid();

    AlarmsMapGrid* m_grid = nullptr;
    QMetaObject::Connection m_rowsConnection;
    QMetaObject::Connection m_cellsConnection;
};

} // namespace Vesk::Orvel::Engine
