#pragma once

#include "ui/views/history/GridSFModel.h"

#include <QSet>
#include <QString>

namespace Vesk::Orvel::Logic::Entities {
class IEntity;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine {

class DateTimeRangeFilter;

// The alarms table's view of its grid: the rows whose status the user checked, ordered by the
// role of the column picked in the header. Rows given to the invokables are rows of this proxy.
class AlarmsMapGridSFModel : public GridSFModel
{
    Q_OBJECT
    Q_PROPERTY(QSet<qint32> filterStatuses READ filterStatuses WRITE setFilterStatuses NOTIFY filterStatusesChanged)
    Q_PROPERTY(Vesk::Orvel::Engine::DateTimeRangeFilter* filterDateTime READ filterDateTime CONSTANT)

public:
    explicit AlarmsMapGridSFModel(QObject* parent = nullptr);
    ~AlarmsMapGridSFModel() override;

    QSet<qint32> filterStatuses() const { return m_filterStatuses; }
    void setFilterStatuses(const QSet<qint32>& statuses);
    // Owned; it tests no row yet, but a change of it still filters again.
    DateTimeRangeFilter* filterDateTime() const { return m_filterDateTime; }

    // Sorts by the column's role; every column of a grid row holds the same values, so the
    // proxy sorts its source's column 0, the one in which the grid reports a row's change: that
    // row alone is then moved to its place. sortColumn() gives the column asked for.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }

    Q_INVOKABLE void removeDateTime();
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::IEntity* entity(int row) const;
    Q_INVOKABLE int status(int row) const;
    Q_INVOKABLE void accept(int row);
    Q_INVOKABLE void invertFilter(int status);

Q_SIGNALS:
    void filterStatusesChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_sortColumn = -1;
    QSet<qint32> m_filterStatuses;
    DateTimeRangeFilter* m_filterDateTime;
};

} // namespace Vesk::Orvel::Engine
