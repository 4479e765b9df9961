/*
 * Checks the binding rules as plain functions and then ZirConfigurator on top of a scripted access
 * object. TestAccess supplies the manager list and the scan; the configurator reads them on
 * demand, so a test can change them between two calls. Selection is by index into the full manager
 * list, while signals and scan lookups use the manager's id. Settings are kept per manager until
 * the selection is cleared with -1.
 */
#include "entities/core/ZirBinding.h"
#include "entities/core/ZirConfigurator.h"
#include "packets/BusBinder.h"
#include "packets/ScanResult.h"
#include "support/JsonText.h"
#include "support/TestMain.h"

#include <QQmlComponent>
#include <QQmlEngine>

using namespace Vesk::Orvel;
using Logic::ZirConfigurator;
using Logic::ZirBinding::ManagerEntry;
using BelvoTest::parseObject;
using Pairs = QVector<Rozodu::IdxVal<bool>>;

// Test data columns need a metatype for their type, and the macro has to stand outside any
// namespace, so these lines come before the anonymous one.
Q_DECLARE_METATYPE(Pairs)
Q_DECLARE_METATYPE(QVector<ManagerEntry>)

namespace {

// Stands in for the data source of the configurator, which keeps the pointer given to setAccess().
// The tests declare it before the configurator so that it is destroyed later. withScan set to
// false makes the scan pointer null, the case where no scan exists.
struct TestAccess : Logic::IZirConfiguratorAccess
{
    QVector<ManagerEntry> managers;
    Rozodu::Scan scan;
    bool withScan = true;

    QVector<ManagerEntry> zirManagers() const override { return managers; }
    const Rozodu::Scan* zirScan() const override { return withScan ? &scan : nullptr; }
};

const QString kIcon = QStringLiteral("image://orvel/Classic/Images/Zir/%1?iconSystem1=application.system1");

// "idx:name" of each listed manager.
QStringList order(const QJsonArray& list)
{
    QStringList out;
    for (const QJsonValue& v : list)
        out << QStringLiteral("%1:%2").arg(v.toObject().value("idx").toInt()).arg(v.toObject().value("name").toString());
    return out;
}

} // namespace

class tst_ZirConfigurator : public QObject
{
    Q_OBJECT

private slots:
    void channelRule_data();
    void channelRule();
    void groupRule_data();
    void groupRule();
    void selectManager_data();
    void selectManager();
    void settingsPerManager();
    void settingsWithoutSelection();
    void managerIdOutsideList();
    void managerList_data();
    void managerList();
    void managerListEntries();
    void scanById();
    void loggedOnlyOnChange();
    void qmlEnumeration();
};

// A channel is bound only by a Device binding with the same address. The group and broadcast rows
// carry address 12 as well and are still not bound, so the address alone does not decide.
void tst_ZirConfigurator::channelRule_data()
{
    QTest::addColumn<int>("binding");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("bound");

    QTest::newRow("device 12") << int(Zir::BusBinding::Device) << 12 << true;
    QTest::newRow("device 13") << int(Zir::BusBinding::Device) << 13 << false;
    QTest::newRow("group 12") << int(Zir::BusBinding::Group) << 12 << false;
    QTest::newRow("broadcast") << int(Zir::BusBinding::Broadcast) << 12 << false;
    QTest::newRow("device 255 is not 12") << int(Zir::BusBinding::Device) << 255 << false;
}

void tst_ZirConfigurator::channelRule()
{
    QFETCH(int, binding);
    QFETCH(int, address);
    QFETCH(bool, bound);

    // The columns hold plain ints, so both values are turned back into the packet's types here;
    // 255 still fits the one-byte address.
    const Rozodu::BusBinder binder(Zir::BusBinding::Enum(binding), static_cast<unsigned char>(address));
    QCOMPARE(Logic::ZirBinding::channelBound(binder, 12), bound);
}

// Bound and toggleTo are opposites when the group has an entry. Without one the group counts as
// not bound, but there is nothing to send either, which is what sets "no entry" apart from "not
// member". With two entries for the same group the last one counts.
void tst_ZirConfigurator::groupRule_data()
{
    QTest::addColumn<Pairs>("groups");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<int>("toggleTo");   // -1: nothing to send

    QTest::newRow("member") << Pairs{{1, false}, {3, true}} << 3 << true << 0;
    QTest::newRow("not member") << Pairs{{3, false}} << 3 << false << 1;
    QTest::newRow("no entry") << Pairs{{2, true}, {4, true}} << 3 << false << -1;
    QTest::newRow("empty vector") << Pairs{} << 3 << false << -1;
    QTest::newRow("later pair wins") << Pairs{{3, true}, {3, false}} << 3 << false << 1;
    // Only the low byte of the group number is compared: 259 is 256 + 3, so it matches the entry
    // for group 3.
    QTest::newRow("low byte of the group") << Pairs{{3, true}} << 259 << true << 0;
}

