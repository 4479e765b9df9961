// The alarms map over the real live registry: a small project with two indicators whose alarms
// channels are real group alert units, the recording session manager, and a bar that writes
// down every call it gets.
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

#include "entities/registry/RegistryProject.h"
#include "entities/registry/GenericEntities.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/alerts/IAlertController.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/generic/live/IndicatorObject.h"
#include "model/Linker.h"
#include "model/Sender.h"
#include "model/attributes/IndicatorAttributes.h"
#include "packets/alerts/Alarm.h"
#include "packets/alerts/AlertStateData.h"
#include "packets/alerts/AlertStateValue.h"
#include "packets/interfaces/live/generic/JIOVLGenericIndicator.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using Rights = Auth::AccessRights;
using RegistryTest::ProjectJson;

namespace {

// Every time in the tests is an offset from this fixed UTC moment, so expected texts can hold
// small numbers such as 5 instead of dates. Offsets must stay below 3600 seconds, because the bar
// recorder prints larger ones as "now".
const QDateTime kBase(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

QDateTime at(int secs)
{
    return kBase.addSecs(secs);
}

// Nothing here owns the returned sender. stateItem hands it to the set_sender of an alarm or of
// the item.
Auth::Sender* namedSender(const QString& name)
{
    auto* sender = new Auth::Sender;
    auto* data = new Auth::SenderUserData;
    data->setDisplayName(name);
    sender->set_data(data);
    return sender;
}

// One state item of an alarms channel, written "tag status @secs [alarm=secs/name/count] [by=name] [i]":
// tag "~" is the empty alarm name, status an alert status key or "none", name "-" no sender.
std::unique_ptr<Rozodu::SynItem> stateItem(int devId, const QString& step)
{
    // Parts are cut at single spaces, so neither tags nor names may contain one. The tag and the
    // status are read without a size check and must both be present: "Smoke Alarmed @5
    // alarm=4/Ann/3" gives tag "Smoke", status "Alarmed" and two optional tokens.
    const QStringList part = step.split(' ');
    const QString tag = part[0] == "~" ? QString("") : part[0];
    // An item without an "@" token is stamped with kBase itself.
    QDateTime time = kBase;
    Rozodu::SynItem::Flags flags;
    Auth::Sender* by = nullptr;
    auto* data = new Rozodu::AlertStateData;
    // Stays null for status "none", which produces state data that carries no value at all. An
    // "alarm=" token is then ignored, as there is nothing to attach the alarm to.
    Rozodu::AlertStateValue* value = nullptr;
    if (part[1] != "none") {
        // The status word must match an enumerator's name exactly, since keyToValue looks it up by
        // name and returns -1 for a word it does not find.
        value = new Rozodu::AlertStateValue;
        value->set_status(Rozodu::AlertStatus::Enum(
            QMetaEnum::fromType<Rozodu::AlertStatus::Enum>().keyToValue(qPrintable(part[1]))));
        data->set_value(value);
    }
    // The optional tokens may come in any order, because each is recognised by its prefix.
    for (const QString& token : part.mid(2)) {
        if (token.startsWith('@')) {
            time = at(token.mid(1).toInt());
        } else if (token.startsWith("alarm=") && value) {
            // All three fields are needed. "4/Ann/3" becomes an alarm at kBase + 4 s, sent by Ann,
            // with count 3; a "-" as name leaves the alarm without a sender, which is not the same
            // as a sender with an empty name.
            const QStringList fields = token.mid(6).split('/');
            auto* alarm = new Rozodu::Alarm;
            alarm->set_timestamp(at(fields[0].toInt()));
            if (fields[1] != "-")
                alarm->set_sender(namedSender(fields[1]));
            alarm->set_count(fields[2].toUInt());
            value->set_alarm(alarm);
        } else if (token.startsWith("by=")) {
            by = namedSender(token.mid(3));
        } else if (token == "i") {
            // Marks the whole item invalid, not its alarm. The status word is still sent with it,
            // which lets the tests show that invalidity wins over the status.
            flags |= Rozodu::ActionMode::invalid;
        }
    }
    // A fresh key for each item, so two items built from the same step text still differ in their
    // key.
    const QUuid key = QUuid::createUuid();
    auto item = std::make_unique<Rozodu::SynItem>(&key, time);
    item->setAction(Rozodu::Action::state);
    item->setFlags(flags);
    auto* address = new Rozodu::Address;
    address->setId(devId);
    // The class selects the alarms channel of the indicator and the tag selects one alarm inside
    // it. An empty tag addresses the alarm that has no name, as indicator 11 has.
    address->setCls(Rozodu::ClassId::Indicator_Alarms);
    address->setTag(tag);
    item->set_address(address);
    item->set_data(data);
    // Null unless a "by=" token was given. This is the sender of the report, from which the accept
    // name comes; the alarm's own sender gives the alarm name.
    item->set_sender(by);
    return item;
}

// The generic family's indicator, fed its alarms by the test: what the device reported before
// the map took it in is handed to it as it is built. It reads its rights when it is built, as a
// device built after the rights were installed would, and hangs under its first provider.
class TestIndicator : public IndicatorObject
{
    Q_OBJECT
public:
    explicit TestIndicator(const DeviceArgs& a) : IndicatorObject(a.record, a.providers, a.manager)
    {
        // The check is needed because indicator 11 and the devices the tests build by hand have no
        // providers, and first() must not be called on an empty list.
        if (!a.providers.isEmpty())
            setZirParent(a.providers.first());
        invalidateAccessRights(true);
        // Steps run in list order, so the last one for an alarm decides the state the map finds. A
        // device id without seeds yields an empty list and takes nothing.
        for (const QString& step : seeds().value(devId()))
            take(step);
    }

    // The item is a temporary that is destroyed as soon as ProcessSynItem returns. The call runs
    // synchronously, so a test can check direct effects on the next line.
    void take(const QString& step) { alarms()->ProcessSynItem(stateItem(devId(), step).get()); }

    // Static because the factory creates the devices, and a test has no other way to reach them
    // before the map does. Entries are keyed by device id and must be inserted before build();
    // init() empties the map, as it would otherwise carry over into the next test.
    static QMap<int, QStringList>& seeds()
    {
        static QMap<int, QStringList> map;
        return map;
    }
};

// The alarms bar: every call as one line, with the thread it came on. Event dates are seconds
// after kBase, or "now" when the date lies within the test's run.
class RecordingController : public Logic::IAlertController
{
public:
    QStringList calls;
    // Gets one entry per recorded call. Unlike calls, it is not emptied by take(), so it covers
    // the whole test until init() replaces the recorder.
    QVector<QThread*> threads;

    // The date is only noted as " dated" when it is set, while the event date is written out. An
    // alarm of Smoke reported at 5 s reads "raw Indicator_Alarms/Smoke alarmed Smoke detector 5".
    void addRawMessage(IAlertNode* node, const QString& key, bool alarmed, const QString& text, const QDateTime& date,
                       const QDateTime& eventDate) override
    {
        record(node, QStringLiteral("raw %1 %2 %3 %4%5")
                         .arg(key, alarmed ? "alarmed" : "plain", text, event(eventDate),
                              date.isNull() ? QString() : QStringLiteral(" dated")));
    }
    // The date parameter is left unnamed and out of the line, so a test cannot tell from the
    // record whether a key message had one.
    void addKeyMessage(IAlertNode* node, const QString& key, bool alarmed, const QString& text, const QDateTime&,
                       const QDateTime& eventDate) override
    {
        record(node, QStringLiteral("key %1 %2 %3 %4").arg(key, alarmed ? "alarmed" : "plain", text, event(eventDate)));
    }
    void acceptMessage(IAlertNode* node, const QString& key) override { record(node, "accept " + key); }
    void deleteMessage(IAlertNode* node, const QString& key) override { record(node, "delete " + key); }
    void clearMessages() override { record(nullptr, "clear"); }

    // Hands over the calls so far and leaves the list empty, so that successive checks each see
    // just what their own step caused.
    QStringList take()
    {
        QStringList out;
        out.swap(calls);
        return out;
    }

private:
    // Null is accepted because clearMessages has no node; any other node has to be a row of the
    // map. When the check fails, QVERIFY marks the test failed and returns from this helper alone,
    // so the line is not recorded.
    void record(IAlertNode* node, const QString& line)
    {
        QVERIFY(!node || qobject_cast<AlarmsMapRow*>(node));
        calls.append(line);
        threads.append(QThread::currentThread());
    }
    static QString event(const QDateTime& eventDate)
    {
        // at(5) prints "5". An offset of 3600 or more, or a date before kBase, prints "now", so
        // tests need not know the current time.
        const qint64 offset = kBase.secsTo(eventDate);
        return offset >= 0 && offset < 3600 ? QString::number(offset) : QStringLiteral("now");
    }
};

QString cellsText(const QList<QVariant>& signal)
{
    // The signal's arguments are the row index and a set of cell numbers. A QSet has no defined
    // order, hence the sorting: row 0 with cells 11, 5 and 8 always reads "0: 5 8 11".
    const auto cells = signal.at(1).value<QSet<int>>();
    QList<int> sorted(cells.begin(), cells.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList out;
    for (int cell : sorted)
        out << QString::number(cell);
    return QStringLiteral("%1: %2").arg(signal.at(0).toInt()).arg(out.join(' '));
}

// What the table shows of a row's alarm: status, count, alarm time and name, accept time and name.
QString rowText(const AlarmsMapRow* row)
{
    // A null time or an empty name prints as "-", which keeps six fields in every line. "0 3 4 Ann
    // - -" is an alarmed row with count 3, raised at 4 s by Ann and not accepted; "2 -1 - - - -"
    // is a row for which nothing was reported.
    const auto secs = [](const QDateTime& t) {
        return t.isNull() ? QStringLiteral("-") : QString::number(kBase.secsTo(t));
    };
    const auto name = [](const QString& s) { return s.isEmpty() ? QStringLiteral("-") : s; };
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(row->status())
        .arg(row->alarmCount())
        .arg(secs(row->alarmTimestamp()), name(row->alarmDisplayName()), secs(row->acceptTimestamp()),
             name(row->acceptDisplayName()));
}

QJsonObject placed(int locationId, const char* name, const QVector<int>& devices)
{
    // Places the devices through one model of the location, whose id is derived from the
    // location's: location 3 gets model 30, location 4 gets model 40.
    QJsonArray controls;
    for (int id : devices)
        controls.append(QJsonObject{{"engineryID", id}});
    return QJsonObject{{"id", locationId},
                       {"name", name},
                       {"models", QJsonArray{QJsonObject{{"id", locationId * 10}, {"controls", controls}}}}};
}

QJsonObject alarms(const QJsonArray& list)
{
    return QJsonObject{{"alarms", list}};
}

// Indicator 10 (under provider 2 of manager 1) with "Smoke" and "Gas" (and a JSON null between
// them, which describes nothing), indicator 11 with one alarm without name or title, a light that
// is no indicator; 11 is of custom type 77.
QSharedDataPointer<Zir::Root> fixtureProject()
{
    // The order matters to the tests, which address rows by index: 0 is Smoke, 1 is Gas and 2 is
    // the nameless alarm of indicator 11. The JSON null must not produce a row. Indicator 10
    // stands in both locations, which is why its rows show "Lobby" with ids 3,4.
    auto root =
        ProjectJson()
            .manager(1, "Ubro", 0)
            .provider(2, "UbroDimmer", 1)
            .enginery(10, "Indicator", {2},
                      alarms({QJsonObject{{"name", "Smoke"}, {"title", "Smoke detector"}}, QJsonValue(),
                              QJsonObject{{"name", "Gas"}, {"title", "Gas <b>leak</b>"}}}))
            .enginery(11, "Indicator", {}, alarms({QJsonObject{{"name", ""}}}))
            .enginery(12, "DimmingLight")
            .named(10, "Boiler <i>room</i>")
            .location(placed(3, "Lobby", {10}))
            .location(placed(4, "Hall", {10, 11}))
            .root();
    // Gives device 11 a custom type, so its row reports type 77 while the rows of device 10 fall
    // back to 68.
    root->loadEntity(R"({"customTypes":[{"id":77,"name":"Sensors","engineries":[11]}]})", Zir::EntityType::CustomType);
    return root;
}

} // namespace

// Each test gets a new manager, factory, project and recorder from init(), but the registry comes
// later, from build(). The gap between the two is where a test sets seeds and rights that the
// devices read while they are constructed.
class TestAlarmsMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void creationMessages_data();
    void creationMessages();
    void buildStatus_data();
    void buildStatus();
    void changes_data();
    void changes();
    void rightsMoveOnlyTheBar();
    void accept_data();
    void accept();
    void devicesThatAddNoRows();
    void rowMessages();
    void goneDevice();
    void goneMapEndsItsHandlers();
    void builtOnLoaderThread();
    void qmlReadsTheMap();

private:
    void build(bool defaultType = false);
    // Usable only after build(), and the index must be in range, since at() does not tolerate one
    // beyond the list.
    AlarmsMapRow* row(int index) const { return m_registry->alarmsMap()->rows().at(index); }
    // Returns null for a device that is not a TestIndicator, such as the light 12.
    TestIndicator* indicator(int id) const { return qobject_cast<TestIndicator*>(m_registry->getEnginery(id).data()); }
    void setRights(Rights::Enum rights);

    // Created by the first init() and kept for all later tests, so a test that depends on an
    // option must set it rather than expect a default.
    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<EntityFactory> m_factory;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    QSharedDataPointer<Zir::Root> m_root;
    QSharedPointer<Zir::Linker> m_linker;
    RecordingController m_bar;
    QSharedPointer<OVLEntities> m_registry;
    // Counts rowsChanged of the registry's own map since the last build().
    int m_rowsAnnounced = 0;
};

void TestAlarmsMap::initTestCase()
{
    // Done once, ahead of all tests. The QML test imports Orvel 1.0 and makes no registration of
    // its own.
    registerEntityCoreQmlTypes();
}

void TestAlarmsMap::init()
{
    if (!m_options)
        m_options = std::make_unique<System::CoreOptions>();
    m_options->setProjectSrc(ProjectSrc::Demo);
    m_manager = std::make_unique<BelvoTest::RecordingNavoManager>();
    // Both indicators start with editor rights, so a test that says nothing about rights sees
    // messages reach the bar.
    m_manager->initAR(Synchronizer::INavoManager::AbsRights{{10, Rights::Editor}, {11, Rights::Editor}});
    m_factory = std::make_unique<EntityFactory>(FactorySide::Live);
    // The registry obtains its objects by class name from this factory. Giving "IndicatorObject" a
    // creator that returns TestIndicator is what makes the project's indicators accept steps
    // through take() and lets indicator() cast to that type.
    QVERIFY(m_factory->add<AlarmsMapObject>("AlarmsMapObject"));
    QVERIFY(m_factory->add<DeviceArgs>(
        "IndicatorObject", [](const DeviceArgs& args) { return QSharedPointer<TestIndicator>::create(args); }));
    RegistryTest::addGenericClasses(*m_factory);
    m_root = fixtureProject();
    m_linker = QSharedPointer<Zir::Linker>::create(m_root);
    // Assigning a new value clears the calls and threads of the previous test while the address
    // stays the same; that address is what registries and rows are given.
    m_bar = RecordingController();
    TestIndicator::seeds().clear();
}

void TestAlarmsMap::cleanup()
{
    // The registry goes first because it was created with a raw pointer to the manager and a
    // reference to the factory.
    m_registry.reset();
    m_factory.reset();
    m_manager.reset();
}

void TestAlarmsMap::build(bool defaultType)
{
    // Written on every build, since the options outlive a test and a true from an earlier data row
    // would otherwise remain.
    m_options->setEnableEngineryDefaultType(defaultType);
    m_registry = QSharedPointer<OVLEntities>::create(m_manager.get(), nullptr, &m_bar, 17, *m_factory);
    QVERIFY(m_registry->alarmsMap());
    m_rowsAnnounced = 0;
    // Connected after the registry has created its map but before the project is appended. Rows
    // are added during appendProject, so a later connection would miss their announcements.
    connect(m_registry->alarmsMap().data(), &AlarmsMapObject::rowsChanged, this, [this] { ++m_rowsAnnounced; });
    m_registry->appendProject(m_root, m_linker);
    // Two rows for indicator 10 and one for 11. A failed check ends build() only; the calling test
    // runs on, already marked as failed.
    QCOMPARE(m_registry->alarmsMap()->rows().size(), 3);
}

void TestAlarmsMap::setRights(Rights::Enum rights)
{
    // The manager must hold the new rights before the devices are told to read them again. Device
    // 10 goes before 11, and the order of the bar calls in the rights test follows from that.
    m_manager->initAR(Synchronizer::INavoManager::AbsRights{{10, rights}, {11, rights}});
    indicator(10)->invalidateAccessRights(true);
    indicator(11)->invalidateAccessRights(true);
}

void TestAlarmsMap::rows_data()
{
    QTest::addColumn<bool>("defaultType");
    QTest::addColumn<QStringList>("table"); // one line per row

    // key | unit | status count | device id, name | location, locations | type
    // The event log's default-type option leaves the map alone: a row without a custom type is an
    // indicator's, and says so (68), with the option off as by default or on.
    const QStringList rows{"Indicator_Alarms/Smoke|Smoke detector|2 -1|10 Boiler <i>room</i>|Lobby 3,4|68",
                           "Indicator_Alarms/Gas|Gas <b>leak</b>|2 -1|10 Boiler <i>room</i>|Lobby 3,4|68",
                           "Indicator_Alarms|Indicator_Alarms|2 -1|11 record 11|Hall 4|77"};
    QTest::newRow("default type option off") << false << rows;
    QTest::newRow("default type option on") << true << rows;
}

void TestAlarmsMap::rows()
{
    QFETCH(bool, defaultType);
    QFETCH(QStringList, table);

    build(defaultType);
    // Announced once per row.
    QCOMPARE(m_rowsAnnounced, 3);
    const AlarmsMapObject* map = m_registry->alarmsMap().data();
    QStringList shown;
    for (int i = 0; i < map->rows().size(); ++i) {
        const AlarmsMapRow* r = map->rows().at(i);
        // Looking a row up must give back its position in the list, the same number that
        // cellsChanged uses to name a row.
        QCOMPARE(map->rowIndex(const_cast<AlarmsMapRow*>(r)), i);
        // The map is the QObject parent, so rows are deleted along with it.
        QCOMPARE(r->parent(), map);
        QCOMPARE(r->text(), r->unit());
        QCOMPARE(r->controller(), &m_bar);
        QCOMPARE(r->entity(), m_registry->getEnginery(r->engineryId()).data());
        QVERIFY(r->alarmTimestamp().isNull() && r->acceptTimestamp().isNull());
        QStringList locations;
        for (int id : r->locations())
            locations << QString::number(id);
        // Titles and names stay the plain text the project gives.
        shown << QStringLiteral("%1|%2|%3 %4|%5 %6|%7 %8|%9")
                     .arg(r->key(), r->unit())
                     .arg(r->status())
                     .arg(r->alarmCount())
                     .arg(r->engineryId())
                     .arg(r->entityName(), r->location(), locations.join(','))
                     .arg(r->engineryType());
    }
    QCOMPARE(shown, table);
    // Nothing was reported, so nothing reaches the bar.
    QCOMPARE(m_bar.calls, QStringList());
    QCOMPARE(map->entityType(), int(Zir::EntityType::AlarmsMap));
    // An unknown row, here null, gives -1 and not a valid index.
    QCOMPARE(map->rowIndex(nullptr), -1);
}

void TestAlarmsMap::creationMessages_data()
{
    QTest::addColumn<QStringList>("seeds");   // items indicator 10 took before the map saw it
    QTest::addColumn<int>("rights");
    QTest::addColumn<QStringList>("smokeGas"); // rowText of both rows
    QTest::addColumn<QStringList>("bar");

    // The three levels separate seeing from editing: the bar gets messages with LimitedDetails as
    // well, and none with None.
    const int editor = Rights::Editor, viewer = Rights::LimitedDetails, none = Rights::None;
    // The row shows the alarm's own time, 4, whereas the bar gets the time of the report, 5.
    QTest::newRow("alarmed")
        << QStringList{"Smoke Alarmed @5 alarm=4/Ann/3"} << editor << QStringList{"0 3 4 Ann - -", "2 -1 - - - -"}
        << QStringList{"raw Indicator_Alarms/Smoke alarmed Smoke detector 5"};
    // Unaccepted also raises a raw message at build time, but a plain one. The alarm has no
    // sender, so its name stays "-".
    QTest::newRow("unaccepted, rights above none")
        << QStringList{"Gas Unaccepted @6 alarm=2/-/1"} << viewer << QStringList{"2 -1 - - - -", "4 1 2 - - -"}
        << QStringList{"raw Indicator_Alarms/Gas plain Gas <b>leak</b> 6"};
    // Missing rights hold back just the message; the row is filled exactly as it is with rights.
    QTest::newRow("alarmed without rights")
        << QStringList{"Smoke Alarmed @5 alarm=4/Ann/3"} << none << QStringList{"0 3 4 Ann - -", "2 -1 - - - -"}
        << QStringList{};
    // Status 1 replaces Alarmed because of the invalid flag, and an invalid alarm raises nothing.
    QTest::newRow("invalid alarm")
        << QStringList{"Smoke Alarmed @5 i"} << editor << QStringList{"1 -1 - - - -", "2 -1 - - - -"}
        << QStringList{};
    // The accept time and name come from the report, 8 s and Carl, while the alarm time and name
    // still come from the alarm record, 4 s and Ann. Neither Accepted nor Normal makes a bar call
    // here, not even a delete as a later change would.
    QTest::newRow("accepted, with who")
        << QStringList{"Smoke Accepted @8 alarm=4/Ann/3 by=Carl", "Gas Normal @9"} << editor
        << QStringList{"3 3 4 Ann 8 Carl", "5 -1 - - - -"} << QStringList{};
    QTest::newRow("accepted, nobody named")
        << QStringList{"Smoke Accepted @8 alarm=4/Ann/3"} << editor << QStringList{"3 3 4 Ann 8 -", "2 -1 - - - -"}
        << QStringList{};
}

void TestAlarmsMap::creationMessages()
{
    QFETCH(QStringList, seeds);
    QFETCH(int, rights);
    QFETCH(QStringList, smokeGas);
    QFETCH(QStringList, bar);

    // Has to precede build(), because a device takes its seeds in its constructor.
    TestIndicator::seeds().insert(10, seeds);
    // Replaces the rights set by init() before the devices exist, so they read the right under
    // test from the start and no change of rights is involved.
    m_manager->initAR(Synchronizer::INavoManager::AbsRights{{10, Rights::Enum(rights)}, {11, Rights::Editor}});
    build();
    QCOMPARE((QStringList{rowText(row(0)), rowText(row(1))}), smokeGas);
    QCOMPARE(m_bar.calls, bar);
}

void TestAlarmsMap::buildStatus_data()
{
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("expected");

    using A = Rozodu::AlertStatus;
    using M = AlarmsMapStatus;
    QTest::newRow("invalid alarmed") << true << int(A::Alarmed) << int(M::Invalid);
    QTest::newRow("invalid normal") << true << int(A::Normal) << int(M::Invalid);
    // The invalid flag decides before the status is looked at, so even a status without an
    // enumerator gives Invalid.
    QTest::newRow("invalid unknown") << true << 9 << int(M::Invalid);
    QTest::newRow("alarmed") << false << int(A::Alarmed) << int(M::Alarmed);
    QTest::newRow("normal") << false << int(A::Normal) << int(M::Normal);
    QTest::newRow("accepted") << false << int(A::Accepted) << int(M::Accepted);
    QTest::newRow("unaccepted") << false << int(A::Unaccepted) << int(M::Unaccepted);
    // The two enums are numbered differently: 4 is Unaccepted in AlarmsMapStatus but is not a
    // known AlertStatus, so a plain cast between them would be wrong. Unknown values on either
    // side of the range end as Empty.
    QTest::newRow("unknown") << false << 4 << int(M::Empty);
    QTest::newRow("negative") << false << -1 << int(M::Empty);
}

void TestAlarmsMap::buildStatus()
{
    QFETCH(bool, invalid);
    QFETCH(int, status);
    QFETCH(int, expected);
    QCOMPARE(int(AlarmsMapObject::buildStatus(invalid, Rozodu::AlertStatus::Enum(status))), expected);
}

void TestAlarmsMap::changes_data()
{
    // Each step is an item to indicator 10 (see stateItem), then the cells it reported
    // ("row: cells" or "-") and the bar calls it made ("|" between them, "-" for none).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("bar");
    QTest::addColumn<QString>("smoke"); // rowText at the end

    const QString smoke = "Indicator_Alarms/Smoke", gas = "Indicator_Alarms/Gas";
    const QString raised = "raw " + smoke + " alarmed Smoke detector ";
    // Any change of status reports cells 5, 8 and 11 together, the count cell 8 included although
    // the count remains -1. Normal also sends a delete when no message was ever raised.
    QTest::newRow("a status alone")
        << QStringList{"Smoke Normal @1"} << QStringList{"0: 5 8 11"} << QStringList{"delete " + smoke}
        << "5 -1 - - - -";
    // Each step alters one thing, which ties the cells to their data: 6 is the alarm time, 7 its
    // name, 8 its count. The last step repeats the same alarm and changes no cell, yet the bar
    // still gets a message with the new event time 5.
    QTest::newRow("time, sender, count, then nothing new")
        << QStringList{"Smoke Alarmed @1 alarm=1/Ann/1", "Smoke Alarmed @2 alarm=2/Ann/1",
                       "Smoke Alarmed @3 alarm=2/Bob/1", "Smoke Alarmed @4 alarm=2/Bob/2",
                       "Smoke Alarmed @5 alarm=2/Bob/2"}
        << QStringList{"0: 5 6 7 8 11", "0: 6", "0: 7", "0: 8", "-"}
        << QStringList{raised + "1", raised + "2", raised + "3", raised + "4", raised + "5"} << "0 2 2 Bob - -";
    // A report without an alarm record clears time, name and count, so cells 6, 7 and 8 are
    // reported once more. The third step finds them already empty and reports only the cells tied
    // to the status.
    QTest::newRow("the alarm record goes")
        << QStringList{"Smoke Alarmed @1 alarm=1/Ann/1", "Smoke Unaccepted @2", "Smoke Normal @3"}
        << QStringList{"0: 5 6 7 8 11", "0: 5 6 7 8 11", "0: 5 8 11"}
        << QStringList{raised + "1", "raw " + smoke + " plain Smoke detector 2", "delete " + smoke} << "5 -1 - - - -";
    // Cell 7 is never reported, since the name is empty before and after. In the second step the
    // status stays the same, the time is cleared and the count goes from 0 to -1, which leaves
    // cells 6 and 8.
    QTest::newRow("a record without sender or count clears only what it held")
        << QStringList{"Smoke Alarmed @1 alarm=1/-/0", "Smoke Alarmed @2"}
        << QStringList{"0: 5 6 8 11", "0: 6 8"} << QStringList{raised + "1", raised + "2"} << "0 -1 - - - -";
    // Accepting adds cells 9 and 10, the accept time and name. Repeating it changes no cell but
    // sends the delete again. The return to Alarmed clears 9 and 10 and moves time and count; Ann
    // stays, so 7 is absent.
    QTest::newRow("accepted with who, then left")
        << QStringList{"Smoke Alarmed @1 alarm=1/Ann/1", "Smoke Accepted @4 alarm=1/Ann/1 by=Carl",
                       "Smoke Accepted @4 alarm=1/Ann/1 by=Carl", "Smoke Alarmed @6 alarm=6/Ann/2"}
        << QStringList{"0: 5 6 7 8 11", "0: 5 8 9 10 11", "-", "0: 5 6 8 9 10 11"}
        << QStringList{raised + "1", "delete " + smoke, "delete " + smoke, raised + "6"} << "0 2 6 Ann - -";
    // Cell 10 is absent because the report has no sender, while the accept time is still taken
    // from it.
    QTest::newRow("accepted, nobody named")
        << QStringList{"Smoke Accepted @4 alarm=1/Ann/1"} << QStringList{"0: 5 6 7 8 9 11"}
        << QStringList{"delete " + smoke} << "3 1 1 Ann 4 -";
    // The alarm record is identical in both steps, so only the status cells change. The row keeps
    // the record, but the message is removed from the bar.
    QTest::newRow("invalid whatever its status")
        << QStringList{"Smoke Alarmed @1 alarm=1/Ann/1", "Smoke Alarmed @2 alarm=1/Ann/1 i"}
        << QStringList{"0: 5 6 7 8 11", "0: 5 8 11"} << QStringList{raised + "1", "delete " + smoke}
        << "1 1 1 Ann - -";
    // Checks that rows do not mix: the cells name row 1 and the Smoke row still reads as
    // untouched.
    QTest::newRow("another alarm is another row")
        << QStringList{"Gas Unaccepted @7"} << QStringList{"1: 5 8 11"}
        << QStringList{"raw " + gas + " plain Gas <b>leak</b> 7"} << "2 -1 - - - -";
    QTest::newRow("a state without value is no change")
        << QStringList{"Smoke none @1"} << QStringList{"-"} << QStringList{"-"} << "2 -1 - - - -";
}

void TestAlarmsMap::changes()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, bar);
    QFETCH(QString, smoke);

    build();
    // Both spies start after build(), so the announcements made while rows were created are not
    // counted.
    QSignalSpy changed(m_registry->alarmsMap().data(), &AlarmsMapObject::cellsChanged);
    QSignalSpy rowsChanged(m_registry->alarmsMap().data(), &AlarmsMapObject::rowsChanged);
    for (int i = 0; i < steps.size(); ++i) {
        indicator(10)->take(steps[i]);
        // One item leads to at most one cellsChanged, however many cells it touches. Taking the
        // signal out afterwards leaves the spy empty for the next step.
        QCOMPARE(changed.size(), cells[i] == "-" ? 0 : 1);
        QCOMPARE(changed.isEmpty() ? QStringLiteral("-") : cellsText(changed.takeFirst()), cells[i]);
        const QStringList calls = m_bar.take();
        QCOMPARE(calls.isEmpty() ? QStringLiteral("-") : calls.join('|'), bar[i]);
    }
    QCOMPARE(rowText(row(0)), smoke);
    QCOMPARE(rowsChanged.size(), 0);
}

