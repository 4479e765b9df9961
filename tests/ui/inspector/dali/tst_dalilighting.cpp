// The DALI control gear page without a window: the gear kinds' pages over the real live gear
// classes of a registry whose session manager records every packet, their requests, saves,
// discovery and identity rows; the rights gate; and the page on the demo project's gear, whose
// simulated twins answer through the real UI session.
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "entities/session/DemoClasses.h"
#include "entities/session/SessionDoubles.h"
#include "ui/shell/support/ShellHost.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/CoreEntities.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/hardware/HardwareEntities.h"
#include "packets/interfaces/live/lighting/JIOVLDaliEL.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTW.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"
#include "packets/interfaces/live/lighting/JIOVLVintraInfo.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/InspectorResources.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/tiers/ManagerObject.h"
#include "packets/dali/ScanResult.h"
#include "packets/interfaces/live/lighting/JIOVLDaliManager.h"
#include "packets/items/AckItem.h"
#include "ui/inspector/dali/DaliBusRows.h"
#include "ui/inspector/dali/DaliLightingCtrl.h"
#include "ui/inspector/dali/DaliMgrCtrl.h"
#include "ui/shell/language/MessageController.h"
#include "ui/inspector/dali/DaliRawAssistante.h"
#include "ui/inspector/dali/VintraAssistante.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace H = Vesk::Orvel::Logic::HardwareControls;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::ShellHost;
using Engine::StoredChannelView;

namespace {

const char* const kPageUrl = "qrc:/Classic/Common/Bars/EntityInspector/Controls/DaliLighting.qml";

QSharedPointer<E::OVLEntities> g_kinds;

// The gear page over the registry of gear kinds instead of the session's: the page's own
// document, only its root element named for this class.
class KindsDaliLightingCtrl : public H::DaliLightingCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override
    {
        return g_kinds ? g_kinds->getProvider(entityId()) : QSharedPointer<E::ProviderObject>();
    }
};

QString className(int cls)
{
    return QString::fromLatin1(QMetaEnum::fromType<R::ClassId::Enum>().valueToKey(cls));
}

// "get:Class" or "set:Class=value" per item of one packet.
QStringList packet(const BelvoTest::RecordingNavoManager::SynBundle& bundle)
{
    QStringList out;
    for (const auto& item : bundle.items) {
        QString text = (item->action() == R::Action::get ? QStringLiteral("get:") : QStringLiteral("set:"))
                       + className(int(item->get_address()->cls()));
        if (item->action() != R::Action::get && item->get_data())
            text += QLatin1Char('=')
                    + QString::fromUtf8(QJsonDocument(item->get_data()->save()).toJson(QJsonDocument::Compact));
        out << text;
    }
    return out;
}

template<typename T>
void settle(IStoredChannel* unit, const T& value)
{
    unit->setData<T>(QUuid::createUuid(), QDateTime::currentDateTime(), value, false, false, false);
}

QStringList rows(const H::EntityCtrl& page)
{
    QStringList out;
    for (const QJsonValue& row : page.info())
        out << row.toObject().value("key").toString() + QLatin1Char('=')
                   + row.toObject().value("val").toVariant().toString();
    return out;
}

// The item of that name under `root` in the item tree (a repeater's cells are items of its row,
// not its objects' children).
QQuickItem* itemNamed(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root ? root->childItems() : QList<QQuickItem*>()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

QString shown(QObject* view)
{
    auto* box = view ? view->findChild<QQuickItem*>(QStringLiteral("box")) : nullptr;
    return box ? box->property("text").toString() : QStringLiteral("<no box>");
}


// The DALI manager page over a registry of bus managers of its own: a DALI line whose address 1
// holds a dimmer, a relay bound after it and a light sensor's device, with a group, a broadcast,
// a second dimmer and a push button; a gateway, a controller's DALI module, and a manager of
// another bus.
QSharedPointer<E::OVLEntities> g_buses;

class BusDaliMgrCtrl : public H::DaliMgrCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ManagerObject> lookupManager() const override
    {
        return g_buses ? g_buses->getManager(entityId()) : QSharedPointer<E::ManagerObject>();
    }
};

const char* const kManagerPageUrl = "qrc:/Classic/Common/Bars/EntityInspector/Controls/DaliMgrEntity.qml";

R::OVLBusFUnit* busOf(int managerId)
{
    auto* dali = dynamic_cast<R::JIOVLDaliManager*>(g_buses->getManager(managerId).data());
    return dali ? dali->bus() : nullptr;
}

