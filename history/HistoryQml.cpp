#include "history/HistoryQml.h"

#include "app/QmlTypes.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "history/chart/RawDBDataSource.h"

namespace Vesk::Orvel::Logic::Entities {

void registerHistoryQmlTypes()
{
    static const bool once = [] {
        using namespace QmlTypes;
        uncreatable<ChartAssistant>("ChartAssistant");
        uncreatable<ChartDSrcReader>("ChartDSrcReader", QStringLiteral("ChartDSrcReader uncreatable"));
        // QML gets the raw source from rawDBDS() and never names its type.
        qRegisterMetaType<RawDBDataSource*>("Vesk::Orvel::Logic::Entities::RawDBDataSource*");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