void TestAlarmsMap::rightsMoveOnlyTheBar()
{
    TestIndicator::seeds().insert(10, {"Smoke Alarmed @1 alarm=1/Ann/1", "Gas Unaccepted @2"});
    // A Normal alarm raises no message at build time. It is here to show that withdrawing the
    // rights deletes its key all the same.
    TestIndicator::seeds().insert(11, {"~ Normal @3"});
    build();
    QCOMPARE(m_bar.take(), (QStringList{"raw Indicator_Alarms/Smoke alarmed Smoke detector 1",
                                        "raw Indicator_Alarms/Gas plain Gas <b>leak</b> 2"}));
    QSignalSpy changed(m_registry->alarmsMap().data(), &AlarmsMapObject::cellsChanged);

    setRights(Rights::None);
    // Every message of each device goes, in the channel's (name) order.
    QCOMPARE(m_bar.take(), (QStringList{"delete Indicator_Alarms/Gas", "delete Indicator_Alarms/Smoke",
                                        "delete Indicator_Alarms"}));
    // The messages come back from the state the devices kept, with their original event times 2
    // and 1. No new report is needed; the Normal alarm gets a delete instead of a raw message.
    setRights(Rights::Reviewer);
    QCOMPARE(m_bar.take(), (QStringList{"raw Indicator_Alarms/Gas plain Gas <b>leak</b> 2",
                                        "raw Indicator_Alarms/Smoke alarmed Smoke detector 1",
                                        "delete Indicator_Alarms"}));
    // A change of rights that is no change sends nothing.
    setRights(Rights::Reviewer);
    QCOMPARE(m_bar.take(), QStringList());
    // Rights touch no cell of the table, and the row's data outlasts the time without rights.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(rowText(row(0)), QStringLiteral("0 1 1 Ann - -"));
}