void tst_ZirConfigurator::groupRule()
{
    QFETCH(Pairs, groups);
    QFETCH(int, group);
    QFETCH(bool, bound);
    QFETCH(int, toggleTo);

    QCOMPARE(Logic::ZirBinding::groupBound(groups, group), bound);
    const auto toggle = Logic::ZirBinding::groupToggle(groups, group);
    QCOMPARE(toggle.has_value(), toggleTo >= 0);
    if (toggle) {
        // The command carries the reduced number as well, so 259 is sent as 3.
        QCOMPARE(int(toggle->index), group & 0xFF);
        QCOMPARE(int(toggle->value), toggleTo);
    }
}

// The signal carries a manager id, not the index. Clearing reports the manager that was selected
// until then, so 2 followed by -1 gives 30 twice. An index without a manager gives -1, and
// selecting the same index again still emits.
void tst_ZirConfigurator::selectManager_data()
{
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<int>>("signalled");

    QTest::newRow("same index twice") << QList<int>{2, 2} << QList<int>{30, 30};
    QTest::newRow("clear after 2") << QList<int>{2, -1} << QList<int>{30, 30};
    QTest::newRow("clear with none selected") << QList<int>{-1} << QList<int>{-1};
    QTest::newRow("outside the list") << QList<int>{7, -5} << QList<int>{-1, -1};
    QTest::newRow("switch") << QList<int>{0, 1, 2} << QList<int>{10, 20, 30};
}

void tst_ZirConfigurator::selectManager()
{
    QFETCH(QList<int>, indexes);
    QFETCH(QList<int>, signalled);

    TestAccess access;
    access.managers = {{10, "a", Zir::ManagerType::Dali}, {20, "b", Zir::ManagerType::Eib},
                       {30, "c", Zir::ManagerType::Vintra}};
    ZirConfigurator cfg;
    cfg.setAccess(&access);
    QSignalSpy spy(&cfg, &ZirConfigurator::engineriesStateChanged);
    for (int index : indexes)
        cfg.setManagerIdx(index);
    QList<int> got;
    for (const QList<QVariant>& args : spy)
        got << args.first().toInt();
    QCOMPARE(got, signalled);
    // The index is stored as given, even when the list has no such entry: after 7 and -5 it reads
    // -5.
    QCOMPARE(cfg.managerIdx(), indexes.last());
}

// Each manager keeps its own type, address and group, and a manager not touched before starts at
// UNDEFINED, 0 and 0. Switching from one to the other and back must bring the earlier values back.
void tst_ZirConfigurator::settingsPerManager()
{
    TestAccess access;
    access.managers = {{10, "a", Zir::ManagerType::Dali}, {20, "b", Zir::ManagerType::Dali}};
    ZirConfigurator cfg;
    cfg.setAccess(&access);
    cfg.setManagerIdx(0);
    cfg.setConfigType(ZirConfigurator::CHANNEL);
    cfg.setDaliAddress(12);
    cfg.setManagerIdx(1);
    QCOMPARE(cfg.configType(), ZirConfigurator::UNDEFINED);
    QCOMPARE(cfg.daliAddress(), 0);
    cfg.setConfigType(ZirConfigurator::GROUP);
    cfg.setDaliGroup(3);
    cfg.setManagerIdx(0);
    QCOMPARE(cfg.configType(), ZirConfigurator::CHANNEL);
    QCOMPARE(cfg.daliAddress(), 12);
    QCOMPARE(cfg.daliGroup(), 0);
    cfg.setManagerIdx(1);
    QCOMPARE(cfg.configType(), ZirConfigurator::GROUP);
    QCOMPARE(cfg.daliGroup(), 3);

    QSignalSpy spy(&cfg, &ZirConfigurator::engineriesStateChanged);
    // Clearing the selection drops the settings of both managers, not just of the selected one.
    // The signal carries 20, the id of the manager that was selected last.
    cfg.setManagerIdx(-1);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toInt(), 20);
    for (int index : {0, 1}) {
        cfg.setManagerIdx(index);
        QCOMPARE(cfg.configType(), ZirConfigurator::UNDEFINED);
        QCOMPARE(cfg.daliAddress(), 0);
        QCOMPARE(cfg.daliGroup(), 0);
    }
}