QJsonObject parsed(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

namespace {
} // namespace

class tst_DaliLighting : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    BelvoTest::RecordingNavoManager m_manager;
    std::unique_ptr<E::EntityFactory> m_factory;
    QString m_document;
    QString m_managerDocument;

    // The manager page as the inspector makes it, over the bus managers' registry.
    std::unique_ptr<H::DaliMgrCtrl> managerPage(int id)
    {
        QString text = m_managerDocument;
        text.replace(QStringLiteral("\nDaliMgrCtrl {"), QStringLiteral("\nBusDaliMgrCtrl {"));
        text.replace(QStringLiteral("    id: ctrl\n"), QStringLiteral("    id: ctrl\n    entityId: %1\n").arg(id));
        QQmlComponent component(ShellHost::instance());
        component.setData(text.toUtf8(), QUrl(QString::fromLatin1(kManagerPageUrl)));
        std::unique_ptr<QObject> made(component.create());
        if (!made)
            qWarning() << component.errors();
        return std::unique_ptr<H::DaliMgrCtrl>(qobject_cast<H::DaliMgrCtrl*>(made.release()));
    }

    static L::ZirConfigurator* configurator() { return L::ZirConfigurator::m_current; }

    // The page's progress bar closed, and gone.
    static void closeBar(H::DaliMgrCtrl* page)
    {
        QPointer<QObject> bar = page->progressBar();
        if (!bar)
            return;
        QVERIFY(QMetaObject::invokeMethod(bar.data(), "close"));
        QTRY_VERIFY(bar.isNull());
        QVERIFY(!page->progressBar());
    }

    // The progress bar's rows as "number address types gtin devId".
    static QStringList barRows(QObject* bar)
    {
        auto* model = qobject_cast<QAbstractItemModel*>(bar->property("devices").value<QObject*>());
        QStringList out;
        if (!model)
            return {QStringLiteral("<no model>")};
        const auto roles = model->roleNames();
        const auto role = [&](const char* name) { return roles.key(QByteArray(name)); };
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex at = model->index(row, 0);
            QStringList cells;
            for (const char* name : {"number", "address", "types", "gtin", "devId"})
                cells << model->data(at, role(name)).toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

    // The page as the inspector makes it: id and fetch flag set before completion.
    std::unique_ptr<H::DaliLightingCtrl> page(int id, bool kinds, bool initialGet = false)
    {
        QString text = m_document;
        if (kinds)
            text.replace(QStringLiteral("\nDaliLightingCtrl {"), QStringLiteral("\nKindsDaliLightingCtrl {"));
        text.replace(QStringLiteral("    id: ctrl\n"), QStringLiteral("    id: ctrl\n    entityId: %1\n    initialGet: %2\n")
                                                           .arg(id)
                                                           .arg(initialGet ? "true" : "false"));
        QQmlComponent component(ShellHost::instance());
        component.setData(text.toUtf8(), QUrl(QString::fromLatin1(kPageUrl)));
        std::unique_ptr<QObject> made(component.create());
        if (!made)
            qWarning() << component.errors();
        return std::unique_ptr<H::DaliLightingCtrl>(qobject_cast<H::DaliLightingCtrl*>(made.release()));
    }

    static StoredChannelView* view(const QObject* page, const char* name)
    {
        return qobject_cast<StoredChannelView*>(page->property(name).value<QObject*>());
    }

    QSharedPointer<E::ProviderObject> kind(int id) { return g_kinds->getProvider(id); }

    QVector<BelvoTest::RecordingNavoManager::SynBundle>& sent() { return m_manager.synBundles; }

private slots:
    void initTestCase()
    {
        m_options = UiSessionTest::registerDemoClasses();
        Engine::initInspectorResources();
        Engine::registerInspectorQmlTypes();
        qmlRegisterType<KindsDaliLightingCtrl>("Orvel", 1, 0, "KindsDaliLightingCtrl");
        QFile file(QStringLiteral(":/Classic/Common/Bars/EntityInspector/Controls/DaliLighting.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_document = QString::fromUtf8(file.readAll());
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        QVERIFY(waitForProject(1001));

        const auto device = [](int address) {
            return QJsonObject{{"binding", "Device"}, {"group", 0}, {"device", address}};
        };
        RegistryTest::ProjectJson records;
        records.server(1, "Sopra");
        records.manager(11, "Dali", 1).manager(12, "Vintra", 1).manager(13, "KestraDali", 1);
        records.provider(149, "DaliDimmer", 11, device(4))
            .provider(150, "DaliRelay", 11, device(5))
            .provider(151, "DaliTunableWhite", 11, device(6))
            .provider(155, "DaliRgbwaf", 11, device(7))
            .provider(156, "DaliEmergency", 11, device(8))
            .provider(160, "VintraDimmer", 12, device(9))
            .provider(169, "KestraDaliTunableWhite", 13, device(10))
            .provider(170, "DaliDimmer", 11, QJsonObject{{"binding", "Group"}, {"group", 3}, {"device", 0}})
            .provider(171, "DaliDimmer", 11, QJsonObject{{"binding", "Broadcast"}, {"group", 0}, {"device", 0}})
            .provider(172, "DaliLightSensor", 11, device(11));
        m_factory = std::make_unique<E::EntityFactory>(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerCoreEntities(*m_factory, simulated);
        E::registerHardwareEntities(*m_factory, simulated);
        RegistryTest::addGenericClasses(*m_factory);
        g_kinds = QSharedPointer<E::OVLEntities>::create(&m_manager, nullptr, nullptr, 1, *m_factory);
        BelvoTest::MessageCapture quiet;
        RegistryTest::build(*g_kinds, records.root());

        qmlRegisterType<BusDaliMgrCtrl>("Orvel", 1, 0, "BusDaliMgrCtrl");
        QFile managerFile(QStringLiteral(":/Classic/Common/Bars/EntityInspector/Controls/DaliMgrEntity.qml"));
        QVERIFY(managerFile.open(QIODevice::ReadOnly));
        m_managerDocument = QString::fromUtf8(managerFile.readAll());
        RegistryTest::ProjectJson buses;
        buses.server(1, "Sopra");
        buses.manager(21, "Dali", 1, QJsonObject{{"bus", "dali/7"}, {"pollRate", 250}})
            .manager(22, "Vintra", 1, QJsonObject{{"ip", "127.0.0.1"}, {"pollRate", 300}})
            .manager(23, "KestraDali", 1, QJsonObject{{"pollRate", 400}, {"class", 1}})
            .manager(24, "Knx", 1, QJsonObject{{"bus", "knx/1"}, {"pollRate", 500}});
        buses.provider(201, "DaliDimmer", 21, device(1))
            .provider(202, "DaliRelay", 21, device(1))
            .provider(203, "DaliDimmer", 21, QJsonObject{{"binding", "Group"}, {"group", 3}, {"device", 0}})
            .provider(204, "DaliDimmer", 21, QJsonObject{{"binding", "Broadcast"}, {"group", 0}, {"device", 0}})
            .provider(205, "DaliLightSensor", 21, device(1))
            .provider(206, "DaliDimmer", 21, device(2))
            .provider(207, "DaliPushButton", 21, device(3))
            .provider(221, "VintraDimmer", 22, QJsonObject{{"channel", 4}})
            .provider(222, "VintraRelay", 22, QJsonObject{{"channel", 5}})
            .provider(231, "KestraDaliDimmer", 23, device(6))
            .provider(232, "KestraDaliPresenceSensor", 23, device(6));
        g_buses = QSharedPointer<E::OVLEntities>::create(&m_manager, nullptr, nullptr, 1, *m_factory);
        RegistryTest::build(*g_buses, buses.root());
    }

    void cleanupTestCase()
    {
        g_buses.reset();
        g_kinds.reset();
        reset();
        E::clearSimulatedRegistry();
    }

    void init() { sent().clear(); }

    // Get: the gear's own functions in one packet by its kind, then the active assistants' own.
    void requests_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("own");
        QTest::addColumn<QString>("lastOwn");
        QTest::addColumn<QStringList>("assistants");  // per assistant packet: its size and first class

        const QStringList raw7{"7:DaliRelay_Types"};
        QTest::newRow("relay") << 150 << 12 << "DaliRelay_DimmingCurve" << raw7;
        QTest::newRow("emergency") << 156 << 26 << "DaliEmergency_UntilNextDurationTest" << QStringList{"7:DaliEmergency_Types"};
        QTest::newRow("Kestra tunable white") << 169 << 15 << "KestraDaliTunableWhite_Coolest"
                                              << QStringList{"7:KestraDaliTunableWhite_Types"};
        QTest::newRow("colour") << 155 << 13 << "DaliRgbwaf_ChannelsCount" << QStringList{"7:DaliRgbwaf_Types"};
        QTest::newRow("Vintra dimmer") << 160 << 12 << "VintraDimmer_DimmingCurve" << QStringList{"2:VintraDimmer_Types"};
        QTest::newRow("group bound") << 170 << 12 << "DaliDimmer_DimmingCurve" << QStringList();
        QTest::newRow("broadcast") << 171 << 12 << "DaliDimmer_DimmingCurve" << QStringList();
    }

    void requests()
    {
        QFETCH(int, id);
        QFETCH(int, own);
        QFETCH(QString, lastOwn);
        QFETCH(QStringList, assistants);
        const auto page = this->page(id, true);
        QVERIFY(page);
        QVERIFY(sent().isEmpty());
        page->load();
        QCOMPARE(sent().size(), 1 + assistants.size());
        const QStringList first = packet(sent().at(0));
        QCOMPARE(first.size(), own);
        QVERIFY2(first.first().endsWith("_Discovery"), qPrintable(first.first()));
        QCOMPARE(first.at(1).section(QLatin1Char('_'), 1), QStringLiteral("CurrentLevelRaw"));
        QCOMPARE(first.last(), "get:" + lastOwn);
        for (int n = 0; n < assistants.size(); ++n) {
            const QStringList items = packet(sent().at(1 + n));
            QCOMPARE(QString::number(items.size()) + ":" + items.first().mid(4), assistants.at(n));
        }
        QVERIFY(page->isEnabled());
    }

    // A gear type outside the ten has none of its own to ask, yet its identity is asked for; a
    // page with initialGet asks at completion.
    void requestsOther()
    {
        const auto page = this->page(160, true, true);
        QCOMPARE(sent().size(), 2);
        sent().clear();
        // The page asks by type: the light sensor has no gear page, no lighting aspect, nothing.
        const auto sensor = this->page(172, true, true);
        QVERIFY(sensor);
        QVERIFY(sent().isEmpty());
        QCOMPARE(view(sensor.get(), "curLevel")->channel(), nullptr);
        QVERIFY(!sensor->vintraAssistant());
        QVERIFY(!sensor->rawAssistant());
        sensor->save();
        sensor->setDiscovery(true);
        QVERIFY(sent().isEmpty());
    }

    // The gear kind's properties and tabs, bound views by kind; none without a provider.
    void kinds_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("flags");  // EL Dm Rl TW RGBWAF
        QTest::addColumn<int>("bound");
        QTest::newRow("dimmer") << 149 << "01000" << 11;
        QTest::newRow("relay") << 150 << "00100" << 11;
        QTest::newRow("tunable white") << 151 << "00010" << 14;
        QTest::newRow("colour") << 155 << "00001" << 12;
        QTest::newRow("emergency") << 156 << "10000" << 25;
        QTest::newRow("Kestra tunable white") << 169 << "00010" << 14;
        QTest::newRow("no provider") << 9999 << "00000" << 0;
    }

    void kinds()
    {
        QFETCH(int, id);
        QFETCH(QString, flags);
        QFETCH(int, bound);
        BelvoTest::MessageCapture quiet(false);
        const auto page = this->page(id, true);
        QVERIFY(page);
        QString shownFlags;
        for (const char* name : {"isELCtrl", "isDmCtrl", "isRlCtrl", "isTWCtrl", "isRGBWAFCtrl"})
            shownFlags += page->property(name).toBool() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(shownFlags, flags);
        int views = 0;
        for (const char* name : {"minPhLevel", "curLevel", "minLevel", "maxLevel", "powerOnLevel", "sysFailLevel", "scenes",
                                 "groups", "fadeTime", "fadeRate", "dimmingCurve", "chargeLevel", "emergencyMode",
                                 "emergencyLevel", "emergencyMinLevel", "emergencyMaxLevel", "daysBetweenFunctionTest",
                                 "weeksBetweenDurationTest", "emergencyStatus", "hardwiredSettings", "failureStatus",
                                 "durationTestResult", "ratedDuration", "untilNextFunctionTest", "untilNextDurationTest",
                                 "curTmp", "warmestTmp", "coolestTmp", "channelsCount"})
            views += view(page.get(), name)->channel() ? 1 : 0;
        QCOMPARE(views, bound);
        const auto tab = [&](const char* name) {
            return page->findChild<QQuickItem*>(QLatin1String(name))->isVisible();
        };
        QCOMPARE(tab("emergencyPage"), flags.at(0) == QLatin1Char('1'));
        QCOMPARE(tab("temperaturePage"), flags.at(3) == QLatin1Char('1'));
        QCOMPARE(tab("colorPage"), flags.at(4) == QLatin1Char('1'));
        if (id == 9999) {
            QCOMPARE(page->info(), QJsonArray());
            page->load();
            page->save();
            page->setDiscovery(true);
            QVERIFY(sent().isEmpty());
        }
    }

    // The binding row before the provider's own, all in caption order; the identity rows of a
    // gear on one address only.
    void bindingRows_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("device") << 149 << QStringList{"DALI Address=4", "Id=149", "Name=record 149", "Type=DaliDimmer"};
        QTest::newRow("group") << 170 << QStringList{"DALI Group=3", "Id=170", "Name=record 170", "Type=DaliDimmer"};
        QTest::newRow("broadcast") << 171 << QStringList{"DALI Broadcast=", "Id=171", "Name=record 171", "Type=DaliDimmer"};
    }

    void bindingRows()
    {
        QFETCH(int, id);
        QFETCH(QStringList, expected);
        const auto page = this->page(id, true);
        QCOMPARE(rows(*page), expected);
    }

    // Identity rows: only non-empty values at completion, later only settled ones, once.
    void identityRows()
    {
        const auto gear = kind(149);
        auto* info = dynamic_cast<R::JIOVLKestraDaliInfo*>(gear.data());
        auto* types = dynamic_cast<R::JIOVLDaliTypeInfo*>(gear.data());
        settle(info->gtin(), QStringLiteral("4052899<b>"));
        {
            const auto page = this->page(149, true);
            QVERIFY(page->rawAssistant()->isActive());
            QVERIFY(!page->vintraAssistant()->isActive());
            QVERIFY(rows(*page).contains("Gtin=4052899<b>"));
            QVERIFY(!rows(*page).join('|').contains("Serial"));
            QSignalSpy infoChanged(page.get(), &H::EntityCtrl::infoChanged);
            const QUuid key = QUuid::createUuid();
            types->types()->setActionPending(key, QDateTime::currentDateTime(), QByteArray());
            QVERIFY(!rows(*page).join('|').contains("Types"));
            types->types()->setData<QVector<unsigned char>>(key, QDateTime::currentDateTime(), {6, 8}, false, false, false);
            QVERIFY(rows(*page).contains("Types=6;8"));
            QCOMPARE(infoChanged.size(), 1);
            for (auto* unit : {info->gtinOem(), info->serial(), info->serialOem(), info->firmwareVersion(), info->hardwareVersion()})
                settle(unit, QStringLiteral("v"));
            QCOMPARE(rows(*page),
                     QStringList({"DALI Address=4", "Firmware Version=v", "Gtin=4052899<b>", "Gtin Oem=v", "Hardware Version=v",
                                  "Id=149", "Name=record 149", "Serial=v", "Serial Oem=v", "Type=DaliDimmer", "Types=6;8"}));
        }
        // Bound to a group: active, but neither rows nor requests.
        auto* grouped = dynamic_cast<R::JIOVLKestraDaliInfo*>(kind(170).data());
        settle(grouped->gtin(), QStringLiteral("1"));
        const auto page = this->page(170, true);
        QVERIFY(page->rawAssistant()->isActive());
        QVERIFY(!rows(*page).join('|').contains("Gtin"));
        // The Vintra dimmer: types and version.
        auto* vintra = kind(160).data();
        settle(dynamic_cast<R::JIOVLDaliTypeInfo*>(vintra)->types(), QVector<unsigned char>{6, 8});
        const auto vintraPage = this->page(160, true);
        QVERIFY(vintraPage->vintraAssistant()->isActive());
        QVERIFY(!vintraPage->rawAssistant()->isActive());
        QVERIFY(rows(*vintraPage).contains("Types=6;8"));
        settle(dynamic_cast<R::JIOVLVintraInfo*>(vintra)->version(), QStringLiteral("2.4.1"));
        QVERIFY(rows(*vintraPage).contains("Version=2.4.1"));
    }

    // Save: one packet in the set order, only differing values, levels clamped, a value that
    // does not convert sends nothing for its row; read-only rows never.
    void save()
    {
        const auto gear = kind(156);
        auto* lighting = dynamic_cast<R::JIOVLDaliLighting*>(gear.data());
        R::JIOVLDaliEL* el = lighting->elInterface();
        QVERIFY(el);
        settle(lighting->curLevelRaw(), (unsigned char)(10));
        settle(lighting->minLevelRaw(), (unsigned char)(1));
        settle(lighting->maxLevelRaw(), (unsigned char)(254));
        settle(lighting->sceneLevelsRaw(), QVector<R::IdxVal<unsigned char>>{{3, 40}, {4, 255}});
        settle(lighting->groups(), QVector<R::IdxVal<bool>>{{5, false}, {6, true}});
        settle(el->emergencyMinLevelRaw(), (unsigned char)(10));
        settle(el->emergencyMaxLevelRaw(), (unsigned char)(200));
        settle(el->emergencyLevelRaw(), (unsigned char)(50));
        const auto page = this->page(156, true);
        QVERIFY(!page->changed());
        page->save();
        QVERIFY(sent().isEmpty());

        QObject* scenes = view(page.get(), "scenes");
        QObject* groups = view(page.get(), "groups");
        QMetaObject::invokeMethod(groups, "toggle", Q_ARG(QVariant, 5));
        QVERIFY(page->changed());
        QMetaObject::invokeMethod(groups, "toggle", Q_ARG(QVariant, 5));
        QVERIFY(!page->changed());
        page->save();
        QVERIFY(sent().isEmpty());

        view(page.get(), "minLevel")->setValue(300);
        view(page.get(), "curLevel")->setValue(QStringLiteral("bright"));
        view(page.get(), "minPhLevel")->setValue(3);
        view(page.get(), "emergencyStatus")->setValue(255);
        view(page.get(), "fadeTime")->setValue(4);
        view(page.get(), "dimmingCurve")->setValue(1);
        view(page.get(), "emergencyLevel")->setValue(60);
        view(page.get(), "weeksBetweenDurationTest")->setValue(12);
        QMetaObject::invokeMethod(groups, "toggle", Q_ARG(QVariant, 6));
        // Scene 3 set as the number bar's answer leaves it.
        QObject* cells = nullptr;
        for (QObject* child : scenes->findChildren<QObject*>())
            if (QByteArray(child->metaObject()->className()) == "QQmlListModel")
                cells = child;
        QVERIFY(cells);
        QVERIFY(QMetaObject::invokeMethod(cells, "setProperty", Q_ARG(int, 3), Q_ARG(QString, "val"), Q_ARG(QVariant, 100)));
        QVariant anyScene;
        QVERIFY(QMetaObject::invokeMethod(scenes, "someSceneChanged", Q_RETURN_ARG(QVariant, anyScene)));
        scenes->setProperty("changed", anyScene);
        BelvoTest::MessageCapture cap;
        page->save();
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);  // "bright" is no level
        QCOMPARE(sent().size(), 1);
        QCOMPARE(packet(sent().at(0)).join(QLatin1Char('\n')),
                 QStringList({R"(set:DaliEmergency_MinLevelRaw={"value":255})",
                              R"(set:DaliEmergency_SceneLevelsRaw={"value":[{"index":3,"value":100}]})",
                              R"(set:DaliEmergency_Groups={"value":[{"index":6,"value":false}]})",
                              R"(set:DaliEmergency_FadeTime={"value":"ft20"})",
                              R"(set:DaliEmergency_DimmingCurve={"value":"Linear"})",
                              R"(set:DaliEmergency_EmergencyLevelRaw={"value":60})",
                              R"(set:DaliEmergency_WeeksBetweenDurationTest={"value":12})"}).join(QLatin1Char('\n')));
        QVERIFY(!page->isEnabled());
        page->cancel();
        QVERIFY(!page->changed());
    }

    // Temperatures go out as 16-bit numbers.
    void saveTemperatures()
    {
        const auto page = this->page(169, true);
        view(page.get(), "curTmp")->setValue(4000);
        view(page.get(), "coolestTmp")->setValue(70000);
        page->save();
        QCOMPARE(sent().size(), 1);
        QCOMPARE(packet(sent().at(0)), QStringList({R"(set:KestraDaliTunableWhite_Temperature={"value":4000})",
                                                    R"(set:KestraDaliTunableWhite_Coolest={"value":65535})"}));
        page->cancel();
    }

    // Discovery: one set of the bool; the properties follow the unit's pending and final states.
    void discovery()
    {
        const auto gear = kind(150);
        auto* unit = dynamic_cast<R::JIOVLDaliLighting*>(gear.data())->discovery();
        const auto page = this->page(150, true);
        QCOMPARE(page->property("discoveryIsValid").toBool(), false);
        settle(unit, false);
        QCOMPARE(page->property("discoveryIsValid").toBool(), true);
        page->setDiscovery(true);
        QCOMPARE(sent().size(), 1);
        QCOMPARE(packet(sent().at(0)), QStringList({R"(set:DaliRelay_Discovery={"value":true})"}));
        QCOMPARE(sent().at(0).items.at(0)->get_address()->save().contains("path"), true);
        const QUuid key = QUuid::createUuid();
        unit->setActionPending(key, QDateTime::currentDateTime(), QByteArray());
        QCOMPARE(page->property("askDiscovery").toBool(), true);
        QCOMPARE(page->property("discovery").toBool(), false);
        unit->setData<bool>(key, QDateTime::currentDateTime(), true, false, false, false);
        QCOMPARE(page->property("askDiscovery").toBool(), false);
        QCOMPARE(page->property("discovery").toBool(), true);
        QVERIFY(page->isEnabled());
        unit->setData<bool>(QUuid::createUuid(), QDateTime::currentDateTime(), true, false, false, true);
        QCOMPARE(page->property("discoveryIsValid").toBool(), false);
    }

    // The project's root location without Editor: neither save nor discovery sends, each warns.
    void rightsGate()
    {
        const auto page = this->page(149, true);
        E::Project* project = session().project().data();
        project->initAR({{project->rootLocId(), Auth::AccessRights::Reviewer}});
        view(page.get(), "maxLevel")->setValue(100);
        {
            BelvoTest::MessageCapture cap;
            page->save();
            page->setDiscovery(true);
            QCOMPARE(cap.texts(QtWarningMsg).filter("record 149").size(), 2);
        }
        project->releaseAR();
        QVERIFY(sent().isEmpty());
        QVERIFY(page->isEnabled());
        page->save();
        QCOMPARE(sent().size(), 1);
        page->cancel();
    }

    // What the views show: levels through the chosen curve, the mask, a curve switched unsaved.
    void views()
    {
        const auto gear = kind(156);
        auto* lighting = dynamic_cast<R::JIOVLDaliLighting*>(gear.data());
        R::JIOVLDaliEL* el = lighting->elInterface();
        settle(lighting->dimmingCurve(), R::DMCurve::Logarithmic);
        settle(lighting->powerOnLevelRaw(), (unsigned char)(255));
        settle(lighting->curLevelRaw(), (unsigned char)(254));
        settle(lighting->maxLevelRaw(), (unsigned char)(1));
        settle(el->emergencyMinLevelRaw(), (unsigned char)(255));
        settle(el->emergencyLevelRaw(), (unsigned char)(255));
        settle(lighting->sceneLevelsRaw(), QVector<R::IdxVal<unsigned char>>{{0, 1}, {1, 254}, {2, 255}});
        const auto page = this->page(156, true);
        const auto cellText = [&](int index) {
            QQuickItem* cell = itemNamed(view(page.get(), "scenes"), QStringLiteral("scene%1").arg(index));
            QQuickItem* text = itemNamed(cell, QStringLiteral("valueText"));
            return text ? text->property("text").toString() : QStringLiteral("<no cell>");
        };
        const auto frame = [&](int index) {
            QQuickItem* cell = itemNamed(view(page.get(), "scenes"), QStringLiteral("scene%1").arg(index));
            return cell ? cell->property("frameColor").value<QColor>() : QColor();
        };
        QCOMPARE(cellText(0), QStringLiteral("0.100"));
        QCOMPARE(cellText(1), QStringLiteral("100"));
        QCOMPARE(cellText(2), QStringLiteral("MASK"));
        // Scenes the gear did not report stand out.
        QCOMPARE(frame(3), QColor("yellow"));
        QVERIFY(frame(0) != QColor("yellow"));
        const auto power = [&](int arc) {
            QVariant out;
            QMetaObject::invokeMethod(page.get(), "powerValue", Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, arc));
            return out.toString();
        };
        QCOMPARE(power(0), QStringLiteral("0"));
        QCOMPARE(power(1), QStringLiteral("0.100"));
        QCOMPARE(power(254), QStringLiteral("100"));
        QCOMPARE(shown(view(page.get(), "powerOnLevel")), QStringLiteral("MASK"));
        QCOMPARE(shown(view(page.get(), "curLevel")), QStringLiteral("100.000"));
        QCOMPARE(shown(view(page.get(), "maxLevel")), QStringLiteral("0.100"));
        view(page.get(), "dimmingCurve")->setValue(1);
        QCOMPARE(power(1), QStringLiteral("0.394"));
        QCOMPARE(cellText(0), QStringLiteral("0.394"));
        QCOMPARE(cellText(1), QStringLiteral("100"));
        QCOMPARE(shown(view(page.get(), "maxLevel")), QStringLiteral("0.394"));
        QObject* emergency = view(page.get(), "emergencyLevel");
        QCOMPARE(shown(emergency), QStringLiteral("MASK"));
        QCOMPARE(emergency->property("editable").toBool(), false);
        settle(el->emergencyMinLevelRaw(), (unsigned char)(10));
        settle(el->emergencyMaxLevelRaw(), (unsigned char)(200));
        QCOMPARE(emergency->property("editable").toBool(), true);
        page->cancel();
    }

    // A page that goes while its bundles are unanswered leaves nothing that the answers reach.
    void pageGoesFirst()
    {
        const auto gear = kind(149);
        const int before = gear->refCount();
        {
            const auto page = this->page(149, true, true);
            QCOMPARE(sent().size(), 2);
        }
        QCOMPARE(gear->refCount(), before);
        auto* info = dynamic_cast<R::JIOVLKestraDaliInfo*>(gear.data());
        settle(info->serial(), QStringLiteral("after"));
        settle(dynamic_cast<R::JIOVLDaliLighting*>(gear.data())->discovery(), true);
    }

    // On the demo project: the twin of "Dimmer 101" answers the page's requests.
    void demoGear()
    {
        const auto page = this->page(2, false, true);
        QVERIFY(page);
        QTRY_VERIFY(rows(*page).join('|').contains("Gtin="));
        QVERIFY(rows(*page).contains("DALI Address=1"));
        QTRY_VERIFY(view(page.get(), "curLevel")->valid());
        QTRY_VERIFY(page->property("discoveryIsValid").toBool());
        // A scene level and the minimum saved: the page waits for both answers, then shows them.
        StoredChannelView* minimum = view(page.get(), "minLevel");
        QTRY_VERIFY(minimum->valid() && view(page.get(), "scenes")->valid());
        const int newMinimum = minimum->current().toInt() == 20 ? 21 : 20;
        minimum->setValue(newMinimum);
        QObject* scenes = view(page.get(), "scenes");
        QObject* cells = nullptr;
        for (QObject* child : scenes->findChildren<QObject*>())
            if (QByteArray(child->metaObject()->className()) == "QQmlListModel")
                cells = child;
        QVERIFY(QMetaObject::invokeMethod(cells, "setProperty", Q_ARG(int, 3), Q_ARG(QString, "val"), Q_ARG(QVariant, 100)));
        QVariant anyScene;
        QVERIFY(QMetaObject::invokeMethod(scenes, "someSceneChanged", Q_RETURN_ARG(QVariant, anyScene)));
        scenes->setProperty("changed", anyScene);
        QVERIFY(page->changed());
        page->save();
        QVERIFY(!page->isEnabled());
        QTRY_VERIFY(page->isEnabled());
        QVERIFY(!page->changed());
        QCOMPARE(minimum->current().toInt(), newMinimum);
        QVariant scene;
        QVERIFY(QMetaObject::invokeMethod(scenes, "info", Q_RETURN_ARG(QVariant, scene), Q_ARG(QVariant, 3)));
        QCOMPARE(scene.toMap().value("cur").toInt(), 100);
        // A second Get: every answer in (the discovery state pending, then final), both values kept.
        QSignalSpy asked(page.get(), SIGNAL(askDiscoveryChanged()));
        page->load();
        QTRY_COMPARE(asked.size(), 2);
        QCOMPARE(minimum->current().toInt(), newMinimum);
        QVERIFY(QMetaObject::invokeMethod(scenes, "info", Q_RETURN_ARG(QVariant, scene), Q_ARG(QVariant, 3)));
        QCOMPARE(scene.toMap().value("cur").toInt(), 100);
        QVERIFY(scene.toMap().value("init").toBool());
        const auto emergency = this->page(10, false, true);
        QVERIFY(emergency->property("isELCtrl").toBool());
        QTRY_VERIFY(view(emergency.get(), "emergencyStatus")->valid());
    }

    // The DALI manager page. Completion: the DALI rows of its type before the manager's own, in
    // caption order, and the lamp bound at the configurator's address; nothing for a manager
    // without a bus or no manager at all.
    void managerCompletion_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected");
        const auto text = [](const char* key) { return Engine::MessageController::currentText(key); };
        const auto sorted = [](QStringList rows) {
            rows.sort();
            return rows;
        };
        QTest::newRow("DALI") << 21
                              << sorted({text("barInspectorBusTopic") + "=dali/7", text("barInspectorPollRate") + "=250",
                                         "Id=21", "Name=record 21", "Type=Dali"})
                              << 202;
        QTest::newRow("gateway") << 22
                                 << sorted({text("barInspectorPollRate") + "=300", "Id=22", "Name=record 22", "Type=Vintra"})
                                 << -1;
        QTest::newRow("controller") << 23
                                    << sorted({text("barInspectorPollRate") + "=400", "Id=23", "Name=record 23",
                                               "Type=KestraDali"})
                                    << -1;
        QTest::newRow("another bus") << 24 << QStringList() << -1;
        QTest::newRow("no manager") << 9999 << QStringList() << -1;
    }

    void managerCompletion()
    {
        QFETCH(int, id);
        QFETCH(QStringList, expected);
        QFETCH(int, selected);
        configurator()->setDaliAddress(1);
        BelvoTest::MessageCapture quiet(false);
        const auto page = managerPage(id);
        QVERIFY(page);
        QCOMPARE(rows(*page), expected);
        QCOMPARE(page->selectedProvider() ? page->selectedProvider()->devId() : -1, selected);
        QCOMPARE(page->daliAddress(), 1);
        QVERIFY(!page->changed());
        page->busSave(0, 0, false);
        page->busGet();
        if (expected.isEmpty())
            QVERIFY(sent().isEmpty());
        else
            QCOMPARE(sent().size(), 2);
        QCOMPARE(page->progressBar() != nullptr, !expected.isEmpty());
        closeBar(page.get());
    }

    // A run: one item under a fresh key that is entered as a run before it leaves, at the bus
    // function of the manager with its path; commands and scopes out of range go to the nearest,
    // and "intersect" is the box as ticked.
    void busRun_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QJsonObject>("data");
        const int dali = R::ClassId::Dali_Bus;
        QTest::newRow("scan") << 21 << 0 << 0 << false << dali
                              << parsed(R"({"index":0,"name":"","async":true,"command":"scan","parameters":{"scope":"all"}})");
        QTest::newRow("below range") << 21 << -1 << -5 << false << dali
                                     << parsed(R"({"index":0,"name":"","async":true,"command":"scan","parameters":{"scope":"all"}})");
        QTest::newRow("above range") << 21 << 7 << 9 << false << dali
                                     << parsed(R"({"index":0,"name":"","async":true,"command":"extend",
                                                   "parameters":{"scope":"dali2","intersect":false}})");
        QTest::newRow("scan ignores the box") << 21 << 0 << 2 << true << dali
                                              << parsed(R"({"index":0,"name":"","async":true,"command":"scan",
                                                            "parameters":{"scope":"dali2"}})");
        QTest::newRow("construct, box ticked") << 21 << 1 << 1 << true << dali
                                               << parsed(R"({"index":0,"name":"","async":true,"command":"construct",
                                                             "parameters":{"scope":"dali1","intersect":true}})");
        QTest::newRow("gateway extend") << 22 << 2 << 0 << false << int(R::ClassId::Vintra_Bus)
                                        << parsed(R"({"index":0,"name":"","async":true,"command":"extend",
                                                      "parameters":{"scope":"all","intersect":false}})");
        QTest::newRow("controller construct") << 23 << 1 << 2 << false << int(R::ClassId::KestraDali_Bus)
                                              << parsed(R"({"index":0,"name":"","async":true,"command":"construct",
                                                            "parameters":{"scope":"dali2","intersect":false}})");
    }

    void busRun()
    {
        QFETCH(int, id);
        QFETCH(int, command);
        QFETCH(int, scope);
        QFETCH(bool, flag);
        QFETCH(int, cls);
        QFETCH(QJsonObject, data);
        const auto page = managerPage(id);
        R::OVLBusFUnit* bus = busOf(id);
        bus->pendingActions().clear();
        page->busSave(command, scope, flag);
        page->busSave(command, scope, flag);
        QCOMPARE(sent().size(), 2);
        QVector<QUuid> keys;
        for (const auto& bundle : sent()) {
            QCOMPARE(bundle.items.size(), 1);
            const R::SynItem* item = bundle.items.first().data();
            QCOMPARE(item->action(), R::Action::run);
            QCOMPARE(item->get_address()->id(), id);
            QCOMPARE(item->get_address()->cls(), cls);
            QVERIFY(item->get_address()->withPath());
            QCOMPARE(item->get_address()->path().size(), 1);
            QCOMPARE(item->get_address()->path().first()->value(), 1);
            QCOMPARE(item->get_data()->save(), data);
            QCOMPARE(bus->pendingActions().value(item->keyValue(), R::Action::Enum(-1)), R::Action::run);
            keys << item->keyValue();
        }
        QVERIFY(keys.first() != keys.last());
        closeBar(page.get());
    }

    // The state request: one get under a key entered as a get, no bar; an acknowledgement of it
    // that carries an error settles the state channel, which the control, with no bar, ignores.
    void stateRequest()
    {
        const auto page = managerPage(21);
        R::OVLBusFUnit* bus = busOf(21);
        bus->pendingActions().clear();
        page->busGet();
        QCOMPARE(sent().size(), 1);
        const R::SynItem* item = sent().first().items.first().data();
        QCOMPARE(item->action(), R::Action::get);
        QCOMPARE(item->get_address()->cls(), int(R::ClassId::Dali_Bus));
        QCOMPARE(item->get_address()->path().size(), 1);
        QCOMPARE(item->get_data()->save(), parsed(R"({"index":0})"));
        QCOMPARE(bus->pendingActions().value(item->keyValue(), R::Action::Enum(-1)), R::Action::get);
        QVERIFY(!page->progressBar());
        R::AckItem ack;
        ack.fill(QJsonObject{{"key", item->keyValue().toString(QUuid::WithoutBraces)},
                             {"error", QJsonObject{{"code", 3}, {"message", "busy"}}}});
        QSignalSpy settled(&bus->response(), &QMutable::changed);
        BelvoTest::MessageCapture quiet(false);
        bus->ProcessAckItem(&ack);
        QVERIFY(settled.contains(QVariantList{true}));
        QVERIFY(!bus->pendingActions().contains(item->keyValue()));
        QCOMPARE(sent().size(), 1);
    }

    // A run's bar: made once, reused with its rows by further runs, its caption the newest
    // command's; progress shown, exactly 100 asking for the state once; found rows; the state's
    // links; an empty state warns and keeps them. It outlives its page, which it no longer
    // reaches; closed, it is forgotten and the next run makes a new one.
    void progressBar()
    {
        configurator()->setDaliAddress(1);
        auto page = managerPage(21);
        R::OVLBusFUnit* bus = busOf(21);
        page->busSave(0, 0, false);
        QPointer<Engine::ModalBar> bar = page->progressBar();
        QVERIFY(bar);
        const auto caption = [&] { return bar->property("caption").value<QObject*>()->property("text").toString(); };
        QCOMPARE(caption(), QStringLiteral("Scan"));
        const auto found = [&](int total, const char* device) {
            settle(&bus->found(), R::BusFoundEvent{total, R::BusScope::all, parsed(device)});
        };
        found(1, R"({"address":1,"types":[6],"gtin":"<b>1</b>"})");
        found(2, R"({"address":1,"instances":[{"type":4}]})");
        {
            BelvoTest::MessageCapture cap;
            found(3, R"({"address":2})");
            QCOMPARE(cap.texts(QtWarningMsg).filter("invalid Bus Found data").size(), 1);
        }
        found(4, R"({"address":9,"types":[1]})");
        page->busSave(2, 0, false);
        QCOMPARE(page->progressBar(), bar.data());
        QCOMPARE(caption(), QStringLiteral("Extend"));
        page->busSave(1, 0, false);
        QCOMPARE(caption(), QStringLiteral("Construct"));
        QCOMPARE(barRows(bar), QStringList({"1 1 6 <b>1</b> -1", "2 1 4  -1", "4 9 1  -1"}));

        sent().clear();
        for (double value : {99.99, 100.0001}) {
            settle(&bus->progress(), value);
            QCOMPARE(bar->property("progress").toDouble(), value);
        }
        QVERIFY(sent().isEmpty());
        settle(&bus->progress(), 100.0);
        QCOMPARE(sent().size(), 1);
        QCOMPARE(sent().first().items.first()->action(), R::Action::get);

        settle(&bus->response(), R::BusGetResponce{parsed(R"({"managerID":21,"managerType":"Dali","scanIndex":0,
            "scanTime":"2026-01-01T00:00:00","scanData":{"devices":[{"address":1},{"address":9}],"devices2":[{"address":1}]}})")});
        QCOMPARE(barRows(bar), QStringList({"1 1 6 <b>1</b> 202", "2 1 4  205", "4 9 1  -1"}));
        // A get refused by the device side settles the state channel: what it still holds links
        // the rows found since.
        found(5, R"({"address":1,"types":[6]})");
        sent().clear();
        page->busGet();
        R::AckItem refused;
        refused.fill(QJsonObject{{"key", sent().first().items.first()->keyValue().toString(QUuid::WithoutBraces)},
                                 {"error", QJsonObject{{"code", 3}, {"message", "busy"}}}});
        {
            BelvoTest::MessageCapture quiet(false);
            bus->ProcessAckItem(&refused);
        }
        QCOMPARE(barRows(bar).last(), QStringLiteral("5 1 6  202"));
        const QStringList linked = barRows(bar);
        {
            BelvoTest::MessageCapture cap;
            settle(&bus->response(), R::BusGetResponce{QJsonObject()});
            QVERIFY(!cap.texts(QtWarningMsg).filter("Bus state data is empty").isEmpty());
        }
        QCOMPARE(barRows(bar), linked);

        page.reset();
        QVERIFY(bar);
        sent().clear();
        settle(&bus->progress(), 100.0);
        QVERIFY(sent().isEmpty());
        QVERIFY(QMetaObject::invokeMethod(bar.data(), "close"));
        QTRY_VERIFY(bar.isNull());

        page = managerPage(21);
        page->busSave(0, 0, false);
        closeBar(page.get());
        page->busSave(0, 0, false);
        QVERIFY(page->progressBar());
        QCOMPARE(barRows(page->progressBar()), QStringList());
        closeBar(page.get());
    }

    // The Bus tab is not offered for a broker source.
    void busTabBySource()
    {
        const auto shownFor = [this](const QVariant& broker) {
            ShellHost::instance()->rootContext()->setContextProperty(QStringLiteral("isMQTTSrc"), broker);
            const auto page = managerPage(21);
            return page->findChild<QQuickItem*>(QStringLiteral("busPage"))->isVisible();
        };
        QVERIFY(!shownFor(true));
        QVERIFY(shownFor(false));
    }

    // A progress report without a bar asks for nothing, whatever its value.
    void progressWithoutBar()
    {
        const auto page = managerPage(21);
        R::OVLBusFUnit* bus = busOf(21);
        for (double value : {99.99, 100.0, 100.0001})
            settle(&bus->progress(), value);
        QVERIFY(sent().isEmpty());
    }

    // Without Editor on the project's root location neither a run nor the blink goes out, each
    // warning with the manager's or the lamp's name, and no run key is left behind; the state
    // request is a read and goes.
    void managerRights()
    {
        configurator()->setDaliAddress(1);
        const auto page = managerPage(21);
        R::OVLBusFUnit* bus = busOf(21);
        bus->pendingActions().clear();
        E::Project* project = session().project().data();
        project->initAR({{project->rootLocId(), Auth::AccessRights::Reviewer}});
        {
            BelvoTest::MessageCapture cap;
            page->busSave(1, 0, false);
            page->setDiscovery(true);
            QCOMPARE(cap.texts(QtWarningMsg).filter("record 21").size(), 1);
            QCOMPARE(cap.texts(QtWarningMsg).filter("record 202").size(), 1);
        }
        QVERIFY(sent().isEmpty());
        QVERIFY(bus->pendingActions().isEmpty());
        QVERIFY(!page->progressBar());
        QVERIFY(!page->discovery());
        page->busGet();
        QCOMPARE(sent().size(), 1);
        project->releaseAR();
        page->setDiscovery(true);
        QCOMPARE(sent().size(), 2);
        page->setDiscovery(false);
    }

    // Address and group: clamped, stored with the configurator, signalled only when they change;
    // the expanders' states follow the configurator's mode at every read.
    void addressAndGroup()
    {
        const auto page = managerPage(21);
        QSignalSpy address(page.get(), &H::DaliMgrCtrl::daliAddressChanged);
        QSignalSpy group(page.get(), &H::DaliMgrCtrl::daliGroupChanged);
        configurator()->setDaliAddress(5);
        configurator()->setDaliGroup(5);
        page->setDaliAddress(64);
        QCOMPARE(configurator()->daliAddress(), 63);
        page->setDaliAddress(-3);
        QCOMPARE(configurator()->daliAddress(), 0);
        page->setDaliAddress(0);
        QCOMPARE(address.size(), 2);
        page->setDaliGroup(16);
        QCOMPARE(configurator()->daliGroup(), 15);
        page->setDaliGroup(-1);
        QCOMPARE(page->daliGroup(), 0);
        page->setDaliGroup(0);
        QCOMPARE(group.size(), 2);
        const L::ZirConfigurator::ConfigType mode = configurator()->configType();
        const QPair<L::ZirConfigurator::ConfigType, QString> modes[] = {
            {L::ZirConfigurator::CHANNEL, "expanded collapsed"},
            {L::ZirConfigurator::GROUP, "collapsed expanded"},
            {L::ZirConfigurator::UNDEFINED, "collapsed collapsed"}};
        for (const auto& [type, states] : modes) {
            configurator()->setConfigType(type);
            QCOMPARE(page->property("daliAddressES").toString() + ' ' + page->property("daliGroupES").toString(), states);
        }
        configurator()->setConfigType(mode);
    }

    // The blink: a set of the bool at the lamp's discovery class with its path; a new address
    // switches it off at the old lamp first, then takes the last lamp bound there; with none
    // there it stays off and sends nothing. The page going leaves a blinking lamp blinking.
    void blink()
    {
        configurator()->setDaliAddress(1);
        auto page = managerPage(21);
        QSignalSpy changed(page.get(), &H::DaliMgrCtrl::discoveryChanged);
        const auto relay = g_buses->getProvider(202);
        const int discoveryClass = dynamic_cast<R::JIOVLDaliLighting*>(relay.data())->discovery()->clsId();
        page->setDiscovery(true);
        page->setDiscovery(true);
        QCOMPARE(sent().size(), 1);
        const auto checkBlink = [&](int index, int devId, bool on) {
            const R::SynItem* item = sent().at(index).items.first().data();
            QCOMPARE(item->action(), R::Action::set);
            QCOMPARE(item->get_address()->id(), devId);
            QCOMPARE(item->get_address()->cls(), discoveryClass);
            QCOMPARE(item->get_address()->path().size(), 2);
            QCOMPARE(item->get_data()->save().value("value").toBool(), on);
        };
        checkBlink(0, 202, true);
        QCOMPARE(changed.size(), 1);
        page->setDaliAddress(2);
        QCOMPARE(sent().size(), 2);
        checkBlink(1, 202, false);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(page->selectedProvider()->devId(), 206);
        page->setDaliAddress(3);
        QVERIFY(!page->selectedProvider());
        page->setDiscovery(true);
        QVERIFY(!page->discovery());
        QCOMPARE(sent().size(), 2);
        page->setDaliAddress(2);
        page->setDiscovery(true);
        QCOMPARE(sent().size(), 3);
        page.reset();
        QCOMPARE(sent().size(), 3);
    }

    // A found device's row, from what the bus may send; a malformed object costs at most the
    // row and a warning.
    void foundRows_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("row");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QString>("gtin");
        QTest::addColumn<bool>("isDali2");
        QTest::newRow("gear") << R"({"address":4,"types":[6,8],"gtin":"4052899"})" << true << "4" << "6,8" << "4052899" << false;
        QTest::newRow("DALI-2") << R"({"address":5,"instances":[{"type":3},{"type":4}]})" << true << "5" << "3,4" << "" << true;
        QTest::newRow("both") << R"({"address":6,"types":[1],"instances":[{"type":3}]})" << true << "6" << "1" << "" << false;
        QTest::newRow("empty types") << R"({"address":7,"types":[]})" << true << "7" << "" << "" << false;
        QTest::newRow("neither") << R"({"address":8,"gtin":"1"})" << false << "" << "" << "" << false;
        QTest::newRow("address as sent") << R"({"address":"<b>9</b>","types":[6]})" << true << "<b>9</b>" << "6" << "" << false;
        QTest::newRow("types no list") << R"({"address":1,"types":"6,8"})" << true << "1" << "" << "" << false;
        QTest::newRow("instances no objects") << R"({"address":1,"instances":[3,"x"]})" << true << "1" << "0,0" << "" << true;
        QTest::newRow("no address") << R"({"types":[6]})" << true << "" << "6" << "" << false;
        QTest::newRow("empty") << R"({})" << false << "" << "" << "" << false;
    }

    void foundRows()
    {
        QFETCH(QString, json);
        QFETCH(bool, row);
        QFETCH(QString, address);
        QFETCH(QString, types);
        QFETCH(QString, gtin);
        QFETCH(bool, isDali2);
        BelvoTest::MessageCapture cap;
        const std::optional<H::FoundRow> made = H::foundRow(QJsonDocument::fromJson(json.toUtf8()).object());
        QCOMPARE(made.has_value(), row);
        QCOMPARE(cap.texts(QtWarningMsg).filter("invalid Bus Found data").size(), row ? 0 : 1);
        if (!made)
            return;
        QCOMPARE(made->address.toVariant().toString(), address);
        QCOMPARE(made->types, types);
        QCOMPARE(made->gtin, gtin);
        QCOMPARE(made->isDali2, isDali2);
    }

    // A bus state's links onto the manager's providers.
    void busLinks_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("links");  // address:devId:d2 in the order the bar is told
        const QString dali = R"({"managerID":%1,"managerType":"%2","scanIndex":0,"scanTime":"2026-01-01T00:00:00",
                                 "scanData":{%3}})";
        QTest::newRow("one address in both lists")
            << 21 << dali.arg(21).arg("Dali").arg(R"("devices":[{"address":2},{"address":1}],"devices2":[{"address":1}])")
            << "1:202:0 2:206:0 1:205:1";
        QTest::newRow("group, broadcast, unlisted type, unbound")
            << 21 << dali.arg(21).arg("Dali").arg(R"("devices":[{"address":3},{"address":9}],"devices2":[{"address":3}])") << "";
        QTest::newRow("gateway") << 22 << dali.arg(22).arg("Vintra").arg(R"("devices":[{"address":5},{"address":4}])")
                                 << "4:221:0 5:222:0";
        QTest::newRow("controller") << 23 << dali.arg(23).arg("KestraDali").arg(R"("devices":[{"address":6}],"devices2":[{"address":6}])")
                                    << "6:231:0 6:232:1";
        QTest::newRow("data of another kind") << 21 << dali.arg(21).arg("Vintra").arg(R"("devices":[{"address":1}])") << "";
        QTest::newRow("another manager type") << 24 << dali.arg(24).arg("Dali").arg(R"("devices":[{"address":1}])") << "";
        QTest::newRow("no scan data") << 21 << R"({"managerID":21,"managerType":"Dali","scanIndex":0})" << "";
    }

    void busLinks()
    {
        QFETCH(int, id);
        QFETCH(QString, state);
        QFETCH(QString, links);
        const QSharedPointer<E::ManagerObject> manager = g_buses->getManager(id);
        QVERIFY(manager);
        BelvoTest::MessageCapture quiet(false);
        R::ScanResult result;
        result.fill(QJsonDocument::fromJson(state.toUtf8()).object());
        QStringList shown;
        for (const H::BusLink& link : H::busLinks(*manager, result))
            shown << QStringLiteral("%1:%2:%3").arg(link.address).arg(link.devId).arg(int(link.isDali2));
        QCOMPARE(shown.join(' '), links);
    }
};

BELVO_SHELL_TEST_MAIN(tst_DaliLighting)
#include "tst_dalilighting.moc"