void TestAlarmsMap::accept_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("sent");

    // A key is the channel name, a slash and the alarm name; the part after the slash becomes the
    // tag of the command. The other cases keep back one requirement each: no alarm name, an empty
    // one, or no editor right.
    QTest::newRow("the alarm's key") << 0 << "Indicator_Alarms/Smoke" << int(Rights::Editor) << true;
    QTest::newRow("the bare key") << 2 << "Indicator_Alarms" << int(Rights::Editor) << false;
    QTest::newRow("an empty alarm name") << 0 << "Indicator_Alarms/" << int(Rights::Editor) << false;
    QTest::newRow("a reviewer") << 0 << "Indicator_Alarms/Smoke" << int(Rights::Reviewer) << false;
}

void TestAlarmsMap::accept()
{
    // This local hides the method row(), which is why the call further down is written with
    // this->row.
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(int, rights);
    QFETCH(bool, sent);

    build();
    setRights(Rights::Enum(rights));
    // Drops whatever the change of rights sent, so the later check sees only what the acceptance
    // causes.
    m_bar.take();
    BelvoTest::MessageCapture cap(false);
    // As the alarms bar does it.
    QVERIFY(QMetaObject::invokeMethod(this->row(row), "acceptMessage", Q_ARG(QString, key)));

    // The row leaves the bar alone: the message goes when the device reports the acceptance.
    QCOMPARE(m_bar.calls, QStringList());
    // A missing right is logged with key and device id, whereas a key without an alarm name is
    // dropped without a warning.
    QCOMPARE(cap.texts(QtWarningMsg),
             rights == Rights::Reviewer
                 ? QStringList{"acceptance of " + key + " not sent to device 10: no editor right"}
                 : QStringList());
    const QVector<Rozodu::SynItem*> items = m_manager->synItems();
    QCOMPARE(items.size(), sent ? 1 : 0);
    if (!sent)
        return;
    // The command goes out with action set, unlike the device's own reports, which are of action
    // state. Its path lists the direct provider 2 first and then manager 1.
    QCOMPARE(items.first()->action(), Rozodu::Action::set);
    // To that function of the indicator, with the path of its hardware parents.
    QCOMPARE(BelvoTest::compact(items.first()->get_address()->save()),
             QByteArray(R"({"class":1120504,"id":10,"path":[2,1],"tag":"Smoke"})"));
    QCOMPARE(BelvoTest::compact(items.first()->get_data()->save()), QByteArray(R"({"value":"Accept"})"));
}