// The setters also work with nothing selected and then signal -1. They do not compare with the old
// value: the second setDaliGroup(5) emits again, which makes three signals. Selecting -1 resets
// these values to 0 too.
void tst_ZirConfigurator::settingsWithoutSelection()
{
    ZirConfigurator cfg;
    QSignalSpy spy(&cfg, &ZirConfigurator::engineriesStateChanged);
    cfg.setDaliAddress(5);
    cfg.setDaliGroup(5);
    cfg.setDaliGroup(5);
    QCOMPARE(spy.size(), 3);
    for (const QList<QVariant>& args : spy)
        QCOMPARE(args.first().toInt(), -1);
    QCOMPARE(cfg.daliAddress(), 5);
    // Stored as given: the inspector keeps the ranges.
    cfg.setDaliAddress(300);
    QCOMPARE(cfg.daliAddress(), 300);
    cfg.setManagerIdx(-1);
    QCOMPARE(cfg.daliAddress(), 0);
    QCOMPARE(cfg.daliGroup(), 0);
}

// Without an access object or with an index outside the list, the lookup gives -1 instead of
// reading past the end, and the info list is empty.
void tst_ZirConfigurator::managerIdOutsideList()
{
    TestAccess access;
    access.managers = {{10, "a", Zir::ManagerType::Dali}};
    ZirConfigurator cfg;
    QCOMPARE(cfg.managerId(0), -1);
    QCOMPARE(cfg.getManagerInfoList(), QJsonArray());
    cfg.setAccess(&access);
    QCOMPARE(cfg.managerId(0), 10);
    QCOMPARE(cfg.managerId(1), -1);
    QCOMPARE(cfg.managerId(-1), -1);
}

// Only Dali, Vintra and KestraDali managers are listed, sorted by name, while idx remains the
// position in the full list. In the first row K at position 0 is dropped, and A at 2 comes before
// B at 1, giving 2:A and 1:B. The idx can therefore be passed to setManagerIdx() unchanged.
void tst_ZirConfigurator::managerList_data()
{
    QTest::addColumn<QVector<ManagerEntry>>("managers");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("mixed managers") << QVector<ManagerEntry>{{1, "K", Zir::ManagerType::Eib},
                                                             {2, "B", Zir::ManagerType::Dali},
                                                             {3, "A", Zir::ManagerType::Vintra}}
                                    << QStringList{"2:A", "1:B"};
    // With equal names the later manager comes first: position 3 before position 0. A plain stable
    // sort by name would give the reverse.
    QTest::newRow("equal names") << QVector<ManagerEntry>{{1, "D", Zir::ManagerType::Dali},
                                                          {2, "x", Zir::ManagerType::Eib},
                                                          {3, "y", Zir::ManagerType::Eib},
                                                          {4, "D", Zir::ManagerType::Dali}}
                                 << QStringList{"3:D", "0:D"};
    // Names are compared by character code, so upper case B sorts before lower case a.
    QTest::newRow("case-sensitive order") << QVector<ManagerEntry>{{1, "b", Zir::ManagerType::KestraDali},
                                                                   {2, "B", Zir::ManagerType::Dali},
                                                                   {3, "a", Zir::ManagerType::Vintra}}
                                          << QStringList{"1:B", "2:a", "0:b"};
    QTest::newRow("no DALI family") << QVector<ManagerEntry>{{1, "K", Zir::ManagerType::Eib}} << QStringList();
}

void tst_ZirConfigurator::managerList()
{
    QFETCH(QVector<ManagerEntry>, managers);
    QFETCH(QStringList, listed);

    TestAccess access;
    access.managers = managers;
    ZirConfigurator cfg;
    cfg.setAccess(&access);
    QCOMPARE(order(cfg.getManagerInfoList()), listed);
}

