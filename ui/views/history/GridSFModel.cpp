/*
 * Gives tables sorting by column and a way to choose the sort role by its name.
 */
#include "ui/views/history/GridSFModel.h"

namespace Vesk::Orvel::Engine {

GridSFModel::GridSFModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void GridSFModel::doSort(int column, Qt::SortOrder order)
{
    sort(column, order);
}

void GridSFModel::doSort(int column)
{
    sort(column, Qt::AscendingOrder);
}

void GridSFModel::setSortRoleName(const QString& role)
{
    const QByteArray name = role.toLatin1();
    const QHash<int, QByteArray> names = roleNames();
    int found = 0;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        // Names are compared byte for byte, so case matters; with no match found stays 0, which Qt
        // defines as the display role.
        if (it.value() == name) {
            found = it.key();
            break;
        }
    }
    setSortRole(found);
}

} // namespace Vesk::Orvel::Engine