void TestAlarmsMap::devicesThatAddNoRows()
{
    build();
    // A second map outside the registry, so that it contains nothing but what this test hands to
    // it.
    AlarmsMapObject map(17, "AlarmsMap", m_manager.get());
    QSignalSpy rowsChanged(&map, &AlarmsMapObject::rowsChanged);
    // A device outside the project, and one that is no indicator.
    Zir::Enginery record;
    record.fill(QJsonObject{{"id", 99}, {"name", "Stray"}, {"type", "Indicator"}});
    QVector<QSharedPointer<ProviderShell>> none;
    const auto stray = QSharedPointer<TestIndicator>::create(DeviceArgs{&record, none, m_manager.get()});
    map.initHandling(stray, m_root, m_linker, &m_bar);
    map.initHandling(m_registry->getEnginery(12), m_root, m_linker, &m_bar);
    QCOMPARE(map.rows().size(), 0);
    QCOMPARE(rowsChanged.size(), 0);
    // The device was refused, so the map must not have started to listen to it: its report may
    // neither add a row nor reach the bar.
    stray->take("Smoke Alarmed @1");
    QCOMPARE(m_bar.calls, QStringList());
}

void TestAlarmsMap::rowMessages()
{
    build();
    AlarmsMapRow* smoke = row(0);
    // The unset event date is replaced by the current time, hence "now", and the set date appears
    // as "dated". The key message has a real event date and prints it as 3.
    smoke->addRawMessage(true, at(1), QDateTime());
    smoke->addKeyMessage(false, QDateTime(), at(3));
    smoke->deleteMessage();
    QCOMPARE(m_bar.take(), (QStringList{"raw Indicator_Alarms/Smoke alarmed Smoke detector now dated",
                                        "key Indicator_Alarms/Smoke plain Smoke detector 3",
                                        "delete Indicator_Alarms/Smoke"}));
    // Without a bar the row keeps its data and sends nothing.
    AlarmsMapRow quiet(smoke->data(), smoke->key(), smoke->text(), nullptr, nullptr);
    quiet.addRawMessage(true, QDateTime(), QDateTime());
    quiet.deleteMessage();
    QCOMPARE(m_bar.calls, QStringList());
    // The data passed to the constructor already names the device, so the row finds it without a
    // map or a parent.
    QCOMPARE(quiet.entity(), smoke->entity());

    // While the user may not see the device, a change takes the message away.
    setRights(Rights::None);
    // The device reports an alarm, yet the bar gets a delete and not a raw message. The row still
    // takes the new status, so it is correct when the rights return.
    indicator(10)->take("Smoke Alarmed @4");
    QCOMPARE(m_bar.take(), QStringList{"delete Indicator_Alarms/Smoke"});
    QCOMPARE(row(0)->status(), int(AlarmsMapStatus::Alarmed));
}

