#include "ui/views/alarms/AlarmsMapModel.h"

#include "entities/core/alerts/AlarmsMapObject.h"
#include "ui/views/alarms/AlarmsMapGrid.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::AlarmsMapObject;

AlarmsMapModel::AlarmsMapModel(QQuickItem* parent) : QQuickItem(parent) {}

AlarmsMapModel::~AlarmsMapModel() = default;

bool AlarmsMapModel::shows(AlarmsMapObject* object) const
{
    return m_grid && m_grid->object() == object;
}

void AlarmsMapModel::dropGrid()
{
    disconnect(m_rowsConnection);
    disconnect(m_cellsConnection);
    delete m_grid;
    m_grid = nullptr;
}

void AlarmsMapModel::init(AlarmsMapObject* object)
{
    if (shows(object))
        return;
    // One grid at a time: a grid over an earlier object (or over one that went) goes.
    if (m_grid)
        dropGrid();
    m_grid = new AlarmsMapGrid(this, object);
    if (object) {
        // Automatic connections: a row added on the registry's thread reaches the grid on its own.
        m_rowsConnection = connect(object, &AlarmsMapObject::rowsChanged, m_grid, &AlarmsMapGrid::rowsChanged);
        m_cellsConnection = connect(object, &AlarmsMapObject::cellsChanged, m_grid, &AlarmsMapGrid::cellsChanged);
    }
    Q_EMIT gridChanged();
}

void AlarmsMapModel::exit(AlarmsMapObject* object)
{
    if (shows(object))
        dropGrid();
    Q_EMIT gridChanged();
}

} // namespace Vesk::Orvel::Engine
