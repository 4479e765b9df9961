// The manager and server pages without a window: the manager base's lookup through the UI
// session, its subscription reference and its rows; every manager page's rows and the server
// pages' rows, properties bundle and requests over the real live entities of a registry whose
// session manager records every packet; the demo mail manager's and the demo server's pages
// through the session on the first demo project.
#include "entities/registry/RegistryProject.h"
#include "entities/session/DemoClasses.h"
#include "entities/session/SessionDoubles.h"
#include "ui/shell/support/ShellHost.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/registry/CoreEntities.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/tiers/ServerObject.h"
#include "entities/hardware/HardwareEntities.h"
#include "entities/registration/EntityRegistration.h"
#include "packets/interfaces/live/hardware/JIOVLSopraServer.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/InspectorResources.h"
#include "ui/inspector/hardware/AnimeoMgrCtrl.h"
#include "ui/inspector/hardware/DefaultMgrCtrl.h"
#include "ui/inspector/hardware/DefaultMqttMgrCtrl.h"
#include "ui/inspector/hardware/EwsMgrCtrl.h"
#include "ui/inspector/hardware/FerroSrvCtrl.h"
#include "ui/inspector/hardware/ModbusMgrCtrl.h"
#include "ui/inspector/hardware/SopraSrvCtrl.h"
#include "ui/inspector/hardware/UbroMgrCtrl.h"
#include "ui/shell/language/MessageController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlParserStatus>
#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace H = Vesk::Orvel::Logic::HardwareControls;
namespace R = Vesk::Orvel::Rozodu;
using BelvoShellTest::ShellHost;

namespace {

const char kPages[] = "qrc:/Classic/Common/Bars/EntityInspector/Controls/";
const char kUbroSecret[] = "pw-ubro-5e1";
const char kAnimeoSecret[] = "pw-animeo-77c";

QSharedPointer<E::OVLEntities> g_kinds;

// The manager base as a page uses it: the rows filled after the lookup.
class ProbeMgrCtrl : public H::ManagerCtrl
{
    Q_OBJECT
protected:
    void componentComplete() override
    {
        H::ManagerCtrl::componentComplete();
        updateEntityInfo();
    }
};

// A page over the registry of kinds instead of the session's.
template<class Page>
class OnKinds : public Page
{
protected:
    QSharedPointer<E::ManagerObject> lookupManager() const override
    {
        return g_kinds ? g_kinds->getManager(this->entityId()) : QSharedPointer<E::ManagerObject>();
    }
};

template<class Page>
class ServerOnKinds : public Page
{
protected:
    QSharedPointer<E::ServerObject> lookupServer() const override
    {
        return g_kinds ? g_kinds->getServer(this->entityId()) : QSharedPointer<E::ServerObject>();
    }
};

// Made and completed as the page loader makes a page: id and fetch flag first.
template<class Page>
std::unique_ptr<Page> complete(int id, bool initialGet = false)
{
    auto page = std::make_unique<Page>();
    page->setEntityId(id);
    page->setInitialGet(initialGet);
    static_cast<QQmlParserStatus*>(page.get())->classBegin();
    static_cast<QQmlParserStatus*>(page.get())->componentComplete();
    return page;
}

QStringList rows(const H::EntityCtrl& page)
{
    QStringList out;
    for (const QJsonValue& row : page.info())
        out << row.toObject().value("key").toString() + QLatin1Char('=')
                   + row.toObject().value("val").toVariant().toString();
    return out;
}

// The English caption of a row the street-light dimmer's page shares, whose text that page owns.
QString caption(const char* key)
{
    return Engine::MessageController::currentText(key);
}

QString className(int cls)
{
    return QString::fromLatin1(QMetaEnum::fromType<R::ClassId::Enum>().valueToKey(cls));
}

QStringList packets(const QVector<BelvoTest::RecordingNavoManager::SynBundle>& bundles)
{
    QStringList out;
    for (const auto& bundle : bundles) {
        QStringList items;
        for (const auto& item : bundle.items)
            items << (item->action() == R::Action::get ? QStringLiteral("get:") : QStringLiteral("set:"))
                         + className(int(item->get_address()->cls()));
        out << items.join(QLatin1Char(','));
    }
    return out;
}

void settle(IStoredChannel* unit, const QString& text)
{
    unit->setData<QString>(QUuid::createUuid(), QDateTime::currentDateTime(), text, false, false, false);
}

QJsonObject endpoint(const char* address, int port)
{
    return QJsonObject{{"address", address}, {"port", port}, {"service", "navo3"}, {"protocol", "tcp"}};
}

// A properties bundle of that format version and endpoints.
QString bundle(const QJsonValue& version, const QJsonArray& listen)
{
    QJsonObject server{{"version", "3.4.1"}, {"date", "2026-11-02T08:00:00.000"}};
    if (!listen.isEmpty())
        server.insert("listen", listen);
    QJsonObject root{{"server", server},
                     {"project", QJsonObject{{"id", 7}, {"name", "tower"}, {"title", "Tower"}, {"version", 3}}},
                     {"hardware", QJsonObject{{"interfaces", QJsonArray{QJsonObject{{"ip", "10.0.0.5"}}}}}}};
    if (!version.isUndefined())
        root.insert("vdp", version);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// A page of the registry of kinds, completed on that id.
using Make = std::function<std::unique_ptr<H::EntityCtrl>(int)>;

} // namespace

Q_DECLARE_METATYPE(Make)

class tst_ManagerPages : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    BelvoTest::RecordingNavoManager m_manager;
    std::unique_ptr<E::EntityFactory> m_factory;