void TestAlarmsMap::goneDevice()
{
    TestIndicator::seeds().insert(10, {"Smoke Alarmed @1"});
    build();
    Zir::Enginery record;
    record.fill(QJsonObject{{"id", 10}, {"name", "Spare"}, {"type", "Indicator"}});
    QVector<QSharedPointer<ProviderShell>> none;
    // Held by the test instead of the registry, so it can be destroyed while a row still refers to
    // it.
    auto device = std::make_unique<TestIndicator>(DeviceArgs{&record, none, m_manager.get()});
    AlarmsMapRowPrivate data;
    data.entity = device.get();
    auto* spare = new AlarmsMapRow(data, "Indicator_Alarms/Smoke", "Smoke", &m_bar, m_registry->alarmsMap().data());
    // Appended after the three project rows, it gets index 3. Appending the same row again returns
    // its existing index and adds no duplicate, so the size stays at four.
    QCOMPARE(m_registry->alarmsMap()->appendRow(spare), 3);
    QCOMPARE(m_registry->alarmsMap()->appendRow(spare), 3);
    QCOMPARE(m_registry->alarmsMap()->rows().size(), 4);

    device.reset();
    // The row reads null after the device is destroyed and not the old pointer. Accepting with a
    // complete key must then send nothing.
    QCOMPARE(spare->entity(), nullptr);
    spare->accept(spare->key());
    QCOMPARE(m_manager->synItems().size(), 0);
}

