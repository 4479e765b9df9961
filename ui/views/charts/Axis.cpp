#include "ui/views/charts/Axis.h"

namespace Vesk::Orvel::Engine::Charts {

QVariantList Axis::pointList() const
{
    QVariantList list;
    list.reserve(m_points.size());
    for (const AxisPoint& p : m_points)
        list.append(QVariant::fromValue(p));
    return list;
}

} // namespace Vesk::Orvel::Engine::Charts
