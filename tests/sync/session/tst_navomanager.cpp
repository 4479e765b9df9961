/*
 * Checks the access rights that INavoManager answers from two maps, one keyed by id and one by an
 * ordered pair of ids. QuietManager supplies empty sending methods so that the interface can be
 * instantiated. The tests install maps with initAR, drop them with releaseAR and read the answers
 * with getAccessRights. A map that is not installed yields Editor, while an installed one yields
 * its stored value or, when the key is missing, None.
 */
#include "sync/session/INavoManager.h"
#include "sync/topics/MQTTManagerObject.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;
using Rights = Auth::AccessRights;

namespace {

// The smallest session manager: it sends nowhere.
class QuietManager : public QObject, public INavoManager
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Synchronizer::INavoManager)
public:
    void sendRozoduSynPacket(const QVector<Rozodu::SynItem*>&) override {}
    void sendRozoduAckPacket(const QVector<Rozodu::AckItem*>&) override {}
    void sendInitPacket(quint32) override {}
    void sendVariablesPacket(const QVector<Variable>&, bool, bool) override {}
    void sendFTransferPacket(const QByteArray&, const QString&) override {}
    QSharedPointer<MQTTManagerObject> getMQTTManagerPtr() override { return {}; }
};

using Steps = QStringList;

} // namespace

class TestNavoManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void interfaceCast()
    {
        QuietManager manager;
        QObject* object = &manager;
        INavoManager* navo = qobject_cast<INavoManager*>(object);
        // With two base classes the interface part need not share the address of the QObject part,
        // so the cast is compared with static_cast, which applies the right offset.
        QCOMPARE(navo, static_cast<INavoManager*>(&manager));
        QVERIFY(object->inherits(INavoManager_iid));
        // A plain QObject does not declare the interface and gives null. It is parented to the
        // manager, which deletes it.
        QCOMPARE(qobject_cast<INavoManager*>(new QObject(object)), nullptr);
        QVERIFY(navo->getMQTTManagerPtr().isNull());
    }

    // Each step: "abs" or "pair" installs the map given in the row, "release" drops both.
    void accessRights_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<INavoManager::AbsRights>("absMap");
        QTest::addColumn<INavoManager::PairRights>("pairMap");
        QTest::addColumn<Rights::Enum>("abs5");
        QTest::addColumn<Rights::Enum>("pair15");

        const INavoManager::AbsRights noAbs;
        const INavoManager::PairRights noPair;
        const INavoManager::AbsRights abs{{5, Rights::Reviewer}, {6, Rights::None}};
        const INavoManager::PairRights pair{{{1, 5}, Rights::LimitedDetails}, {{5, 1}, Rights::Editor}};
        const INavoManager::AbsRights absLacking5{{4, Rights::Editor}};
        // Neither key matches (1, 5): the first has the ids swapped and the second differs in its
        // first id, so the order and both parts count.
        const INavoManager::PairRights pairLacking15{{{5, 1}, Rights::Editor}, {{-1, 5}, Rights::Editor}};

        QTest::newRow("nothing installed") << Steps{} << noAbs << noPair << Rights::Editor << Rights::Editor;
        QTest::newRow("stored values") << Steps{"abs", "pair"} << abs << pair << Rights::Reviewer << Rights::LimitedDetails;
        QTest::newRow("maps lack the key") << Steps{"abs", "pair"} << absLacking5 << pairLacking15 << Rights::None << Rights::None;
        // An installed map without entries is not the same as no map: the first row expects
        // Editor, this one None.
        QTest::newRow("empty maps give nothing") << Steps{"abs", "pair"} << noAbs << noPair << Rights::None << Rights::None;
        // Each map is judged by itself: installing one leaves the lookup through the other at
        // Editor.
        QTest::newRow("only the id map") << Steps{"abs"} << abs << noPair << Rights::Reviewer << Rights::Editor;
        QTest::newRow("only the pair map") << Steps{"pair"} << noAbs << pair << Rights::Editor << Rights::LimitedDetails;
        QTest::newRow("released") << Steps{"abs", "pair", "release"} << abs << pair << Rights::Editor << Rights::Editor;
        QTest::newRow("installed again after release") << Steps{"abs", "release", "abs"} << absLacking5 << noPair
                                                        << Rights::None << Rights::Editor;
    }

    void accessRights()
    {
        QFETCH(Steps, steps);
        QFETCH(INavoManager::AbsRights, absMap);
        QFETCH(INavoManager::PairRights, pairMap);
        QFETCH(Rights::Enum, abs5);
        QFETCH(Rights::Enum, pair15);

        QuietManager manager;
        for (const QString& step : steps) {
            if (step == QLatin1String("abs")) {
                // initAR exchanges the contents of its argument, so it gets a copy and the row's
                // map stays as fetched for a later step.
                INavoManager::AbsRights map = absMap;
                manager.initAR(std::move(map));
            } else if (step == QLatin1String("pair")) {
                INavoManager::PairRights map = pairMap;
                manager.initAR(std::move(map));
            } else {
                manager.releaseAR();
            }
        }
        QCOMPARE(manager.getAccessRights(5), abs5);
        QCOMPARE(manager.getAccessRights(qMakePair(1, 5)), pair15);
    }

    void initHandsBackThePreviousMap()
    {
        QuietManager manager;
        INavoManager::AbsRights first{{5, Rights::Reviewer}};
        manager.initAR(std::move(first));
        QVERIFY(first.isEmpty());   // nothing was installed before

        INavoManager::AbsRights second{{7, Rights::Editor}};
        manager.initAR(std::move(second));
        // The argument now holds what was installed before: second went in with id 7 and came back
        // with id 5.
        QCOMPARE(second, (INavoManager::AbsRights{{5, Rights::Reviewer}}));
        QCOMPARE(manager.getAccessRights(7), Rights::Editor);
        QCOMPARE(manager.getAccessRights(5), Rights::None);

        INavoManager::PairRights pairs{{{2, 3}, Rights::Reviewer}};
        manager.initAR(std::move(pairs));
        INavoManager::PairRights again;
        manager.initAR(std::move(again));
        QCOMPARE(again, (INavoManager::PairRights{{{2, 3}, Rights::Reviewer}}));
        QCOMPARE(manager.getAccessRights(qMakePair(2, 3)), Rights::None);   // the empty map is installed now
    }
};

BELVO_TEST_MAIN(TestNavoManager)
#include "tst_navomanager.moc"
