#include "ui/views/ViewsQml.h"

#include "app/QmlTypes.h"
#include "ui/views/alerts/AlertsModel.h"
#include "ui/views/charts/Interval.h"

namespace Vesk::Orvel::Engine {

void registerViewsQmlTypes()
{
    static const bool once = [] {
        QmlTypes::enumeration<Charts::Interval>("VeskCharts");
        QmlTypes::creatable<AlertsModel>("AlertsModel");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
