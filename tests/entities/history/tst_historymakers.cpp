// The history entity as the program registers its classes: the history layer's makers are in place.
#include "entities/core/history/HistoryMakers.h"
#include "entities/core/history/HistoryObject.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/FactoryTables.h"
#include "entities/registration/EntityRegistration.h"
#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalAssistantStorage.h"

#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel::Logic::Entities;
using Vesk::Orvel::Rozodu::ClassId;

// Runs the program's own registration and checks that a history entity built afterwards gets its
// storage and assistants from the history layer, where an entity built without makers gets null.
class TestHistoryMakers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void registrationGivesTheJournal()
    {
        EntityFactory live(FactorySide::Live);
        EntityFactory simulated(FactorySide::Simulated);
        // Has to come before the entity is built: the constructor asks for the storage, so makers
        // set later would leave storage() null.
        registerEntityClasses(live, simulated);
        // The simulated journal of demo mode comes with the rest.
        QVERIFY(historyMakers().resource);

        BelvoTest::RecordingNavoManager manager;
        HistoryObject entity(17, QStringLiteral("History"), &manager);
        QVERIFY(dynamic_cast<JournalAssistantStorage*>(entity.storage()));
        QCOMPARE(entity.storage()->clsId(), int(ClassId::History_Journal));
        QObject view;
        JournalAssistant* made = entity.createAssistant(&view);
        QVERIFY(made);
        QCOMPARE(made->parent(), &view);
        QCOMPARE(made->entity(), &entity);
        QVERIFY(made->journalDS());
        // createAssistant above asks the maker directly, while assistant goes by way of the
        // storage; both must give an assistant whose parent is the view.
        QCOMPARE(entity.assistant(&view)->parent(), &view);
    }
};

BELVO_TEST_MAIN(TestHistoryMakers)
#include "tst_historymakers.moc"
