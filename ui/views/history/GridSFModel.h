#pragma once

#include <QSortFilterProxyModel>

namespace Vesk::Orvel::Engine {

// The common base of the sort-filter proxies over the view grids; each subclass brings its own
// sort roles, order and row test. The tables sort through these, by the role name of a column.
class GridSFModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit GridSFModel(QObject* parent = nullptr);

    Q_INVOKABLE void doSort(int column, Qt::SortOrder order);
    Q_INVOKABLE void doSort(int column);
    // The role of that name, 0 when the source has none.
    Q_INVOKABLE void setSortRoleName(const QString& role);
};

} // namespace Vesk::Orvel::Engine
