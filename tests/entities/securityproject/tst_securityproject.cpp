// The security family through the program's composition point: the live registry builds the
// subsystem and its sensors and hands the sensors the events bar, where their events show as the
// sensors report (through the recording alert bars of the session tests).
#include "SecurityProject.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/RozoduAlert.h"
#include "entities/lighting/LightFixture.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/session/SessionDoubles.h"
#include "packets/holders/AtomData.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using LightTest::Mode;
using C = Rozodu::ClassId;
using SecurityTest::buildProject;
using SecurityTest::securityProject;

class TestSecurityProject : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        LightTest::useMode(*m_options, Mode::Server);
    }
    void cleanup() { LightTest::useMode(*m_options, Mode::Server); }

    // The registry builds the subsystem over its members and its intruder sensors, the sensors
    // with their events bar.
    void builtByTheRegistry()
    {
        UiSessionTest::TestAlerts events;
        BelvoTest::RecordingNavoManager manager;
        const auto project = buildProject(securityProject(), &manager, &events);
        auto* alarm = qobject_cast<E::AlarmObject*>(project->getDuvovodaz(107).data());
        QVERIFY(alarm);
        QCOMPARE(alarm->members().size(), 4);
        QVector<int> intruders;
        for (const auto& sensor : alarm->intruderSensors())
            intruders << sensor->devId();
        QCOMPARE(intruders, (QVector<int>{72, 73}));
        auto* fire = qobject_cast<E::FireSensorObject*>(project->getEnginery(71).data());
        auto* intruder = qobject_cast<E::IntruderSensorObject*>(project->getEnginery(73).data());
        QVERIFY(fire && intruder);
        QCOMPARE(fire->alert()->controller(), &events);
        QCOMPARE(intruder->alert()->controller(), &events);
    }

    // The events bar, each row reports in order on one sensor, legacy ("2 true": index 2, true)
    // or rights ("rights None"), with the messages it shows at the end and every key added and
    // deleted: a fire report true shows its message once with the report's time, false deletes
    // it; an invalid report changes nothing; an intruder's shows only while it is armed, with the
    // earlier trigger time; no right hides it until a right comes back.
    void alerts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("deleted");
        QTest::newRow("fire raised once") << "FireSensor" << QStringList{"0 true", "0 true"}
                                          << QStringList{"FireSensor_Triggered barEventsFireSensor"} << 1 << 0;
        QTest::newRow("fire cleared") << "FireSensor" << QStringList{"0 true", "0 false"} << QStringList{} << 1 << 1;
        QTest::newRow("fire invalid") << "FireSensor" << QStringList{"0 true", "0 invalid"}
                                      << QStringList{"FireSensor_Triggered barEventsFireSensor"} << 1 << 0;
        QTest::newRow("intruder disarmed") << "IntruderSensor" << QStringList{"3 true"} << QStringList{} << 0 << 0;
        QTest::newRow("intruder armed later")
            << "IntruderSensor" << QStringList{"3 true", "2 true"}
            << QStringList{"IntruderSensor_Triggered barEventsIntruderSensor"} << 1 << 0;
        QTest::newRow("intruder disarmed again") << "IntruderSensor" << QStringList{"3 true", "2 true", "2 false"}
                                                 << QStringList{} << 1 << 1;
        QTest::newRow("intruder armed first") << "IntruderSensor" << QStringList{"2 true", "3 true", "3 false"}
                                              << QStringList{} << 1 << 1;
        QTest::newRow("leakage without a right")
            << "LeakageSensor" << QStringList{"rights None", "0 true"} << QStringList{} << 0 << 0;
        QTest::newRow("leakage, a right comes")
            << "LeakageSensor" << QStringList{"rights None", "0 true", "rights Reviewer"}
            << QStringList{"LeakageSensor_Triggered barEventsLeakageSensor"} << 1 << 0;
        QTest::newRow("leakage, the right goes")
            << "LeakageSensor" << QStringList{"0 true", "rights None"} << QStringList{} << 1 << 1;
    }

    void alerts()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(int, added);
        QFETCH(int, deleted);
        const int id = type == QLatin1String("FireSensor") ? 71 : type == QLatin1String("IntruderSensor") ? 72 : 74;
        UiSessionTest::TestAlerts events;
        BelvoTest::RecordingNavoManager manager;
        const auto project = buildProject(securityProject(), &manager, &events);
        const QSharedPointer<E::EngineryObject> sensor = project->getEnginery(id);
        QVERIFY(sensor);
        sensor->invalidateAccessRights(true);
        QDateTime triggeredAt;
        for (const QString& step : steps) {
            const QStringList parts = step.split(QLatin1Char(' '));
            if (parts.first() == QLatin1String("rights")) {
                const auto rights = parts.last() == QLatin1String("None") ? Auth::AccessRights::None
                                                                          : Auth::AccessRights::Reviewer;
                manager.initAR(Synchronizer::INavoManager::AbsRights{{id, rights}});
                sensor->invalidateAccessRights(true);
                continue;
            }
            const int index = parts.first().toInt();
            const bool on = parts.last() == QLatin1String("true");
            LightTest::deliverVariable(manager, id, index, LightTest::boolValue(on), parts.last() != QLatin1String("invalid"));
            if (index != 2 && on && !triggeredAt.isValid())
                triggeredAt = QDateTime::currentDateTime();
            // Apart enough that an arming's time is not taken for the trigger's.
            QTest::qWait(50);
        }
        QStringList now;
        for (auto it = events.shown.cbegin(); it != events.shown.cend(); ++it)
            now << it.key() + QLatin1Char(' ') + it.value();
        QCOMPARE(now, shown);
        QCOMPARE(events.added.size(), added);
        QCOMPARE(events.deleted.size(), deleted);
        // Shown with the time the sensor was triggered, not the time it was armed.
        for (const QDateTime& since : events.since)
            QVERIFY2(qAbs(since.msecsTo(triggeredAt)) < 25, qPrintable(since.toString(Qt::ISODateWithMs)));
    }

    // Without a controller the event goes nowhere, the raised flag is kept, and the controller
    // given later hears of the next change.
    void alertBeforeController()
    {
        LightTest::useMode(*m_options, Mode::DemoItems);
        BelvoTest::RecordingNavoManager manager;
        auto rec = LightTest::record(QStringLiteral("FireSensor"), 71);
        E::FireSensorObject sensor(&rec->enginery, rec->providers, &manager);
        sensor.invalidateAccessRights(true);
        LightTest::deliverState(manager, 71, C::FireSensor_Triggered, Rozodu::createAtom(true));
        QVERIFY(sensor.alert()->raised());
        UiSessionTest::TestAlerts events;
        sensor.setController(&events);
        QVERIFY(events.added.isEmpty());
        LightTest::deliverState(manager, 71, C::FireSensor_Triggered, Rozodu::createAtom(false));
        QCOMPARE(events.deleted, QStringList{"FireSensor_Triggered"});
    }
};

BELVO_TEST_MAIN(TestSecurityProject)
#include "tst_securityproject.moc"
