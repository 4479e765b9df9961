#include "ui/views/history/GridSFModel.h"

namespace Vesk::Orvel::Engine {

GridSFModel::GridSFModel(QObject* parent) : QSortFilterProxyModel(parent) {}

} // namespace Vesk::Orvel::Engine
