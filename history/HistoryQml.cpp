#include "history/HistoryQml.h"

#include "app/QmlTypes.h"
#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalDSrcReader.h"

namespace Vesk::Orvel::Logic::Entities {

void registerHistoryQmlTypes()
{
    static const bool once = [] {
        // The history entity's assistant() hands QML an assistant, whose journalDS() hands it the reader.
        QmlTypes::uncreatable<JournalAssistant>("JournalAssistant");
        qRegisterMetaType<JournalDSrcReader*>();
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
