#pragma once

#include <QSortFilterProxyModel>

namespace Vesk::Orvel::Engine {

// The common base of the sort-filter proxies over the view grids; each subclass brings its own
// sort roles, order and row test.
class GridSFModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit GridSFModel(QObject* parent = nullptr);
};

} // namespace Vesk::Orvel::Engine