void TestAlarmsMap::goneMapEndsItsHandlers()
{
    build();
    // Allocated separately so it can be deleted while indicator 10 lives on. It shares the device
    // and the bar with the registry's map, and would add a second line per report if its handlers
    // survived.
    auto* extra = new AlarmsMapObject(17, "AlarmsMap", m_manager.get());
    extra->initHandling(m_registry->getEnginery(10), m_root, m_linker, &m_bar);
    QCOMPARE(extra->rows().size(), 2);
    delete extra;
    // Only the registry's own map hears the change (the sanitizer sees any use of the gone one).
    indicator(10)->take("Smoke Alarmed @1");
    QCOMPARE(m_bar.take(), QStringList{"raw Indicator_Alarms/Smoke alarmed Smoke detector 1"});
}

void TestAlarmsMap::builtOnLoaderThread()
{
    TestIndicator::seeds().insert(10, {"Smoke Alarmed @1"});
    // Constructs the registry as build() does, but on another thread, so that the message for the
    // seeded alarm is raised away from the GUI thread.
    m_registry = RegistryTest::onLoaderThread<OVLEntities>([this] {
        auto registry = QSharedPointer<OVLEntities>::create(m_manager.get(), nullptr, &m_bar, 17, *m_factory);
        registry->appendProject(m_root, m_linker);
        return registry;
    });
    // Map and rows must have been moved to the receiving thread by the time the helper returns.
    QCOMPARE(m_registry->alarmsMap()->thread(), QThread::currentThread());
    QCOMPARE(row(0)->thread(), QThread::currentThread());
    // The message raised while building reaches the bar on the GUI thread.
    QTRY_COMPARE(m_bar.calls, QStringList{"raw Indicator_Alarms/Smoke alarmed Smoke detector 1"});
    // From here the device is used on the GUI thread, so the second call is expected at once,
    // without waiting for events.
    indicator(10)->take("Smoke Unaccepted @2");
    QCOMPARE(m_bar.calls.size(), 2);
    // Covers both calls, the one raised during loading and the direct one.
    for (QThread* thread : qAsConst(m_bar.threads))
        QCOMPARE(thread, QCoreApplication::instance()->thread());
}

