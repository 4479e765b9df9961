/*
 * Copies the ticks into a fresh list on each read, so QML sees new ticks only by reading again
 * after pointsChanged.
 */
#include "ui/views/charts/Axis.h"

#include <QVariantMap>

namespace Vesk::Orvel::Engine::Charts {

QVariantList Axis::pointList() const
{
    QVariantList list;
    list.reserve(m_points.size());
    for (const AxisPoint& p : m_points)
        list.append(QVariantMap{{QStringLiteral("pos"), p.pos}, {QStringLiteral("label"), p.label}});
    return list;
}

} // namespace Vesk::Orvel::Engine::Charts