// Checks the full content of an entry. The sort puts Kestra between Dali and Vintra, so the
// entries are read in a different order from the one in which they were added.
void tst_ZirConfigurator::managerListEntries()
{
    TestAccess access;
    access.managers = {{71, "Dali", Zir::ManagerType::Dali},
                       {81, "Vintra", Zir::ManagerType::Vintra},
                       {91, "Kestra", Zir::ManagerType::KestraDali}};
    access.scan.insert(parseObject(R"({"managerID":81,"managerType":"Vintra","scanIndex":2,"scanTime":"",
        "scanData":{"devices":[{"address":7,"version":"v"}],"note":"kept"}})"));
    ZirConfigurator cfg;
    cfg.setAccess(&access);
    const QJsonArray list = cfg.getManagerInfoList();
    QCOMPARE(list.size(), 3);
    const QJsonObject dali = list.at(0).toObject();
    // QJsonObject returns its keys sorted. scanData is present even for a manager without a scan,
    // as an empty object, so a reader need not test for the key.
    QCOMPARE(dali.keys(), (QStringList{"icon", "id", "idx", "name", "scanData", "type"}));
    QCOMPARE(dali.value("id").toInt(), 71);
    QCOMPARE(dali.value("type").toInt(), 7);
    QCOMPARE(dali.value("idx").toInt(), 0);
    QCOMPARE(dali.value("icon").toString(),
             QString("image://orvel/Classic/Images/Zir/ManagerDali.svg?iconSystem1=application.system1"));
    QCOMPARE(dali.value("scanData").toObject(), QJsonObject());
    const QJsonObject kestra = list.at(1).toObject();
    QCOMPARE(kestra.value("type").toInt(), 9);
    // The icon file follows the manager type, not its name: this manager is called Kestra and the
    // file is ManagerKestraDali.svg.
    QCOMPARE(kestra.value("icon").toString(), kIcon.arg("ManagerKestraDali.svg"));
    const QJsonObject vintra = list.at(2).toObject();
    QCOMPARE(vintra.value("type").toInt(), 8);
    QCOMPARE(vintra.value("icon").toString(), kIcon.arg("ManagerVintra.svg"));
    // The scan is matched by manager id 81, and an extra key such as note passes through
    // unchanged.
    QCOMPARE(vintra.value("scanData").toObject().value("note").toString(), QString("kept"));

    access.withScan = false;
    QCOMPARE(cfg.getManagerInfoList().at(2).toObject().value("scanData").toObject(), QJsonObject());
}

// Returns the scanData object of the manager with that id. No access object, an unknown id and a
// null scan all give an empty object, so the caller cannot tell these cases apart.
void tst_ZirConfigurator::scanById()
{
    TestAccess access;
    const QJsonObject data = parseObject(R"({"devices":[],"devices2":[],"line":"A"})");
    access.scan.insert(QJsonObject{{"managerID", 5}, {"managerType", "Dali"}, {"scanIndex", 1},
                                   {"scanTime", ""}, {"scanData", data}});
    ZirConfigurator cfg;
    QCOMPARE(cfg.managerScanById(5), QJsonObject());
    cfg.setAccess(&access);
    QCOMPARE(cfg.managerScanById(5), data);
    QCOMPARE(cfg.managerScanById(6), QJsonObject());
    access.withScan = false;
    QCOMPARE(cfg.managerScanById(5), QJsonObject());
}

// Unlike the selection and address setters, setLogged() emits only on a real change. The value
// starts as false, so setting false first is silent.
void tst_ZirConfigurator::loggedOnlyOnChange()
{
    ZirConfigurator cfg;
    QSignalSpy spy(&cfg, &ZirConfigurator::loggedChanged);
    cfg.setLogged(false);
    QCOMPARE(spy.size(), 0);
    cfg.setLogged(true);
    cfg.setLogged(true);
    QCOMPARE(spy.size(), 1);
    QVERIFY(cfg.logged());
    cfg.setLogged(false);
    QCOMPARE(spy.size(), 2);
}

// The enumeration values 0, 1 and 2 must be readable by name from QML, managerIdx and logged must
// be writable, and setConfigType() callable.
void tst_ZirConfigurator::qmlEnumeration()
{
    // Has to come before the component is loaded, or the import would not know the type.
    qmlRegisterType<ZirConfigurator>("Orvel", 1, 0, "ZirConfigurator");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick 2.15
        import Orvel 1.0
        ZirConfigurator {
            property int undefinedValue: ZirConfigurator.UNDEFINED
            property int channel: ZirConfigurator.CHANNEL
            property int group: ZirConfigurator.GROUP
            property int logins: 0
            onLoggedChanged: logins += 1
            Component.onCompleted: { managerIdx = 4; logged = true; setConfigType(ZirConfigurator.GROUP) }
        })",
                      QUrl());
    QScopedPointer<QObject> o(component.create());
    QVERIFY2(o, qPrintable(component.errorString()));
    QCOMPARE(o->property("undefinedValue").toInt(), 0);
    QCOMPARE(o->property("channel").toInt(), 1);
    QCOMPARE(o->property("group").toInt(), 2);
    auto* cfg = qobject_cast<ZirConfigurator*>(o.data());
    QVERIFY(cfg);
    // No access object was set, so index 4 has no manager behind it; index and config type are
    // stored all the same.
    QCOMPARE(cfg->managerIdx(), 4);
    QCOMPARE(cfg->configType(), ZirConfigurator::GROUP);
    QCOMPARE(o->property("logins").toInt(), 1);
}

// As the test class is defined in this .cpp, its moc output has to be included after it.
BELVO_TEST_MAIN(tst_ZirConfigurator)
#include "tst_zirconfigurator.moc"