void TestAlarmsMap::qmlReadsTheMap()
{
    build();
    // Local to the test, so the engine is gone before cleanup() releases the map that its context
    // refers to.
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("alarmsMap", m_registry->alarmsMap().data());
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml 2.15
import Orvel 1.0
QtObject {
    property int count: alarmsMap.rows.length
    property int device: alarmsMap.rows[2].entity.devId
    property int unaccepted: AlarmsMapStatus.Unaccepted
    property int normal: AlarmsMapStatus.Normal
})",
                      QUrl("qrc:/alarmsmap.qml"));
    std::unique_ptr<QObject> object(component.create());
    // create() returns null when the text does not compile or an import is missing; the
    // component's error text then explains the failure.
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("count").toInt(), 3);
    QCOMPARE(object->property("device").toInt(), 11);
    // The names resolve in QML to the same numbers that the row status uses: 4 for Unaccepted and
    // 5 for Normal.
    QCOMPARE(object->property("unaccepted").toInt(), 4);
    QCOMPARE(object->property("normal").toInt(), 5);

    // AlarmsMapStatus exists in QML for its values only. Trying to create one must fail with the
    // registered reason.
    QQmlComponent create(&engine);
    create.setData("import Orvel 1.0\nAlarmsMapStatus {}", QUrl("qrc:/create.qml"));
    QVERIFY(create.isError());
    QVERIFY2(create.errorString().contains("It's enum"), qPrintable(create.errorString()));
}

// The moc output is included after this because TestIndicator and TestAlarmsMap declare Q_OBJECT
// in a .cpp; without it their meta-object code would be missing at link time.
BELVO_TEST_MAIN(TestAlarmsMap)
#include "tst_alarmsmap.moc"