    std::unique_ptr<QQuickItem> page(const QByteArray& qml)
    {
        QQmlComponent component(ShellHost::instance());
        component.setData("import QtQuick 2.15\nimport Orvel 1.0\n" + qml, QUrl("qrc:/inspector/page.qml"));
        std::unique_ptr<QObject> made(component.create());
        if (!made)
            qWarning() << component.errors();
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(made.release()));
    }

    // The page document the inspector loads for that file, with the id and flag set.
    std::unique_ptr<QQuickItem> document(const char* file, int id, bool initialGet = false)
    {
        QQmlComponent component(ShellHost::instance());
        component.loadUrl(QUrl(QLatin1String(kPages) + QLatin1String(file)));
        std::unique_ptr<QObject> made(component.beginCreate(ShellHost::instance()->rootContext()));
        if (!made) {
            qWarning() << component.errors();
            return nullptr;
        }
        made->setProperty("entityId", id);
        made->setProperty("initialGet", initialGet);
        component.completeCreate();
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(made.release()));
    }

    QVector<BelvoTest::RecordingNavoManager::SynBundle>& sent() { return m_manager.synBundles; }

    R::OVLFUnit<QString, 1>* properties(int serverId)
    {
        auto* sopra = qobject_cast<R::JIOVLSopraServer*>(g_kinds->getServer(serverId).data());
        return sopra ? sopra->properties() : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_options = UiSessionTest::registerDemoClasses();
        Engine::initInspectorResources();
        Engine::registerInspectorQmlTypes();
        qmlRegisterType<ProbeMgrCtrl>("Orvel", 1, 0, "ProbeMgrCtrl");
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));

        RegistryTest::ProjectJson records;
        records.server(1, "Sopra").server(2, "Ferro").server(3, "Sopra");
        records.manager(11, "Knx", 1, {{"bus", "knx/<b>1</b>"}, {"pollRate", 2500}})
            .manager(12, "KestraRelay", 1, {{"bus", "relay/2"}, {"pollRate", 4000}})
            .manager(13, "Ubro", 1,
                     {{"login", "ubro-op"}, {"password", kUbroSecret}, {"ssl", false}, {"upLink", "ubro/up"},
                      {"downLink", "ubro/down"}, {"latitude", 55.75}, {"longitude", -37.5}, {"altitude", -12},
                      {"broadcast", "70-B3-D5-FF-FE-00-00-01"}})
            .manager(14, "Animeo", 1,
                     {{"url", QStringLiteral("http://op:%1@127.0.0.1:8181/api").arg(kAnimeoSecret)},
                      {"login", "op"}, {"password", kAnimeoSecret}, {"pollRate", 1500}})
            .manager(15, "Modbus", 1,
                     {{"bus", "modbus/1"}, {"pollRate", 500}, {"delayTime", 6000000000.0}, {"errorCheck", "CRC16LE"},
                      {"singleRegisterPoll", true}})
            .manager(16, "Dali", 1, {{"bus", "dali/9"}, {"pollRate", 700}})
            .manager(17, "Ubro", 1, {{"ssl", true}});
        m_factory = std::make_unique<E::EntityFactory>(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerCoreEntities(*m_factory, simulated);
        E::registerHardwareEntities(*m_factory, simulated);
        g_kinds = QSharedPointer<E::OVLEntities>::create(&m_manager, nullptr, nullptr, 1, *m_factory);
        BelvoTest::MessageCapture quiet;
        RegistryTest::build(*g_kinds, records.root());
        QVERIFY(g_kinds->getManager(15));
        QVERIFY(g_kinds->getServer(2));
    }

    void cleanupTestCase()
    {
        g_kinds.reset();
        reset();
        E::clearSimulatedRegistry();
    }

    void init() { sent().clear(); }

    // The lookup through the configurator's session, one reference under the lock per page while
    // it lives, ready once also for a missing id, which takes no reference and shows no row.
    void managerBase()
    {
        const QSharedPointer<E::ManagerObject> line = session().entities()->getManager(1);
        QVERIFY(line);
        const int before = line->refCount();
        {
            const auto page = this->page("ProbeMgrCtrl { entityId: 1; property int ready: 0; onManagerReady: ++ready }");
            QVERIFY(page);
            auto* ctrl = qobject_cast<H::ManagerCtrl*>(page.get());
            QCOMPARE(ctrl->manager(), line.data());
            QCOMPARE(page->property("ready").toInt(), 1);
            QCOMPARE(line->refCount(), before + 1);
            {
                const auto second = this->page("ProbeMgrCtrl { entityId: 1 }");
                QCOMPARE(line->refCount(), before + 2);
            }
            // The other page keeps it subscribed.
            QCOMPARE(line->refCount(), before + 1);
            QCOMPARE(rows(*ctrl), QStringList({"Id=1", "Name=DALI line 1", "Type=Dali"}));
            // Given back before the registry goes: the page is empty from then on.
            ctrl->releaseEntity();
            QCOMPARE(line->refCount(), before);
            QCOMPARE(ctrl->manager(), nullptr);
        }
        QCOMPARE(line->refCount(), before);
        BelvoTest::MessageCapture cap(false);
        const auto missing = page("ProbeMgrCtrl { entityId: 9999; property int ready: 0; onManagerReady: ++ready }");
        QVERIFY(missing);
        QCOMPARE(missing->property("ready").toInt(), 1);
        QCOMPARE(qobject_cast<H::EntityCtrl*>(missing.get())->info(), QJsonArray());
        QCOMPARE(line->refCount(), before);
    }

    // Each manager page's rows in caption order, over the live entity of its type; the page of
    // the bus managers shows its two only for the KNX and relay types. A project's markup stays
    // text (the QML rows are plain text).
    void managerRows_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("expected");
        const Make mqtt = [](int id) { return complete<OnKinds<H::DefaultMqttMgrCtrl>>(id); };
        QTest::newRow("KNX") << mqtt << 11
                             << QStringList{"Bus Topic=knx/<b>1</b>", "Id=11", "Name=record 11", "Poll Rate=2500", "Type=Knx"};
        QTest::newRow("relay modules") << mqtt << 12
                                       << QStringList{"Bus Topic=relay/2", "Id=12", "Name=record 12", "Poll Rate=4000",
                                                      "Type=KestraRelay"};
        // The DALI line's attributes are of the same class, yet its type is not one of the two.
        QTest::newRow("bus page on another type") << mqtt << 16 << QStringList{"Id=16", "Name=record 16", "Type=Dali"};
        QTest::newRow("default") << Make([](int id) { return complete<OnKinds<H::DefaultMgrCtrl>>(id); }) << 16
                                 << QStringList{"Id=16", "Name=record 16", "Type=Dali"};
        const Make ubro = [](int id) { return complete<OnKinds<H::UbroMgrCtrl>>(id); };
        QTest::newRow("Ubro") << ubro << 13
                              << QStringList{"Commands Topic=ubro/down",
                                             caption("barInspectorUbroEuiAddress") + "=70-B3-D5-FF-FE-00-00-01", "Id=13",
                                             caption("barInspectorUbroLatitude") + "=55.75", "Login=ubro-op",
                                             caption("barInspectorUbroLongitude") + "=-37.5", "Name=record 13",
                                             "Packets Topic=ubro/up", "Type=Ubro",
                                             caption("barInspectorUbroAltitude") + "=-12", "Use SSL=false"};
        QTest::newRow("Animeo") << Make([](int id) { return complete<OnKinds<H::AnimeoMgrCtrl>>(id); }) << 14
                                << QStringList{"Id=14", "Login=op", "Name=record 14", "Poll Rate=1500", "Type=Animeo",
                                               "URL=http://op@127.0.0.1:8181/api"};
        QTest::newRow("Modbus") << Make([](int id) { return complete<OnKinds<H::ModbusMgrCtrl>>(id); }) << 15
                                << QStringList{"Bus Topic=modbus/1", "Delay Time=6000000000", "Error Check=CRC16LE",
                                               "Id=15", "Name=record 15", "Poll Rate=500", "Single Register Poll=true",
                                               "Type=Modbus"};
    }

    void managerRows()
    {
        QFETCH(Make, make);
        QFETCH(int, id);
        QFETCH(QStringList, expected);
        const auto page = make(id);
        QStringList shown = rows(*page);
        QStringList want = expected;
        shown.sort();
        want.sort();
        QCOMPARE(shown, want);
        // No row carries a password, and no manager page sends or edits anything.
        const QString all = shown.join(QLatin1Char('|'));
        QVERIFY(!all.contains(QLatin1String(kUbroSecret)) && !all.contains(QLatin1String(kAnimeoSecret)));
        QVERIFY(!all.contains(QLatin1String("Password"), Qt::CaseInsensitive));
        page->load();
        page->save();
        QVERIFY(sent().isEmpty());
        QVERIFY(!page->changed());
    }

    // The 64-bit delay keeps every digit; an SSL flag that is set shows true.
    void managerValues()
    {
        const auto modbus = complete<OnKinds<H::ModbusMgrCtrl>>(15);
        QJsonValue delay;
        for (const QJsonValue& row : modbus->info())
            if (row.toObject().value("key") == QLatin1String("Delay Time"))
                delay = row.toObject().value("val");
        QCOMPARE(delay.toVariant().toLongLong(), Q_INT64_C(6000000000));
        const auto ubro = complete<OnKinds<H::UbroMgrCtrl>>(17);
        QVERIFY(rows(*ubro).contains("Use SSL=true"));
    }

    // Two manager pages one after the other, each with its reference: the manager stays
    // subscribed while either lives, and its topics go with the last.
    void managerSubscription()
    {
        const QSharedPointer<E::ManagerObject> knx = g_kinds->getManager(11);
        const int before = knx->refCount();
        auto first = complete<OnKinds<H::DefaultMqttMgrCtrl>>(11);
        auto second = complete<OnKinds<H::DefaultMqttMgrCtrl>>(11);
        QCOMPARE(knx->refCount(), before + 2);
        first.reset();
        QCOMPARE(knx->refCount(), before + 1);
        second.reset();
        QCOMPARE(knx->refCount(), before);
    }

    // The page documents of the managers: the information tab over the rows, nothing to edit;
    // the mail manager's second tab.
    void managerDocuments_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("tabs");
        for (const char* file : {"DefaultManager.qml", "DefaultMqttMgrEntity.qml", "UbroMgrEntity.qml",
                                 "AnimeoMgrEntity.qml", "ModbusMgrEntity.qml", "SopraSrvEntity.qml", "FerroSrvEntity.qml"})
            QTest::newRow(file) << QString::fromLatin1(file) << 1;
        QTest::newRow("EwsMgrEntity.qml") << QStringLiteral("EwsMgrEntity.qml") << 2;
    }

    void managerDocuments()
    {
        QFETCH(QString, file);
        QFETCH(int, tabs);
        const auto page = document(file.toLatin1().constData(), 1);
        QVERIFY(page);
        auto* pages = page->property("pages").value<QQuickItem*>();
        QVERIFY(pages);
        QCOMPARE(page->property("actions"), QVariant());
        QVERIFY(!qobject_cast<H::EntityCtrl*>(page.get())->changed());
        QStringList captions;
        for (int i = 0; i < pages->property("count").toInt(); ++i) {
            QQuickItem* tab = nullptr;
            QMetaObject::invokeMethod(pages, "itemAt", Q_RETURN_ARG(QQuickItem*, tab), Q_ARG(int, i));
            captions << (tab ? tab->property("caption").toString() : QString());
        }
        QStringList expected{"Info", "Distribution Group"};
        QCOMPARE(captions, expected.mid(0, tabs));
    }

    // The demo mail manager the loader adds for the first demo project's rooms: its poll rate,
    // login, domain, this computer's zone and group, whatever zone the project names; the demo
    // calendar has no group members, so the list stays empty.
    void demoMailManager()
    {
        QSharedPointer<E::ManagerObject> mail;
        for (int id = 0; id < 10 && !mail; ++id) {
            BelvoTest::MessageCapture quiet(false);
            const auto found = session().entities()->getManager(id);
            if (found && found->record()->get_type() == Zir::ManagerType::Ews)
                mail = found;
        }
        QVERIFY(mail);
        auto* scheduler = qobject_cast<E::IEventsScheduler*>(mail.data());
        QVERIFY(scheduler);
        const auto page = document("EwsMgrEntity.qml", mail->devId());
        QVERIFY(page);
        const QStringList shown = rows(*qobject_cast<H::EntityCtrl*>(page.get()));
        const QString zone = QString::fromLatin1(QTimeZone::ianaIdToWindowsId(QTimeZone::systemTimeZoneId()));
        QVERIFY(!zone.isEmpty());
        QVERIFY2(shown.contains("Time Zone=" + zone), qPrintable(shown.join('|')));
        QVERIFY(shown.contains("Poll Rate=" + QString::number(scheduler->pollRate())));
        QVERIFY(shown.contains("Login=" + scheduler->login()));
        QVERIFY(shown.contains("Domain=" + scheduler->domain()));
        QVERIFY(shown.contains("Type=Ews"));
        QCOMPARE(shown.size(), 8);
        QCOMPARE(page->property("distributionGroup").toList(), QVariantList());
    }

    // The held bundle is read at completion; with initialGet one get of the properties goes out,
    // without it nothing; a pending mark changes nothing; a Ferro page asks nothing.
    void serverRequests()
    {
        const QString good = bundle("1.0", {endpoint("10.0.0.5", 8090), endpoint("10.0.0.6", 8091)});
        settle(properties(1), good);
        {
            const auto page = complete<ServerOnKinds<H::SopraSrvCtrl>>(1);
            QVERIFY(sent().isEmpty());
            QVERIFY(page->property("serverProp").isValid());
            QCOMPARE(rows(*page), QStringList({"Id=1", "Name=record 1", "Type=Sopra"}));
        }
        const auto asking = complete<ServerOnKinds<H::SopraSrvCtrl>>(1, true);
        QCOMPARE(packets(sent()), QStringList{"get:Sopra_Properties"});
        sent().clear();
        const auto ferro = complete<ServerOnKinds<H::FerroSrvCtrl>>(2, true);
        QCOMPARE(rows(*ferro), QStringList({"Id=2", "Name=record 2", "Type=Ferro"}));
        ferro->load();
        QVERIFY(sent().isEmpty());
        // A Sopra page on a server of another kind sends nothing and shows nothing.
        const auto onFerro = complete<ServerOnKinds<H::SopraSrvCtrl>>(2, true);
        QVERIFY(sent().isEmpty());
        QCOMPARE(onFerro->info(), QJsonArray());
    }

    // "serverProp": the record of the first endpoint's entry for a "1.0" bundle with endpoints;
    // every other text keeps what the page showed.
    void serverProperties_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sets");
        const QJsonArray two{endpoint("10.0.0.5", 8090), endpoint("10.0.0.6", 8091)};
        QTest::newRow("1.0, two endpoints") << bundle("1.0", two) << true;
        QTest::newRow("another version") << bundle("1.1", two) << false;
        QTest::newRow("version 1.0 with a space") << bundle("1.0 ", two) << false;
        QTest::newRow("no version") << bundle(QJsonValue(QJsonValue::Undefined), two) << false;
        QTest::newRow("no endpoint") << bundle("1.0", {}) << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("not JSON") << QStringLiteral("<html>busy</html>") << false;
        QTest::newRow("an array") << QStringLiteral("[1,2]") << false;
        // The outside reader refuses a record that names a key twice.
        QTest::newRow("repeated key") << bundle("1.0", two).replace(QLatin1String("{\"hardware\""),
                                                                  QLatin1String("{\"vdp\":\"1.0\",\"hardware\""))
                                      << false;
        QTest::newRow("ill-typed server") << QStringLiteral("{\"vdp\":\"1.0\",\"server\":[1]}") << false;
    }

    void serverProperties()
    {
        QFETCH(QString, text);
        QFETCH(bool, sets);
        const QString good = bundle("1.0", {endpoint("10.0.0.7", 9000)});
        settle(properties(3), good);
        const auto page = complete<ServerOnKinds<H::SopraSrvCtrl>>(3);
        const QJsonObject before = page->property("serverProp").toJsonObject();
        QCOMPARE(before.value("server").toObject().value("listen").toArray().at(0).toObject().value("address"),
                 QJsonValue("10.0.0.7"));
        BelvoTest::MessageCapture quiet(false);
        settle(properties(3), text);
        const QJsonObject after = page->property("serverProp").toJsonObject();
        if (!sets) {
            QCOMPARE(after, before);
            return;
        }
        QCOMPARE(after.value("vdp"), QJsonValue("1.0"));
        const QJsonArray listen = after.value("server").toObject().value("listen").toArray();
        QCOMPARE(listen.size(), 2);
        QCOMPARE(listen.at(0).toObject().value("address"), QJsonValue("10.0.0.5"));
        QCOMPARE(after.value("project").toObject().value("name"), QJsonValue("tower"));
        QVERIFY(!after.contains("dt"));
    }

    // A pending mark of the unit (changed(false)) reads nothing; the page's reset reads again.
    void serverPending()
    {
        settle(properties(3), bundle("1.0", {endpoint("10.0.0.8", 9000)}));
        const auto page = complete<ServerOnKinds<H::SopraSrvCtrl>>(3);
        settle(properties(3), QString());
        auto* unit = properties(3);
        unit->stored().setValue(bundle("1.0", {endpoint("10.0.0.9", 9000)}));
        unit->setActionPending(QUuid::createUuid(), QDateTime::currentDateTime(), QByteArray());
        const auto address = [&] {
            return page->property("serverProp").toJsonObject().value("server").toObject().value("listen").toArray().at(0)
                .toObject().value("address").toString();
        };
        QCOMPARE(address(), QStringLiteral("10.0.0.8"));
        page->cancel();
        QCOMPARE(address(), QStringLiteral("10.0.0.9"));
    }
};

BELVO_SHELL_TEST_MAIN(tst_ManagerPages)

#include "tst_managerpages.moc"
