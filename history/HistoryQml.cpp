#include "history/HistoryQml.h"

#include "app/QmlTypes.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "history/chart/RawDBDataSource.h"
#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalDSrcReader.h"

namespace Vesk::Orvel::Logic::Entities {

void registerHistoryQmlTypes()
{
    static const bool once = [] {
        // The history entity's assistant() hands QML an assistant, whose journalDS() hands it the reader.
        using namespace QmlTypes;
        uncreatable<JournalAssistant>("JournalAssistant");
        qRegisterMetaType<JournalDSrcReader*>();
        uncreatable<ChartAssistant>("ChartAssistant");
        uncreatable<ChartDSrcReader>("ChartDSrcReader", QStringLiteral("ChartDSrcReader uncreatable"));
        // QML gets the raw source from rawDBDS() and never names its type.
        qRegisterMetaType<RawDBDataSource*>("Vesk::Orvel::Logic::Entities::RawDBDataSource*");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
