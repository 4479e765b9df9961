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
#include "packets/interfaces/live/hardware/JIOVLDiscovery.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Desc.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Instance.h"
#include "packets/interfaces/live/lighting/JIOVLDali2LightSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PresenceSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PushButton.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiLight.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiPresence.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiSens.h"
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
#include "ui/inspector/dali/Dali2InstanceCtrl.h"
#include "ui/inspector/dali/DaliCombiSensCtrl.h"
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
#include <QQmlExpression>
#include <QQmlEngine>
#include <QtTest>

#include <memory>
#include <type_traits>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace H = Vesk::Orvel::Logic::HardwareControls;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::ShellHost;
using Engine::StoredChannelView;

namespace {

// The page's text is compiled from a string, and this address goes along as its base, so that
// relative imports and files in it resolve as they do for the resource itself.
const char* const kPageUrl = "qrc:/Classic/Common/Bars/EntityInspector/Controls/DaliLighting.qml";

// Kept global because the QML engine creates the page classes below and cannot hand them a
// registry. While it is null, before initTestCase() fills it and after cleanupTestCase(), the
// lookups give an empty pointer.
QSharedPointer<E::OVLEntities> g_kinds;

// The gear page over the registry of gear kinds instead of the session's: the page's own
// document, only its root element named for this class.
class KindsDaliLightingCtrl : public H::DaliLightingCtrl
{
    Q_OBJECT
protected:
    // The one thing changed against the real page: the provider comes from g_kinds by the page's
    // entity id. Everything the page does with the provider stays the code under test.
    QSharedPointer<E::ProviderObject> lookupProvider() const override
    {
        return g_kinds ? g_kinds->getProvider(entityId()) : QSharedPointer<E::ProviderObject>();
    }
};

// The same redirection for the DALI-2 instance page. sensorPage() puts this class name into the
// page's document in place of the original root element.
class KindsDali2InstanceCtrl : public H::Dali2InstanceCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override
    {
        return g_kinds ? g_kinds->getProvider(entityId()) : QSharedPointer<E::ProviderObject>();
    }
};

// The same redirection for the combined sensor page. Without it the page would look in the running
// session's registry, where the ids of these tests mean other records or none.
class KindsDaliCombiSensCtrl : public H::DaliCombiSensCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override
    {
        return g_kinds ? g_kinds->getProvider(entityId()) : QSharedPointer<E::ProviderObject>();
    }
};

// Turns a class id into its enum key, such as "DaliRelay_Discovery", so expectations read as
// names. A value without a key gives an empty string.
QString className(int cls)
{
    return QString::fromLatin1(QMetaEnum::fromType<R::ClassId::Enum>().valueToKey(cls));
}

// "get:Class" or "set:Class=value" per item of one packet.
QStringList packet(const BelvoTest::RecordingNavoManager::SynBundle& bundle)
{
    QStringList out;
    for (const auto& item : bundle.items) {
        // An action that is neither get nor run is written as "set:", so an unexpected action
        // shows up as a differing text and not as a gap.
        QString text = (item->action() == R::Action::get   ? QStringLiteral("get:")
                        : item->action() == R::Action::run ? QStringLiteral("run:")
                                                           : QStringLiteral("set:"))
                       + className(int(item->get_address()->cls()));
        // The data follows after "=" as compact JSON, for example
        // set:DaliRelay_Discovery={"value":true}. A get carries none in this text even if the item
        // has data, and a run without data stays a bare name.
        if (item->action() != R::Action::get && item->get_data())
            text += QLatin1Char('=')
                    + QString::fromUtf8(QJsonDocument(item->get_data()->save()).toJson(QJsonDocument::Compact));
        out << text;
    }
    return out;
}

// Stores a final value as if the device had reported it. The key is fresh, so it answers no
// pending action, and the flags are all false; discovery() shows that setting the last of them
// makes a value invalid.
template<typename T>
void settle(IStoredChannel* unit, const T& value)
{
    unit->setData<T>(QUuid::createUuid(), QDateTime::currentDateTime(), value, false, false, false);
}

// Each info row becomes "key=value" in the order of the page. Values pass through QVariant, so
// that numbers and strings both print.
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
    // Depth first, and the first match wins. A null root yields null, which lets calls be nested
    // without checking the outer result.
    for (QQuickItem* child : root ? root->childItems() : QList<QQuickItem*>()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

// Gives the text that a view displays in its "box" item. The marker for a missing box cannot be
// mistaken for a legitimate empty text and makes a failed comparison explain itself.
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

// The manager page with its lookup turned to g_buses. Managers, and not providers, are what this
// page resolves by its entity id.
class BusDaliMgrCtrl : public H::DaliMgrCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ManagerObject> lookupManager() const override
    {
        return g_buses ? g_buses->getManager(entityId()) : QSharedPointer<E::ManagerObject>();
    }
};

// Base address for the manager page's text, used in the same way as the one of the gear page.
const char* const kManagerPageUrl = "qrc:/Classic/Common/Bars/EntityInspector/Controls/DaliMgrEntity.qml";

// Gives the bus function of a DALI manager, whose channels the tests settle in the device's place.
// A manager that does not implement the DALI interface gives null.
R::OVLBusFUnit* busOf(int managerId)
{
    auto* dali = dynamic_cast<R::JIOVLDaliManager*>(g_buses->getManager(managerId).data());
    return dali ? dali->bus() : nullptr;
}

// Lets expected data be written as JSON text and compared as objects, so spacing, line breaks and
// the order of members in the text do not matter.
QJsonObject parsed(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

namespace {
} // namespace

// The private base supplies a running UI session on the demo project, needed for access rights and
// for demoGear(). Most other tests use two registries of their own, whose requests end in
// m_manager and are not answered; there the test plays the device by settling channels.
class tst_DaliLighting : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // Both registries are created with a pointer to this manager, so it has to outlive them;
    // cleanupTestCase() drops them while the test object still exists.
    BelvoTest::RecordingNavoManager m_manager;
    std::unique_ptr<E::EntityFactory> m_factory;
    // The documents are read once from the resources and kept unchanged. Each page maker edits a
    // copy, replacing the root element's class name.
    QString m_document;
    QString m_dali2Document;
    QString m_combiDocument;
    // Compiled on first use and kept for later pages. They depend on the engine of the shell host,
    // so cleanupTestCase() frees them explicitly instead of leaving it to the destructor.
    std::unique_ptr<QQmlComponent> m_component;
    std::unique_ptr<QQmlComponent> m_kindsComponent;
    std::unique_ptr<QQmlComponent> m_dali2Component;
    std::unique_ptr<QQmlComponent> m_combiComponent;
    QString m_managerDocument;

    // The manager page as the inspector makes it, over the bus managers' registry.
    std::unique_ptr<H::DaliMgrCtrl> managerPage(int id)
    {
        // The line break before the class name ties the replacement to the root element at the
        // start of a line. The id is then written into the document right after "id: ctrl", so it
        // is already set when the page completes. For 21 the added line reads "entityId: 21".
        QString text = m_managerDocument;
        text.replace(QStringLiteral("\nDaliMgrCtrl {"), QStringLiteral("\nBusDaliMgrCtrl {"));
        text.replace(QStringLiteral("    id: ctrl\n"), QStringLiteral("    id: ctrl\n    entityId: %1\n").arg(id));
        // The component is local because the text differs with every id. The created page lives on
        // after it.
        QQmlComponent component(ShellHost::instance());
        component.setData(text.toUtf8(), QUrl(QString::fromLatin1(kManagerPageUrl)));
        std::unique_ptr<QObject> made(component.create());
        if (!made)
            qWarning() << component.errors();
        return std::unique_ptr<H::DaliMgrCtrl>(qobject_cast<H::DaliMgrCtrl*>(made.release()));
    }

    // The configurator is shared by the whole program and keeps address, group and mode between
    // pages. Tests that depend on one of these set it first.
    static L::ZirConfigurator* configurator() { return L::ZirConfigurator::m_current; }

    // The page's progress bar closed, and gone.
    static void closeBar(H::DaliMgrCtrl* page)
    {
        // A page without a bar is accepted, so callers can use this whether or not the run before
        // it was allowed to open one.
        QPointer<QObject> bar = page->progressBar();
        if (!bar)
            return;
        QVERIFY(QMetaObject::invokeMethod(bar.data(), "close"));
        // The bar disappears through the event loop. After that the page has to have forgotten it
        // too, or the next run would reach for a dead object.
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
        // Roles are found by their names, so the test does not depend on the role numbers. A
        // device found at address 1 and linked to provider 202 reads "1 1 6 <b>1</b> 202"; an
        // unlinked one ends in -1.
        const auto role = [&](const char* name) { return roles.key(QByteArray(name)); };
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex at = model->index(row, 0);
            QStringList cells;
            // An empty cell still contributes its separator, which is why expected rows without a
            // gtin have two spaces in a row, as in "2 1 4  -1".
            for (const char* name : {"number", "address", "types", "gtin", "devId"})
                cells << model->data(at, role(name)).toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

    // The control gear page as the inspector makes it, its id and fetch flag set before
    // completion; over the registry of kinds or the live one. Each of the two documents is
    // compiled once, as for the sensor pages below.
    std::unique_ptr<H::DaliLightingCtrl> page(int id, bool kinds, bool initialGet = false)
    {
        // Two compiled documents are kept apart: the original, which asks the running session, and
        // the copy whose root is the class over g_kinds.
        std::unique_ptr<QQmlComponent>& component = kinds ? m_kindsComponent : m_component;
        if (!component) {
            QString text = m_document;
            if (kinds)
                text.replace(QStringLiteral("\nDaliLightingCtrl {"), QStringLiteral("\nKindsDaliLightingCtrl {"));
            component = std::make_unique<QQmlComponent>(ShellHost::instance());
            component->setData(text.toUtf8(), QUrl(QString::fromLatin1(kPageUrl)));
        }
        // The properties are passed along with creation because the page looks up its provider and
        // sends its first requests at completion. Setting them on the finished object would come
        // too late for both.
        std::unique_ptr<QObject> made(
            component->createWithInitialProperties({{QStringLiteral("entityId"), id}, {QStringLiteral("initialGet"), initialGet}}));
        if (!made)
            qWarning() << component->errors();
        return std::unique_ptr<H::DaliLightingCtrl>(qobject_cast<H::DaliLightingCtrl*>(made.release()));
    }

    // A DALI-2 instance or combined sensor page over the registry of kinds, its id and fetch flag
    // set before completion as the inspector sets them. Each document is compiled once: the pages
    // of these cases are many.
    template<typename Page>
    std::unique_ptr<Page> sensorPage(int id, bool initialGet = false)
    {
        // The page type alone decides which document, class name and cached component are used, so
        // the two kinds of page can never share a compiled component.
        const bool dali2 = std::is_same_v<Page, H::Dali2InstanceCtrl>;
        std::unique_ptr<QQmlComponent>& component = dali2 ? m_dali2Component : m_combiComponent;
        if (!component) {
            QString text = dali2 ? m_dali2Document : m_combiDocument;
            const QString root = dali2 ? QStringLiteral("Dali2InstanceCtrl") : QStringLiteral("DaliCombiSensCtrl");
            // For the DALI-2 page "\nDali2InstanceCtrl {" becomes "\nKindsDali2InstanceCtrl {".
            // The leading line break and the brace keep other uses of the name in the document
            // untouched.
            text.replace("\n" + root + " {", "\nKinds" + root + " {");
            component = std::make_unique<QQmlComponent>(ShellHost::instance());
            component->setData(text.toUtf8(), QUrl(QStringLiteral("qrc:/Classic/Common/Bars/EntityInspector/Controls/%1.qml")
                                                       .arg(dali2 ? "Dali2Instance" : "DaliCombiSens")));
        }
        std::unique_ptr<QObject> made(
            component->createWithInitialProperties({{QStringLiteral("entityId"), id}, {QStringLiteral("initialGet"), initialGet}}));
        if (!made)
            qWarning() << component->errors();
        return std::unique_ptr<Page>(qobject_cast<Page*>(made.release()));
    }

    // Each edit as the user would make it: "view=json" sets the view's value, "view^index"
    // toggles a cell of a multi-group grid, "view!index" clicks a button of a single-group one.
    static bool applyEdits(QObject* page, const QStringList& edits)
    {
        for (const QString& edit : edits) {
            // Both marks are tried on each edit: "groupsGrid^5" calls toggle(5) on groupsGrid, and
            // "groups0!4" calls pick(4) on groups0. A view that does not exist makes the call
            // fail, and the whole edit list reports false.
            for (const auto& [mark, call] : {std::pair<QChar, const char*>{'^', "toggle"}, {'!', "pick"}}) {
                if (edit.contains(mark)
                    && !QMetaObject::invokeMethod(view(page, qPrintable(edit.section(mark, 0, 0))), call,
                                                  Q_ARG(QVariant, edit.section(mark, 1).toInt())))
                    return false;
            }
            if (!edit.contains(QLatin1Char('=')))
                continue;
            // QJsonDocument accepts only an object or an array at the top, so the value is wrapped
            // in brackets and taken out again. "deadTime=300" gives the number 300, while
            // deadTime="soon" keeps its quotes in the text and gives a string.
            const QJsonDocument value = QJsonDocument::fromJson("[" + edit.section('=', 1).toUtf8() + "]");
            StoredChannelView* target = view(page, qPrintable(edit.section('=', 0, 0)));
            if (!target)
                return false;
            target->setValue(value.array().at(0).toVariant());
        }
        return true;
    }

    // What an expression of the page's own document gives, the page being its scope.
    static QVariant evaluated(QObject* page, const QString& expression)
    {
        // The page's own context makes the ids in its document visible, so an expression can name
        // inner items such as shortTime directly. A failing expression prints its error and gives
        // an empty value, which the caller's comparison then rejects.
        QQmlExpression run(qmlContext(page), page, expression);
        const QVariant out = run.evaluate();
        if (run.hasError())
            qWarning() << run.error().toString();
        return out;
    }

    static StoredChannelView* view(const QObject* page, const char* name)
    {
        // The page exposes its views as properties. A name that is missing or holds something else
        // gives null.
        return qobject_cast<StoredChannelView*>(page->property(name).value<QObject*>());
    }

    QSharedPointer<E::ProviderObject> kind(int id) { return g_kinds->getProvider(id); }

    // A reference to the recorder's own list, so clearing it within a test starts the count anew
    // for the next step.
    QVector<BelvoTest::RecordingNavoManager::SynBundle>& sent() { return m_manager.synBundles; }

private slots:
    void initTestCase()
    {
        // The class and type registrations come first: the documents below name these types, and
        // the project can only be loaded once its classes are known.
        m_options = UiSessionTest::registerDemoClasses();
        Engine::initInspectorResources();
        Engine::registerInspectorQmlTypes();
        qmlRegisterType<KindsDaliLightingCtrl>("Orvel", 1, 0, "KindsDaliLightingCtrl");
        qmlRegisterType<KindsDali2InstanceCtrl>("Orvel", 1, 0, "KindsDali2InstanceCtrl");
        qmlRegisterType<KindsDaliCombiSensCtrl>("Orvel", 1, 0, "KindsDaliCombiSensCtrl");
        // One loop fills both sensor documents; the address of the member tells which file belongs
        // to it.
        for (auto* document : {&m_dali2Document, &m_combiDocument}) {
            QFile page(QStringLiteral(":/Classic/Common/Bars/EntityInspector/Controls/%1.qml")
                           .arg(document == &m_dali2Document ? "Dali2Instance" : "DaliCombiSens"));
            QVERIFY(page.open(QIODevice::ReadOnly));
            *document = QString::fromUtf8(page.readAll());
        }
        QFile file(QStringLiteral(":/Classic/Common/Bars/EntityInspector/Controls/DaliLighting.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_document = QString::fromUtf8(file.readAll());
        startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
        // The demo project must be up before any test runs, since the rights tests change the
        // access rights of exactly this project.
        QVERIFY(waitForProject(1001));

        // A binding to one short address. The group is written as 0 but plays no part while the
        // binding is "Device".
        const auto device = [](int address) {
            return QJsonObject{{"binding", "Device"}, {"group", 0}, {"device", address}};
        };
        RegistryTest::ProjectJson records;
        records.server(1, "Sopra");
        // Three managers stand for three families under one server: a DALI line, a gateway and a
        // controller. A provider's family decides which identity requests its page sends.
        records.manager(11, "Dali", 1).manager(12, "Vintra", 1).manager(13, "KestraDali", 1);
        // Each kind of gear and sensor appears once or twice with an address of its own. 170 and
        // 171 repeat the dimmer bound to a group and to broadcast, and 181 is a presence
        // controller in a group, because identity is asked only of a single device. The two Vintra
        // combined sensors are bound by channel.
        records.provider(149, "DaliDimmer", 11, device(4))
            .provider(150, "DaliRelay", 11, device(5))
            .provider(151, "DaliTunableWhite", 11, device(6))
            .provider(155, "DaliRgbwaf", 11, device(7))
            .provider(156, "DaliEmergency", 11, device(8))
            .provider(160, "VintraDimmer", 12, device(9))
            .provider(169, "KestraDaliTunableWhite", 13, device(10))
            .provider(170, "DaliDimmer", 11, QJsonObject{{"binding", "Group"}, {"group", 3}, {"device", 0}})
            .provider(171, "DaliDimmer", 11, QJsonObject{{"binding", "Broadcast"}, {"group", 0}, {"device", 0}})
            .provider(172, "DaliLightSensor", 11, device(11))
            .provider(173, "DaliPresenceSensor", 11, device(12))
            .provider(174, "DaliPushButton", 11, device(13))
            .provider(175, "KestraDaliLightSensor", 13, device(14))
            .provider(176, "KestraDaliPresenceSensor", 13, device(15))
            .provider(177, "VintraCombiLight", 12, QJsonObject{{"channel", 3}})
            .provider(178, "VintraCombiPresence", 12, QJsonObject{{"channel", 4}})
            .provider(179, "KestraDaliCombiLight", 13, device(16))
            .provider(180, "KestraDaliCombiPresence", 13, device(17))
            .provider(181, "KestraDaliCombiPresence", 13, QJsonObject{{"binding", "Group"}, {"group", 3}, {"device", 0}});
        m_factory = std::make_unique<E::EntityFactory>(E::FactorySide::Live);
        // The registration functions fill a live and a simulated factory together. Only the live
        // one is used for the registries here, so the simulated one can go at the end of this
        // function.
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerCoreEntities(*m_factory, simulated);
        E::registerHardwareEntities(*m_factory, simulated);
        RegistryTest::addGenericClasses(*m_factory);
        // The recording manager takes the session's place, so whatever the pages send from this
        // registry lands in its list and gets no answer.
        g_kinds = QSharedPointer<E::OVLEntities>::create(&m_manager, nullptr, nullptr, 1, *m_factory);
        // Keeps the messages of building both registries out of the test output; it stays in force
        // until the end of the function.
        BelvoTest::MessageCapture quiet;
        RegistryTest::build(*g_kinds, records.root());

        qmlRegisterType<BusDaliMgrCtrl>("Orvel", 1, 0, "BusDaliMgrCtrl");
        QFile managerFile(QStringLiteral(":/Classic/Common/Bars/EntityInspector/Controls/DaliMgrEntity.qml"));
        QVERIFY(managerFile.open(QIODevice::ReadOnly));
        m_managerDocument = QString::fromUtf8(managerFile.readAll());
        RegistryTest::ProjectJson buses;
        buses.server(1, "Sopra");
        // Every manager has a poll rate of its own, so a row taken from the wrong manager would
        // show a different number. The last one belongs to another bus and is there to be refused.
        buses.manager(21, "Dali", 1, QJsonObject{{"bus", "dali/7"}, {"pollRate", 250}})
            .manager(22, "Vintra", 1, QJsonObject{{"ip", "127.0.0.1"}, {"pollRate", 300}})
            .manager(23, "KestraDali", 1, QJsonObject{{"pollRate", 400}, {"class", 1}})
            .manager(24, "Knx", 1, QJsonObject{{"bus", "knx/1"}, {"pollRate", 500}});
        // Address 1 is shared on purpose by a dimmer, a relay and a light sensor: the relay, bound
        // last of the lamps, has to win as the lamp, and the sensor has to be linked only as a
        // DALI-2 device. Address 3 holds just a push button, so there is no lamp to select.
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
        // The compiled documents go before the session and host are taken down, and the registries
        // go while their manager still exists. The simulated registry is cleared last, when the
        // session no longer uses it.
        m_component.reset();
        m_kindsComponent.reset();
        m_dali2Component.reset();
        m_combiComponent.reset();
        g_buses.reset();
        g_kinds.reset();
        reset();
        E::clearSimulatedRegistry();
    }

    // Every test and every data row starts with an empty record of packets, which makes the
    // absolute counts in the tests possible. Values settled in the registries do stay from one
    // test to the next.
    void init() { sent().clear(); }

    // Get: the gear's own functions in one packet by its kind, then the active assistants' own.
    void requests_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("own");
        QTest::addColumn<QString>("lastOwn");
        QTest::addColumn<QStringList>("assistants");  // per assistant packet: its size and first class

        // The full identity packet of a DALI or controller gear: seven items that start with the
        // types. The gateway's gear is asked for only two.
        const QStringList raw7{"7:DaliRelay_Types"};
        // Twelve functions are common to all gear. The emergency unit adds fourteen to make 26,
        // the tunable white adds three to make 15, and the colour gear adds one to make 13.
        QTest::newRow("relay") << 150 << 12 << "DaliRelay_DimmingCurve" << raw7;
        QTest::newRow("emergency") << 156 << 26 << "DaliEmergency_UntilNextDurationTest" << QStringList{"7:DaliEmergency_Types"};
        QTest::newRow("Kestra tunable white") << 169 << 15 << "KestraDaliTunableWhite_Coolest"
                                              << QStringList{"7:KestraDaliTunableWhite_Types"};
        QTest::newRow("colour") << 155 << 13 << "DaliRgbwaf_ChannelsCount" << QStringList{"7:DaliRgbwaf_Types"};
        QTest::newRow("Vintra dimmer") << 160 << 12 << "VintraDimmer_DimmingCurve" << QStringList{"2:VintraDimmer_Types"};
        // Bound to a group or to everything, there is no single device whose identity could be
        // asked, so the list of further packets is empty.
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
        // Making the page without the fetch flag must send nothing; otherwise the count after
        // load() would include packets of the completion.
        QVERIFY(sent().isEmpty());
        page->load();
        // One packet for the gear itself plus one for each entry in the expected list, so an
        // assistant that should have stayed silent is caught as well.
        QCOMPARE(sent().size(), 1 + assistants.size());
        const QStringList first = packet(sent().at(0));
        QCOMPARE(first.size(), own);
        QVERIFY2(first.first().endsWith("_Discovery"), qPrintable(first.first()));
        // The part after the underscore is compared, because the part before it changes with the
        // gear kind.
        QCOMPARE(first.at(1).section(QLatin1Char('_'), 1), QStringLiteral("CurrentLevelRaw"));
        QCOMPARE(first.last(), "get:" + lastOwn);
        for (int n = 0; n < assistants.size(); ++n) {
            const QStringList items = packet(sent().at(1 + n));
            // The first four characters are "get:", so the text becomes for example
            // "7:DaliRelay_Types".
            QCOMPARE(QString::number(items.size()) + ":" + items.first().mid(4), assistants.at(n));
        }
        // Unlike a save, a get leaves the page usable while its answers are outstanding.
        QVERIFY(page->isEnabled());
    }

    // A gear type outside the ten has none of its own to ask, yet its identity is asked for; a
    // page with initialGet asks at completion.
    void requestsOther()
    {
        const auto page = this->page(160, true, true);
        // Both the gear's own packet and the gateway family's identity packet went out during
        // creation, with no call to load().
        QCOMPARE(sent().size(), 2);
        sent().clear();
        // The page asks by type: the light sensor has no gear page, no lighting aspect, nothing.
        const auto sensor = this->page(172, true, true);
        QVERIFY(sensor);
        QVERIFY(sent().isEmpty());
        // The provider exists but is no gear, so the views stay without a channel, and neither
        // assistant is made. Save and discovery then have nothing to address and do nothing.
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
        // Eleven views are bound for every gear: six levels, scenes, groups, the two fades and the
        // curve. Tunable white adds three temperatures for 14, colour its channel count for 12,
        // and emergency fourteen of its own for 25.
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
        // The five properties become one string in a fixed order, so a page that claims two kinds
        // at once is caught by a single comparison. The tab checks below use the same positions: 0
        // for emergency, 3 for temperature, 4 for colour.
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
        // A view counts as bound when it has a channel. Comparing the total also catches a view
        // that belongs to another gear kind and was bound by mistake.
        QCOMPARE(views, bound);
        const auto tab = [&](const char* name) {
            return page->findChild<QQuickItem*>(QLatin1String(name))->isVisible();
        };
        QCOMPARE(tab("emergencyPage"), flags.at(0) == QLatin1Char('1'));
        QCOMPARE(tab("temperaturePage"), flags.at(3) == QLatin1Char('1'));
        QCOMPARE(tab("colorPage"), flags.at(4) == QLatin1Char('1'));
        // Without a provider the page must still come up, show no rows and take all three commands
        // without sending anything.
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
        // The caption tells the kind of binding and the value its number: address 4 or group 3.
        // Broadcast has no number, so its row is left with an empty value.
        QTest::newRow("device") << 149 << QStringList{"DALI Address=4", "Id=149", "Name=record 149", "Type=DaliDimmer"};
        QTest::newRow("group") << 170 << QStringList{"DALI Group=3", "Id=170", "Name=record 170", "Type=DaliDimmer"};
        QTest::newRow("broadcast") << 171 << QStringList{"DALI Broadcast=", "Id=171", "Name=record 171", "Type=DaliDimmer"};
    }

    void bindingRows()
    {
        QFETCH(int, id);
        QFETCH(QStringList, expected);
        const auto page = this->page(id, true);
        // The comparison covers the complete list, so it also shows that no identity row appears
        // while nothing has been reported by the gear.
        QCOMPARE(rows(*page), expected);
    }

    // Identity rows: only non-empty values at completion, later only settled ones, once.
    void identityRows()
    {
        const auto gear = kind(149);
        auto* info = dynamic_cast<R::JIOVLKestraDaliInfo*>(gear.data());
        auto* types = dynamic_cast<R::JIOVLDaliTypeInfo*>(gear.data());
        // Stored before the page exists, so the row has to come from completion. The markup in the
        // value checks that the text reaches the row as it was sent.
        settle(info->gtin(), QStringLiteral("4052899<b>"));
        {
            const auto page = this->page(149, true);
            QVERIFY(page->rawAssistant()->isActive());
            QVERIFY(!page->vintraAssistant()->isActive());
            QVERIFY(rows(*page).contains("Gtin=4052899<b>"));
            QVERIFY(!rows(*page).join('|').contains("Serial"));
            QSignalSpy infoChanged(page.get(), &H::EntityCtrl::infoChanged);
            const QUuid key = QUuid::createUuid();
            // A request under way is not a value: the row has to wait for the final answer, which
            // arrives below under the same key. The two types 6 and 8 are then joined as "6;8".
            types->types()->setActionPending(key, QDateTime::currentDateTime(), QByteArray());
            QVERIFY(!rows(*page).join('|').contains("Types"));
            types->types()->setData<QVector<unsigned char>>(key, QDateTime::currentDateTime(), {6, 8}, false, false, false);
            QVERIFY(rows(*page).contains("Types=6;8"));
            // The pending state did not signal and the settled value did so once, so views of the
            // rows refresh only when something has changed.
            QCOMPARE(infoChanged.size(), 1);
            for (auto* unit : {info->gtinOem(), info->serial(), info->serialOem(), info->firmwareVersion(), info->hardwareVersion()})
                settle(unit, QStringLiteral("v"));
            // The rows of binding, identity and provider are merged into one alphabetical order by
            // caption; the order in which the values arrived does not matter.
            QCOMPARE(rows(*page),
                     QStringList({"DALI Address=4", "Firmware Version=v", "Gtin=4052899<b>", "Gtin Oem=v", "Hardware Version=v",
                                  "Id=149", "Name=record 149", "Serial=v", "Serial Oem=v", "Type=DaliDimmer", "Types=6;8"}));
        }
        // Bound to a group: active, but neither rows nor requests.
        auto* grouped = dynamic_cast<R::JIOVLKestraDaliInfo*>(kind(170).data());
        // A gtin is stored on purpose, so the missing row proves that the binding suppresses it
        // and not the lack of a value.
        settle(grouped->gtin(), QStringLiteral("1"));
        const auto page = this->page(170, true);
        QVERIFY(page->rawAssistant()->isActive());
        QVERIFY(!rows(*page).join('|').contains("Gtin"));
        // The Vintra dimmer: types and version.
        auto* vintra = kind(160).data();
        settle(dynamic_cast<R::JIOVLDaliTypeInfo*>(vintra)->types(), QVector<unsigned char>{6, 8});
        const auto vintraPage = this->page(160, true);
        // Exactly one of the two assistants is active for a gear, chosen by its family: the
        // gateway's here, the raw one for the dimmer above.
        QVERIFY(vintraPage->vintraAssistant()->isActive());
        QVERIFY(!vintraPage->rawAssistant()->isActive());
        QVERIFY(rows(*vintraPage).contains("Types=6;8"));
        // Settled after the page was made, so this row has to come from the change signal, whereas
        // the types above were there at completion.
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
        // Gives the gear known values to compare with. A save sends a row only when the edited
        // value differs from the one stored here, and toggling groups needs a current state to
        // flip.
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
        // With no edit there is no difference, and then not even an empty packet may go out.
        page->save();
        QVERIFY(sent().isEmpty());

        QObject* scenes = view(page.get(), "scenes");
        QObject* groups = view(page.get(), "groups");
        // Toggled once the group differs from the stored false, toggled again it is equal. The
        // page compares values and does not merely remember that something was touched.
        QMetaObject::invokeMethod(groups, "toggle", Q_ARG(QVariant, 5));
        QVERIFY(page->changed());
        QMetaObject::invokeMethod(groups, "toggle", Q_ARG(QVariant, 5));
        QVERIFY(!page->changed());
        page->save();
        QVERIFY(sent().isEmpty());

        // The edits are made in a mixed order and include the cases to be dropped. 300 is clamped
        // to the byte maximum 255, "bright" is not a number, and the physical minimum and the
        // emergency status can only be read, so they send nothing even when changed.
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
        // The cells live in a ListModel inside the view, which has no name to ask for, so it is
        // recognised by its class.
        for (QObject* child : scenes->findChildren<QObject*>())
            if (QByteArray(child->metaObject()->className()) == "QQmlListModel")
                cells = child;
        QVERIFY(cells);
        QVERIFY(QMetaObject::invokeMethod(cells, "setProperty", Q_ARG(int, 3), Q_ARG(QString, "val"), Q_ARG(QVariant, 100)));
        QVariant anyScene;
        // Writing into the model directly does not update the view's "changed" flag, so the test
        // has the view work it out and stores the result. Without that the save would skip the
        // scenes.
        QVERIFY(QMetaObject::invokeMethod(scenes, "someSceneChanged", Q_RETURN_ARG(QVariant, anyScene)));
        scenes->setProperty("changed", anyScene);
        BelvoTest::MessageCapture cap;
        page->save();
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);  // "bright" is no level
        QCOMPARE(sent().size(), 1);
        // The items follow the page's fixed set order and not the order of the edits. Of the
        // scenes only the altered number 3 is sent, not number 4 with its stored 255, and of the
        // groups only 6. Enumerations leave as key names: 4 as "ft20", 1 as "Linear".
        QCOMPARE(packet(sent().at(0)).join(QLatin1Char('\n')),
                 QStringList({R"(set:DaliEmergency_MinLevelRaw={"value":255})",
                              R"(set:DaliEmergency_SceneLevelsRaw={"value":[{"index":3,"value":100}]})",
                              R"(set:DaliEmergency_Groups={"value":[{"index":6,"value":false}]})",
                              R"(set:DaliEmergency_FadeTime={"value":"ft20"})",
                              R"(set:DaliEmergency_DimmingCurve={"value":"Linear"})",
                              R"(set:DaliEmergency_EmergencyLevelRaw={"value":60})",
                              R"(set:DaliEmergency_WeeksBetweenDurationTest={"value":12})"}).join(QLatin1Char('\n')));
        // Having sent something, the page stays disabled until the answers come. None will come
        // here, so cancel() drops the edits, after which nothing counts as changed.
        QVERIFY(!page->isEnabled());
        page->cancel();
        QVERIFY(!page->changed());
    }

    // Temperatures go out as 16-bit numbers.
    void saveTemperatures()
    {
        const auto page = this->page(169, true);
        view(page.get(), "curTmp")->setValue(4000);
        // A temperature is held in 16 bits, so 70000 is clamped to 65535 instead of wrapping round
        // to 4464.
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
        // Before the gear has reported a state, the false of "discovery" means nothing; this
        // property tells the page whether it can be relied on.
        QCOMPARE(page->property("discoveryIsValid").toBool(), false);
        settle(unit, false);
        QCOMPARE(page->property("discoveryIsValid").toBool(), true);
        // The command alone does not change the property: the page sends the request and waits for
        // the unit to report.
        page->setDiscovery(true);
        QCOMPARE(sent().size(), 1);
        QCOMPARE(packet(sent().at(0)), QStringList({R"(set:DaliRelay_Discovery={"value":true})"}));
        QCOMPARE(sent().at(0).items.at(0)->get_address()->save().contains("path"), true);
        const QUuid key = QUuid::createUuid();
        // Plays the start of an exchange: the unit waits for its answer, so the page says that it
        // is asking while it goes on showing the old state.
        unit->setActionPending(key, QDateTime::currentDateTime(), QByteArray());
        QCOMPARE(page->property("askDiscovery").toBool(), true);
        QCOMPARE(page->property("discovery").toBool(), false);
        // The final value comes under the key of the pending action and thereby ends it, so the
        // two properties change together.
        unit->setData<bool>(key, QDateTime::currentDateTime(), true, false, false, false);
        QCOMPARE(page->property("askDiscovery").toBool(), false);
        QCOMPARE(page->property("discovery").toBool(), true);
        QVERIFY(page->isEnabled());
        // The last flag marks the value as not valid. The stored true remains, but the page may no
        // longer present it as known.
        unit->setData<bool>(QUuid::createUuid(), QDateTime::currentDateTime(), true, false, false, true);
        QCOMPARE(page->property("discoveryIsValid").toBool(), false);
    }

    // The project's root location without Editor: neither save nor discovery sends, each warns.
    void rightsGate()
    {
        const auto page = this->page(149, true);
        E::Project* project = session().project().data();
        // Reviewer is below the Editor right that changes need. The rights belong to the project
        // of the running session, although the gear comes from the separate registry.
        project->initAR({{project->rootLocId(), Auth::AccessRights::Reviewer}});
        view(page.get(), "maxLevel")->setValue(100);
        {
            BelvoTest::MessageCapture cap;
            page->save();
            page->setDiscovery(true);
            // One warning for the save and one for discovery, each naming the gear, so a refused
            // action leaves a trace that the user can relate to a device.
            QCOMPARE(cap.texts(QtWarningMsg).filter("record 149").size(), 2);
        }
        // The rights are given back before the checks that follow, so that a failure among them
        // does not leave later tests without the right to change anything.
        project->releaseAR();
        QVERIFY(sent().isEmpty());
        QVERIFY(page->isEnabled());
        // The same edit now goes out, which shows that the refusal neither discarded it nor
        // disabled the page.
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
        // The curve decides how a raw level is turned into a percentage. The values chosen below
        // are the two ends of the range, 1 and 254, and 255, which stands for no level and is
        // shown as "MASK".
        settle(lighting->dimmingCurve(), R::DMCurve::Logarithmic);
        settle(lighting->powerOnLevelRaw(), (unsigned char)(255));
        settle(lighting->curLevelRaw(), (unsigned char)(254));
        settle(lighting->maxLevelRaw(), (unsigned char)(1));
        // With the lower emergency limit masked there is no range to choose from, so the emergency
        // level is expected to be read-only until the limits are settled further down.
        settle(el->emergencyMinLevelRaw(), (unsigned char)(255));
        settle(el->emergencyLevelRaw(), (unsigned char)(255));
        settle(lighting->sceneLevelsRaw(), QVector<R::IdxVal<unsigned char>>{{0, 1}, {1, 254}, {2, 255}});
        const auto page = this->page(156, true);
        // The cells are delegates of a repeater, hence the search through the item tree. The
        // marker text keeps a missing cell from looking like an empty one.
        const auto cellText = [&](int index) {
            QQuickItem* cell = itemNamed(view(page.get(), "scenes"), QStringLiteral("scene%1").arg(index));
            QQuickItem* text = itemNamed(cell, QStringLiteral("valueText"));
            return text ? text->property("text").toString() : QStringLiteral("<no cell>");
        };
        // A missing cell gives an invalid colour, which differs from yellow.
        const auto frame = [&](int index) {
            QQuickItem* cell = itemNamed(view(page.get(), "scenes"), QStringLiteral("scene%1").arg(index));
            return cell ? cell->property("frameColor").value<QColor>() : QColor();
        };
        // On the logarithmic curve raw 1 is 0.1 percent and raw 254 is 100 percent.
        QCOMPARE(cellText(0), QStringLiteral("0.100"));
        QCOMPARE(cellText(1), QStringLiteral("100"));
        QCOMPARE(cellText(2), QStringLiteral("MASK"));
        // Scenes the gear did not report stand out.
        QCOMPARE(frame(3), QColor("yellow"));
        QVERIFY(frame(0) != QColor("yellow"));
        // Calls the page's own conversion, so the figures in the cells and in the sliders can be
        // compared with the function behind them.
        const auto power = [&](int arc) {
            QVariant out;
            QMetaObject::invokeMethod(page.get(), "powerValue", Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, arc));
            return out.toString();
        };
        QCOMPARE(power(0), QStringLiteral("0"));
        QCOMPARE(power(1), QStringLiteral("0.100"));
        QCOMPARE(power(254), QStringLiteral("100"));
        QCOMPARE(shown(view(page.get(), "powerOnLevel")), QStringLiteral("MASK"));
        // The slider always writes three decimals for a percentage, while the scene cell writes
        // the same full level as "100".
        QCOMPARE(shown(view(page.get(), "curLevel")), QStringLiteral("100.000"));
        QCOMPARE(shown(view(page.get(), "maxLevel")), QStringLiteral("0.100"));
        // The curve is edited but not saved, and everything on display has to follow at once. On
        // the linear curve raw 1 is 100 / 254 = 0.394 percent, and raw 254 is still 100.
        view(page.get(), "dimmingCurve")->setValue(1);
        QCOMPARE(power(1), QStringLiteral("0.394"));
        QCOMPARE(cellText(0), QStringLiteral("0.394"));
        QCOMPARE(cellText(1), QStringLiteral("100"));
        QCOMPARE(shown(view(page.get(), "maxLevel")), QStringLiteral("0.394"));
        QObject* emergency = view(page.get(), "emergencyLevel");
        QCOMPARE(shown(emergency), QStringLiteral("MASK"));
        QCOMPARE(emergency->property("editable").toBool(), false);
        // Now both limits are real levels, 10 and 200, and the same view becomes editable through
        // its bindings, with no new page.
        settle(el->emergencyMinLevelRaw(), (unsigned char)(10));
        settle(el->emergencyMaxLevelRaw(), (unsigned char)(200));
        QCOMPARE(emergency->property("editable").toBool(), true);
        page->cancel();
    }

    // A page that goes while its bundles are unanswered leaves nothing that the answers reach.
    void pageGoesFirst()
    {
        const auto gear = kind(149);
        // The registry holds its own references, so only the difference matters: when the page
        // goes it must have given back whatever it took.
        const int before = gear->refCount();
        {
            const auto page = this->page(149, true, true);
            // The two packets are out and unanswered when the block ends, which is the moment the
            // test is about.
            QCOMPARE(sent().size(), 2);
        }
        QCOMPARE(gear->refCount(), before);
        auto* info = dynamic_cast<R::JIOVLKestraDaliInfo*>(gear.data());
        // Settled after the page is destroyed. A connection left behind would call into the dead
        // page here.
        settle(info->serial(), QStringLiteral("after"));
        settle(dynamic_cast<R::JIOVLDaliLighting*>(gear.data())->discovery(), true);
    }

    // On the demo project: the twin of "Dimmer 101" answers the page's requests.
    void demoGear()
    {
        // The second argument picks the running session's registry, so this page talks to the
        // simulated devices, and the answers come later through the event loop. That is why the
        // checks are polled.
        const auto page = this->page(2, false, true);
        QVERIFY(page);
        QTRY_VERIFY(rows(*page).join('|').contains("Gtin="));
        QVERIFY(rows(*page).contains("DALI Address=1"));
        QTRY_VERIFY(view(page.get(), "curLevel")->valid());
        QTRY_VERIFY(page->property("discoveryIsValid").toBool());
        // A scene level and the minimum saved: the page waits for both answers, then shows them.
        StoredChannelView* minimum = view(page.get(), "minLevel");
        QTRY_VERIFY(minimum->valid() && view(page.get(), "scenes")->valid());
        // The new value must differ from the stored one, or the save would leave the row out. If
        // the gear already has 20, the test uses 21.
        const int newMinimum = minimum->current().toInt() == 20 ? 21 : 20;
        minimum->setValue(newMinimum);
        QObject* scenes = view(page.get(), "scenes");
        QObject* cells = nullptr;
        for (QObject* child : scenes->findChildren<QObject*>())
            if (QByteArray(child->metaObject()->className()) == "QQmlListModel")
                cells = child;
        // The scene is changed as in save(): the value goes into the model, and the flag is then
        // worked out by the view, because a direct write does not update it.
        QVERIFY(QMetaObject::invokeMethod(cells, "setProperty", Q_ARG(int, 3), Q_ARG(QString, "val"), Q_ARG(QVariant, 100)));
        QVariant anyScene;
        QVERIFY(QMetaObject::invokeMethod(scenes, "someSceneChanged", Q_RETURN_ARG(QVariant, anyScene)));
        scenes->setProperty("changed", anyScene);
        QVERIFY(page->changed());
        page->save();
        // Checked straight after the save, before the event loop has had a chance to deliver an
        // answer; only the next line lets the answers in.
        QVERIFY(!page->isEnabled());
        QTRY_VERIFY(page->isEnabled());
        QVERIFY(!page->changed());
        QCOMPARE(minimum->current().toInt(), newMinimum);
        QVariant scene;
        // Asks the view for what it knows about scene 3. "cur" holds the value that came back from
        // the gear, so it shows that the save took effect there.
        QVERIFY(QMetaObject::invokeMethod(scenes, "info", Q_RETURN_ARG(QVariant, scene), Q_ARG(QVariant, 3)));
        QCOMPARE(scene.toMap().value("cur").toInt(), 100);
        // A second Get: every answer in (the discovery state pending, then final), both values kept.
        QSignalSpy asked(page.get(), SIGNAL(askDiscoveryChanged()));
        page->load();
        // The two signals are the change to asking and the change back. The second one means the
        // discovery answer is in, so the values compared below have been through another get.
        QTRY_COMPARE(asked.size(), 2);
        QCOMPARE(minimum->current().toInt(), newMinimum);
        QVERIFY(QMetaObject::invokeMethod(scenes, "info", Q_RETURN_ARG(QVariant, scene), Q_ARG(QVariant, 3)));
        QCOMPARE(scene.toMap().value("cur").toInt(), 100);
        QVERIFY(scene.toMap().value("init").toBool());
        // A second gear of the demo project, to show that the emergency part is answered by its
        // twin as well.
        const auto emergency = this->page(10, false, true);
        QVERIFY(emergency->property("isELCtrl").toBool());
        QTRY_VERIFY(view(emergency.get(), "emergencyStatus")->valid());
    }

    // ---- The DALI-2 instance page and the combined sensor page ----

    // The kind by project type, false without a provider and told with providerReady; each page
    // binds only its kind's views and hides the others'.
    void sensorKinds_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("flags");  // isLSCtrl isPSCtrl isPBCtrl, or isCLCtrl isCPCtrl
        QTest::addColumn<QStringList>("bound");
        // The views that every DALI-2 instance has. The names stand in the same order as in the
        // list of all views in sensorKinds(), since the two lists are compared as they are.
        const QStringList common{"operationMode", "groupsGrid", "groups0", "groups1", "groups2", "resolution",
                                 "enabledCheckBox", "eventScheme", "eventPriority", "eventFilter"};
        QTest::newRow("light sensor") << 172 << "100"
                                      << common + QStringList{"currentLuminocity", "deadTime", "reportTime", "hysteresis",
                                                              "hysteresisMin"};
        QTest::newRow("Kestra light sensor") << 175 << "100"
                                             << common + QStringList{"currentLuminocity", "deadTime", "reportTime",
                                                                     "hysteresis", "hysteresisMin"};
        const QStringList presence = common + QStringList{"currentPresence", "deadTime", "reportTime", "holdTime"};
        QTest::newRow("presence sensor") << 173 << "010" << presence;
        QTest::newRow("Kestra presence sensor") << 176 << "010" << presence;
        QTest::newRow("push button") << 174 << "001"
                                     << common + QStringList{"lastEvent", "shortTime", "shortTimeMin", "doubleTime",
                                                             "doubleTimeMin", "repeatTime", "stuckTime"};
        QTest::newRow("no provider") << 9999 << "000" << QStringList();
        // The provider exists but is of the wrong kind for this page, and the result has to be the
        // same as with no provider at all.
        QTest::newRow("a gear, no instance") << 149 << "000" << QStringList();
        const QStringList light{"tarGroups", "mode", "tuningSpeed", "tarLuminosity", "curLuminosity"};
        // The light controllers of both families bind the same views. The page depends on the kind
        // of sensor and not on the gateway behind it.
        QTest::newRow("Vintra light controller") << 177 << "10" << light;
        QTest::newRow("Kestra light controller") << 179 << "10" << light;
        const QStringList presenceController{"tarGroups", "delay", "sensitivity", "tarBrightness"};
        QTest::newRow("Vintra presence controller") << 178 << "01" << presenceController;
        QTest::newRow("Kestra presence controller") << 180 << "01" << presenceController;
        QTest::newRow("combined, no provider") << 9999 << "00" << QStringList();
        QTest::newRow("combined on a gear") << 149 << "00" << QStringList();
    }

    void sensorKinds()
    {
        QFETCH(int, id);
        QFETCH(QString, flags);
        QFETCH(QStringList, bound);
        BelvoTest::MessageCapture quiet(false);
        // The length of the flag text tells which page a row is for: three kinds on the instance
        // page, two on the combined sensor page.
        const bool dali2 = flags.size() == 3;
        std::unique_ptr<H::DaliPvdCtrl> page;
        if (dali2)
            page = sensorPage<H::Dali2InstanceCtrl>(id);
        else
            page = sensorPage<H::DaliCombiSensCtrl>(id);
        QVERIFY(page);
        const QList<const char*> kinds = dali2 ? QList<const char*>{"isLSCtrl", "isPSCtrl", "isPBCtrl"}
                                               : QList<const char*>{"isCLCtrl", "isCPCtrl"};
        QString shownFlags;
        for (const char* name : kinds) {
            // Read through the meta-object so that the notify signal can be checked too. Bindings
            // in the page's document are evaluated again only when that signal comes, and the kind
            // is not known until the provider is.
            const QMetaProperty property = page->metaObject()->property(page->metaObject()->indexOfProperty(name));
            QCOMPARE(property.notifySignal().name(), QByteArray("providerReady"));
            shownFlags += property.read(page.get()).toBool() ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(shownFlags, flags);
        // Every view of the page is listed, including those that must stay unbound. The order is
        // that of the expected lists, because bound names are collected in this order.
        const QStringList all = dali2 ? QStringList{"operationMode", "groupsGrid", "groups0", "groups1", "groups2",
                                                    "resolution", "enabledCheckBox", "eventScheme", "eventPriority",
                                                    "eventFilter", "currentLuminocity", "currentPresence", "lastEvent",
                                                    "deadTime", "reportTime", "hysteresis", "hysteresisMin", "holdTime",
                                                    "shortTime", "shortTimeMin", "doubleTime", "doubleTimeMin",
                                                    "repeatTime", "stuckTime"}
                                      : QStringList{"tarGroups", "mode", "tuningSpeed", "tarLuminosity", "curLuminosity",
                                                    "delay", "sensitivity", "tarBrightness"};
        QStringList shownBound;
        for (const QString& name : all) {
            StoredChannelView* v = view(page.get(), qPrintable(name));
            QVERIFY2(v, qPrintable(name));
            if (v->channel())
                shownBound << name;
            // A view of the kind is shown (on its tab); the other kinds' are hidden. The group
            // grids take turns, so they are left out here.
            if (!name.startsWith(QLatin1String("groups")) && v->channel())
                QVERIFY2(v->isVisible(), qPrintable(name));
            // Rows without any bound view are left out of the visibility check, as such a page has
            // no kind by which it could hide the views of others.
            if (!v->channel() && !bound.isEmpty())
                QVERIFY2(!v->isVisible(), qPrintable(name));
        }
        QCOMPARE(shownBound, bound);
        if (bound.isEmpty()) {
            page->load();
            page->save();
            // Called by name, because the variable has the type of the common base and the two
            // pages are reached through it alike.
            QMetaObject::invokeMethod(page.get(), "setDiscovery", Q_ARG(bool, true));
            if (!dali2)
                QMetaObject::invokeMethod(page.get(), "testBrightnessCP");
            QVERIFY(sent().isEmpty());
        }
    }

    // Get: the DALI-2 instance's own functions in one packet by kind in the listed order (never
    // the raw event, never a button's last event), then the identity of a device on one address.
    void dali2Requests_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<int>("identity");
        // Fourteen functions are asked of every instance, in this order. The kind then adds its
        // own: six for a light sensor, five for a presence sensor, seven for a push button.
        const QStringList common{"OperationMode", "Groups", "InstancesNumber", "Discovery", "Group0", "Group1",
                                 "Group2", "Resolution", "On", "EventScheme", "EventPriority", "InstanceIndex",
                                 "InstanceType", "FeatureTypes"};
        const QStringList light = common + QStringList{"EventFilter", "DeadTime", "ReportTime", "Hysteresis",
                                                       "HysteresisMin", "CurrentLuminosity"};
        const QStringList presence = common + QStringList{"EventFilter", "DeadTime", "ReportTime", "HoldTime",
                                                          "CurrentPresence"};
        // The identity packet has six items and starts with the gtin. It is one shorter than that
        // of a gear, which begins with the types.
        QTest::newRow("light sensor") << 172 << light << 6;
        QTest::newRow("Kestra light sensor") << 175 << light << 6;
        QTest::newRow("presence sensor") << 173 << presence << 6;
        QTest::newRow("push button") << 174
                                     << common + QStringList{"EventFilter", "ShortTime", "ShortTimeMin", "DoubleTime",
                                                             "DoubleTimeMin", "RepeatTime", "StuckTime"}
                                     << 6;
    }

    void dali2Requests()
    {
        QFETCH(int, id);
        QFETCH(QStringList, own);
        QFETCH(int, identity);
        const auto page = sensorPage<H::Dali2InstanceCtrl>(id);
        QVERIFY(page && page->rawAssistant());
        QVERIFY(sent().isEmpty());
        page->load();
        QCOMPARE(sent().size(), 2);
        QStringList functions;
        // The class prefix is cut off, so one expected list serves the DALI line's sensor and the
        // controller's alike.
        for (const QString& item : packet(sent().at(0)))
            functions << item.section(QLatin1Char('_'), 1);
        QCOMPARE(functions, own);
        // The second packet is the identity. Its size and its first item are enough to tell it
        // from the one that gears are asked.
        QCOMPARE(packet(sent().at(1)).size(), identity);
        QVERIFY(packet(sent().at(1)).first().endsWith("_Gtin"));
        QVERIFY(page->isEnabled());
        // With initialGet the same two packets go at completion.
        sent().clear();
        // The third argument makes the page ask while it is created. The sizes are compared with
        // those of the explicit get above.
        const auto atStart = sensorPage<H::Dali2InstanceCtrl>(id, true);
        QCOMPARE(sent().size(), 2);
        QCOMPARE(sent().at(0).items.size(), own.size());
    }

    // Save: one packet of only the edited values in the order of their kind; what is shown only
    // is never written. D1 clamps a number to its unit, D10 sends nothing for a value that does not
    // convert (an enumeration never falls back to its first key), D2 writes the filter as the key
    // names of its known set bits.
    void dali2Save_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("edits");  // as applyEdits() takes them
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("warnings");
        QTest::newRow("nothing edited") << 172 << QStringList() << QStringList() << 0;
        // Only the toggled group goes out. Group 2, which dali2Save() has stored as true, is
        // unchanged and therefore not repeated.
        QTest::newRow("a device group toggled")
            << 172 << QStringList{"groupsGrid^5"}
            << QStringList{R"(set:DaliLightSensor_Groups={"value":[{"index":5,"value":true}]})"} << 0;
        QTest::newRow("a device group toggled back") << 172 << QStringList{"groupsGrid^5", "groupsGrid^5"} << QStringList()
                                                     << 0;
        QTest::newRow("a device group past the sixteenth")
            << 173 << QStringList{"groupsGrid^30"}
            << QStringList{R"(set:DaliPresenceSensor_Groups={"value":[{"index":30,"value":true}]})"} << 0;
        // dali2Save() stores group 4 for the first grid, so clicking 4 again clears the choice. An
        // empty instance group is written as 255 and not as a null.
        QTest::newRow("an instance group cleared")
            << 172 << QStringList{"groups0!4"} << QStringList{R"(set:DaliLightSensor_Group0={"value":255})"} << 0;
        QTest::newRow("a button enabled")
            << 174 << QStringList{"enabledCheckBox=true"} << QStringList{R"(set:DaliPushButton_On={"value":true})"} << 0;
        // This enumeration goes out with the prefix "es" in its key, unlike the enumerations of
        // the combined sensors.
        QTest::newRow("scheme as its full key")
            << 172 << QStringList{"eventScheme=1"}
            << QStringList{R"(set:DaliLightSensor_EventScheme={"value":"esAddressAndType"})"} << 0;
        // 3 is the sum of the bits 1 and 2, and each set bit becomes one name in the list.
        QTest::newRow("presence filter as key names")
            << 173 << QStringList{"eventFilter=3"}
            << QStringList{R"(set:DaliPresenceSensor_EventFilter={"value":["occupiedEvents","vacantEvents"]})"} << 0;
        // The edits stand roughly in reverse, yet the packet follows the order of the kind. The
        // resolution and the measured luminosity are edited too and must be missing from the
        // packet, because they are for display only.
        QTest::newRow("light sensor order")
            << 172
            << QStringList{"hysteresisMin=40", "hysteresis=20", "reportTime=30", "deadTime=10", "eventFilter=1",
                           "eventPriority=3", "groups2=7", "operationMode=9", "resolution=3", "currentLuminocity=500"}
            << QStringList{R"(set:DaliLightSensor_OperationMode={"value":9})", R"(set:DaliLightSensor_Group2={"value":7})",
                           R"(set:DaliLightSensor_EventPriority={"value":3})",
                           R"(set:DaliLightSensor_EventFilter={"value":["illuminanceLevelEvents"]})",
                           R"(set:DaliLightSensor_DeadTime={"value":10})", R"(set:DaliLightSensor_ReportTime={"value":30})",
                           R"(set:DaliLightSensor_Hysteresis={"value":20})",
                           R"(set:DaliLightSensor_HysteresisMin={"value":40})"}
            << 0;
        // The hold time comes before the report time in the packet although it was edited later.
        // 16 is the single bit of "noMovementEvents", and the detected presence, being a reading,
        // is not written.
        QTest::newRow("presence sensor order")
            << 173 << QStringList{"reportTime=30", "holdTime=9", "deadTime=10", "eventFilter=16", "currentPresence=true"}
            << QStringList{R"(set:DaliPresenceSensor_EventFilter={"value":["noMovementEvents"]})",
                           R"(set:DaliPresenceSensor_DeadTime={"value":10})", R"(set:DaliPresenceSensor_HoldTime={"value":9})",
                           R"(set:DaliPresenceSensor_ReportTime={"value":30})"}
            << 0;
        // 130 is 2 + 128, the bits of the pressed and the stuck-free events. The two minimum times
        // and the last event are edited as well but are read-only for a button, so five of the
        // eight edits remain.
        QTest::newRow("push button order")
            << 174
            << QStringList{"stuckTime=20", "repeatTime=15", "doubleTime=30", "shortTime=40", "eventFilter=130",
                           "shortTimeMin=50", "doubleTimeMin=50", "lastEvent=3"}
            << QStringList{R"(set:DaliPushButton_EventFilter={"value":["buttonPressedEvents","buttonStuckFreeEvents"]})",
                           R"(set:DaliPushButton_ShortTime={"value":40})", R"(set:DaliPushButton_DoubleTime={"value":30})",
                           R"(set:DaliPushButton_RepeatTime={"value":15})", R"(set:DaliPushButton_StuckTime={"value":20})"}
            << 0;
        // Both ends of a byte are covered: 300 becomes 255, and -4 becomes 0 instead of wrapping
        // to 252.
        QTest::newRow("D1 clamped to a byte")
            << 172 << QStringList{"deadTime=300", "operationMode=-4"}
            << QStringList{R"(set:DaliLightSensor_OperationMode={"value":0})", R"(set:DaliLightSensor_DeadTime={"value":255})"}
            << 0;
        // The text and the fraction 5.5 each fail to convert to a whole number and each give one
        // warning. The valid row beside them still has to be sent.
        QTest::newRow("D10 no number, the other row goes")
            << 172 << QStringList{R"(deadTime="soon")", "reportTime=5.5", "hysteresis=4"}
            << QStringList{R"(set:DaliLightSensor_Hysteresis={"value":4})"} << 2;
        // 7 has no key in the enumeration. Sending nothing is the only harmless result, since
        // falling back to the first key would change the device to a setting nobody chose.
        QTest::newRow("D10 no scheme, no first key") << 172 << QStringList{"eventScheme=7"} << QStringList() << 1;
        // A light sensor knows only the bit 1. From 3 that bit is sent, and the leftover 2 gives a
        // warning.
        QTest::newRow("D2 a bit without a key")
            << 172 << QStringList{"eventFilter=3"}
            << QStringList{R"(set:DaliLightSensor_EventFilter={"value":["illuminanceLevelEvents"]})"} << 1;
        // When nothing known is left after dropping the unknown bit, the row is not sent at all.
        // An empty list would switch off every event.
        QTest::newRow("D2 only a bit without a key") << 172 << QStringList{"eventFilter=2"} << QStringList() << 1;
        QTest::newRow("D2 no number") << 173 << QStringList{R"(eventFilter="all")"} << QStringList() << 1;
        // -1 has all bits set and could pass for every event at once; it has to be rejected like
        // any value that is not a valid filter.
        QTest::newRow("D2 never -1") << 173 << QStringList{"eventFilter=-1"} << QStringList() << 1;
    }

    void dali2Save()
    {
        QFETCH(int, id);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, expected);
        QFETCH(int, warnings);
        const auto device = kind(id);
        auto* desc = dynamic_cast<R::JIOVLDali2Desc*>(device.data());
        auto* instance = dynamic_cast<R::JIOVLDali2Instance*>(device.data());
        QVERIFY(desc && instance);
        // The stored values against which the edits of the data rows are compared. They are
        // settled again for each row, so a row does not depend on what ran before it.
        settle(desc->operationMode(), (unsigned char)(1));
        settle(desc->groups(), QVector<R::IdxVal<bool>>{{2, true}});
        settle(instance->group0(), (unsigned char)(4));
        settle(instance->group2(), (unsigned char)(255));
        settle(instance->enabled(), false);
        settle(instance->eventScheme(), R::EventScheme::esIndexAndType);
        settle(instance->eventPriority(), (unsigned char)(2));
        // Both conditions are needed: the interface gives access to the light sensor's channels,
        // and the id limits the settling to the sensor whose rows rely on these values. The empty
        // filter makes a choice of the first event a change.
        if (auto* ls = dynamic_cast<R::JIOVLDali2LightSensor*>(device.data()); ls && id == 172) {
            settle(ls->eventFilterLS(), QFlags<R::LSEventFilter::Enum>());
            settle(ls->deadTime(), (unsigned char)(2));
        }
        // The presence filter starts with the first bit set, so the edit to 3 adds only the second
        // one, yet both names have to be in the packet: the filter is written as a whole.
        if (auto* ps = dynamic_cast<R::JIOVLDali2PresenceSensor*>(device.data()); ps && id == 173)
            settle(ps->eventFilterPS(), QFlags<R::PSEventFilter::Enum>(R::PSEventFilter::occupiedEvents));
        const auto page = sensorPage<H::Dali2InstanceCtrl>(id);
        QVERIFY(!page->changed());
        QVERIFY(applyEdits(page.get(), edits));
        // The capture starts after the edits, so it counts only the warnings of the save.
        BelvoTest::MessageCapture cap;
        page->save();
        QCOMPARE(cap.texts(QtWarningMsg).size(), warnings);
        // If no row is left to send, there is no answer to wait for, and the page has to stay
        // enabled. Otherwise it would remain locked.
        if (expected.isEmpty()) {
            QVERIFY(sent().isEmpty());
            QVERIFY(page->isEnabled());
        } else {
            QCOMPARE(sent().size(), 1);
            QCOMPARE(packet(sent().at(0)).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
            QVERIFY(!page->isEnabled());
        }
        // Ends the waiting state and drops the edits before the page is destroyed.
        page->cancel();
    }

    // The instance's count, index, type and features as rows only on a settled value, or at reset
    // when one is stored; a pending value changes none.
    void dali2Rows()
    {
        const auto device = kind(173);
        auto* desc = dynamic_cast<R::JIOVLDali2Desc*>(device.data());
        auto* instance = dynamic_cast<R::JIOVLDali2Instance*>(device.data());
        // One of the four values is known before the page is made and the others are not, so the
        // two ways for a row to appear can be told apart.
        settle(instance->instanceIndex(), (unsigned char)(2));
        const auto page = sensorPage<H::Dali2InstanceCtrl>(173);
        const auto joined = [&] { return rows(*page).join(QLatin1Char('|')); };
        QVERIFY(rows(*page).contains("Instance number=2"));
        QVERIFY(!joined().contains("Number of instances"));
        QVERIFY(!joined().contains("Feature types"));
        QVERIFY(rows(*page).contains("DALI Address=12"));
        QSignalSpy infoChanged(page.get(), &H::EntityCtrl::infoChanged);
        const QUuid key = QUuid::createUuid();
        // All four units become pending under one key. The row that already has a value keeps it,
        // the others do not appear, and nothing is signalled.
        for (IStoredChannel* unit : std::initializer_list<IStoredChannel*>{desc->instancesNumber(), instance->instanceType(),
                                                                            instance->featureTypes(), instance->instanceIndex()})
            unit->setActionPending(key, QDateTime::currentDateTime(), QByteArray());
        QCOMPARE(infoChanged.size(), 0);
        QVERIFY(rows(*page).contains("Instance number=2"));
        settle(desc->instancesNumber(), (unsigned short)(3));
        settle(instance->instanceType(), (unsigned char)(3));
        settle(instance->featureTypes(), QVector<unsigned char>{3, 5});
        settle(instance->instanceIndex(), (unsigned char)(1));
        // One signal for each of the four settled values, the index included: its row existed
        // already, but its value went from 2 to 1.
        QCOMPARE(infoChanged.size(), 4);
        for (const char* row : {"Number of instances=3", "Instance type=3", "Feature types=3;5", "Instance number=1"})
            QVERIFY2(rows(*page).contains(row), row);
        // A page made now shows all four from what is stored.
        const auto later = sensorPage<H::Dali2InstanceCtrl>(173);
        // The pattern is anchored at both ends of the caption, so other rows that merely contain
        // one of these words are not counted.
        QCOMPARE(rows(*later).filter(QRegularExpression("^(Number of instances|Instance type|Feature types|Instance number)=")).size(), 4);
    }

    // Discovery on both pages: one set of the bool; pending makes "askDiscovery" true and the
    // action disabled, "discovery" keeps its value until the final one.
    void sensorDiscovery_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("push button") << 174 << R"(set:DaliPushButton_Discovery={"value":true})";
        QTest::newRow("light controller") << 177 << R"(set:VintraCombiLight_Discovery={"value":true})";
    }

    void sensorDiscovery()
    {
        QFETCH(int, id);
        QFETCH(QString, expected);
        const auto device = kind(id);
        // Gears, instances and combined sensors share this interface for discovery, which is why
        // one test can cover both pages.
        auto* unit = dynamic_cast<R::JIOVLDiscovery*>(device.data())->discovery();
        std::unique_ptr<H::DaliPvdCtrl> page;
        if (id == 174)
            page = sensorPage<H::Dali2InstanceCtrl>(id);
        else
            page = sensorPage<H::DaliCombiSensCtrl>(id);
        settle(unit, false);
        QCOMPARE(page->property("discoveryIsValid").toBool(), true);
        // The second entry of the page's action list is the discovery button. It is usable as soon
        // as a valid state is known.
        QCOMPARE(evaluated(page.get(), "actions[1].enabled").toBool(), true);
        QVERIFY(QMetaObject::invokeMethod(page.get(), "setDiscovery", Q_ARG(bool, true)));
        QCOMPARE(sent().size(), 1);
        QCOMPARE(packet(sent().at(0)), QStringList{expected});
        // The address has to carry its path, because the class alone would not say which instance
        // of the function is meant.
        QVERIFY(sent().at(0).items.at(0)->get_address()->save().contains("path"));
        const QUuid key = QUuid::createUuid();
        unit->setActionPending(key, QDateTime::currentDateTime(), QByteArray());
        QCOMPARE(page->property("askDiscovery").toBool(), true);
        // While the answer is outstanding the button is disabled, so a second request cannot
        // overtake the first.
        QCOMPARE(evaluated(page.get(), "actions[1].enabled").toBool(), false);
        QCOMPARE(page->property("discovery").toBool(), false);
        unit->setData<bool>(key, QDateTime::currentDateTime(), true, false, false, false);
        QCOMPARE(page->property("askDiscovery").toBool(), false);
        QCOMPARE(page->property("discovery").toBool(), true);
        // "active" follows the confirmed state, so the button lights up only once the device has
        // reported the change.
        QCOMPARE(evaluated(page.get(), "actions[1].active").toBool(), true);
        QVERIFY(page->isEnabled());
    }

    // Get of a combined sensor: six of its own by kind (the target level asked for, never shown),
    // then the gateway family's two or a single device's seven.
    void combiRequests_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("assistants");  // per assistant packet: its size and first function
        // Both kinds ask for six functions, and the first two are the same. The presence
        // controller asks for the target level twice, raw and converted, although the page edits
        // only the raw one.
        const QStringList light{"Discovery", "TargetGroup", "Mode", "TuningSpeed", "TargetLuminosity", "CurrentLuminosity"};
        const QStringList presence{"Discovery", "TargetGroup", "Delay", "Sensitivity", "TargetLevelRaw", "TargetLevel"};
        QTest::newRow("Vintra light") << 177 << light << QStringList{"2:Types"};
        QTest::newRow("Vintra presence") << 178 << presence << QStringList{"2:Types"};
        QTest::newRow("Kestra light") << 179 << light << QStringList{"7:Types"};
        QTest::newRow("Kestra presence") << 180 << presence << QStringList{"7:Types"};
        // In a group there is no single device to identify, so the own packet goes out alone.
        QTest::newRow("Kestra presence in a group") << 181 << presence << QStringList();
    }

    void combiRequests()
    {
        QFETCH(int, id);
        QFETCH(QStringList, own);
        QFETCH(QStringList, assistants);
        const auto page = sensorPage<H::DaliCombiSensCtrl>(id, true);
        // Both assistants exist on this page whatever the family. Only the active one sends, and
        // that is what the number of packets below tells.
        QVERIFY(page && page->vintraAssistant() && page->rawAssistant());
        QCOMPARE(sent().size(), 1 + assistants.size());
        QStringList functions;
        for (const QString& item : packet(sent().at(0)))
            functions << item.section(QLatin1Char('_'), 1);
        QCOMPARE(functions, own);
        for (int n = 0; n < assistants.size(); ++n) {
            const QStringList items = packet(sent().at(1 + n));
            // The text joins the size and the first function, for instance "2:Types" for the
            // gateway and "7:Types" for a single device.
            QCOMPARE(QString::number(items.size()) + ":" + items.first().section(QLatin1Char('_'), 1), assistants.at(n));
        }
        // Even where the get sent no identity request, a row could come from stored values; none
        // may appear for a group.
        if (id == 181)
            QVERIFY(!rows(*page).join(QLatin1Char('|')).contains("Gtin"));
    }

    // Save of a combined sensor: one packet in the kind's order, the target group cleared as an
    // empty value, 0..15 as numbers, the enumerations by key without their prefix.
    void combiSave_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("warnings");
        QTest::newRow("nothing edited") << 178 << QStringList() << QStringList() << 0;
        // combiSave() stores group 6, so clicking 6 clears it. The empty value is sent as null
        // here, whereas an instance group of a DALI-2 sensor is cleared with 255.
        QTest::newRow("target group cleared")
            << 178 << QStringList{"tarGroups!6"} << QStringList{R"(set:VintraCombiPresence_TargetGroup={"value":null})"} << 0;
        // Group 0 is a real group and must go out as the number 0, not be taken for an empty
        // choice.
        QTest::newRow("target group chosen")
            << 180 << QStringList{"tarGroups!0"} << QStringList{R"(set:KestraDaliCombiPresence_TargetGroup={"value":0})"}
            << 0;
        // The edits are made in another order than they are sent. The delay is chosen by its
        // index, so 1 leaves as the key "1m", while the other three leave as numbers.
        QTest::newRow("presence order")
            << 178 << QStringList{"tarBrightness=200", "delay=1", "sensitivity=40", "tarGroups!15"}
            << QStringList{R"(set:VintraCombiPresence_TargetGroup={"value":15})",
                           R"(set:VintraCombiPresence_Sensitivity={"value":40})",
                           R"(set:VintraCombiPresence_Delay={"value":"1m"})",
                           R"(set:VintraCombiPresence_TargetLevelRaw={"value":200})"}
            << 0;
        // The measured luminosity is edited too but is not part of the packet. The keys "Constant"
        // and "1div2Hz" are what the indexes 1 and 5 stand for.
        QTest::newRow("light order")
            << 179 << QStringList{"curLuminosity=9", "tarLuminosity=500", "tuningSpeed=5", "mode=1"}
            << QStringList{R"(set:KestraDaliCombiLight_Mode={"value":"Constant"})",
                           R"(set:KestraDaliCombiLight_TuningSpeed={"value":"1div2Hz"})",
                           R"(set:KestraDaliCombiLight_TargetLuminosity={"value":500})"}
            << 0;
        // The luminosity has 16 bits, so 70000 becomes 65535, the largest value it can hold.
        QTest::newRow("D1 luminosity clamped")
            << 177 << QStringList{"tarLuminosity=70000"} << QStringList{R"(set:VintraCombiLight_TargetLuminosity={"value":65535})"}
            << 0;
        // A text is no group, and 9 is no known delay: two warnings, two rows left out. The
        // sensitivity, which is valid, still goes.
        QTest::newRow("D10 no group, no delay")
            << 178 << QStringList{R"(tarGroups="none")", "delay=9", "sensitivity=3"}
            << QStringList{R"(set:VintraCombiPresence_Sensitivity={"value":3})"} << 2;
    }

    void combiSave()
    {
        QFETCH(int, id);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, expected);
        QFETCH(int, warnings);
        const auto device = kind(id);
        // The starting values: group 6, which one row clears by picking it again, and a delay of
        // 30 seconds, so that choosing the index 1 is a difference.
        settle(dynamic_cast<R::JIOVLDaliCombiSens*>(device.data())->tarGroup(), (unsigned char)(6));
        if (auto* presence = dynamic_cast<R::JIOVLDaliCombiPresence*>(device.data()))
            settle(presence->delay(), R::CPDelay::d30s);
        const auto page = sensorPage<H::DaliCombiSensCtrl>(id);
        QVERIFY(applyEdits(page.get(), edits));
        BelvoTest::MessageCapture cap;
        page->save();
        QCOMPARE(cap.texts(QtWarningMsg).size(), warnings);
        if (expected.isEmpty()) {
            QVERIFY(sent().isEmpty());
        } else {
            QCOMPARE(sent().size(), 1);
            QCOMPARE(packet(sent().at(0)).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
        }
        page->cancel();
    }

    // The target test: enabled only while the target level is unedited; one run without data at
    // the family's test function, the address with its path; the page waits for nothing. A light
    // controller has none.
    void testTarget_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Vintra") << 178 << "run:VintraCombiPresence_TestTarget";
        QTest::newRow("Kestra") << 180 << "run:KestraDaliCombiPresence_TestTarget";
        QTest::newRow("light controller") << 177 << QString();
    }

    void testTarget()
    {
        QFETCH(int, id);
        QFETCH(QString, expected);
        const auto device = kind(id);
        // The level has to be known first. The button depends on the comparison between the stored
        // level and the edited one.
        if (auto* presence = dynamic_cast<R::JIOVLDaliCombiPresence*>(device.data()))
            settle(presence->tarLevelRaw(), (unsigned char)(100));
        const auto page = sensorPage<H::DaliCombiSensCtrl>(id);
        auto* button = page->findChild<QQuickItem*>(QStringLiteral("testTarget"));
        QVERIFY(button);
        // The button is part of the document for both kinds, so it is found in either case; only
        // its visibility differs.
        QCOMPARE(button->isVisible(), !expected.isEmpty());
        if (!expected.isEmpty()) {
            QVERIFY(button->isEnabled());
            // The device tests the level it has stored, so an edit that has not been saved would
            // make the result misleading, and the button is disabled. Cancelling brings it back.
            view(page.get(), "tarBrightness")->setValue(120);
            QVERIFY(!button->isEnabled());
            page->cancel();
            QTRY_VERIFY(button->isEnabled());
        }
        // Called directly, past the button, so the page's own handling of a light controller is
        // covered as well: there it must do nothing.
        page->testBrightnessCP();
        if (expected.isEmpty()) {
            QVERIFY(sent().isEmpty());
            return;
        }
        QCOMPARE(sent().size(), 1);
        QCOMPARE(packet(sent().at(0)), QStringList{expected});
        // A run of this function takes no arguments, so the item has no data at all, not even an
        // empty value.
        QVERIFY(!sent().at(0).items.at(0)->get_data());
        QVERIFY(sent().at(0).items.at(0)->get_address()->save().contains("path"));
        QVERIFY(page->isEnabled());
    }

    // D9: without Editor on the project's root location neither page saves, switches discovery
    // or runs the test, each refusal warned; a get still goes.
    void sensorRightsGate()
    {
        const auto instance = sensorPage<H::Dali2InstanceCtrl>(172);
        const auto combined = sensorPage<H::DaliCombiSensCtrl>(180);
        E::Project* project = session().project().data();
        project->initAR({{project->rootLocId(), Auth::AccessRights::Reviewer}});
        view(instance.get(), "deadTime")->setValue(77);
        view(combined.get(), "sensitivity")->setValue(77);
        {
            BelvoTest::MessageCapture cap;
            instance->save();
            instance->setDiscovery(true);
            combined->save();
            combined->setDiscovery(true);
            combined->testBrightnessCP();
            // Two refusals come from the instance page, save and discovery, and three from the
            // combined one, which has the target test in addition.
            QCOMPARE(cap.texts(QtWarningMsg).filter("no right").size(), 5);
        }
        QVERIFY(sent().isEmpty());
        instance->load();
        combined->load();
        // Reading needs no right to edit: each page sends its own packet and one for the identity,
        // four in all.
        QCOMPARE(sent().size(), 4);
        project->releaseAR();
        QVERIFY(instance->isEnabled() && combined->isEnabled());
        // The edits are still pending after the refusals and are dropped here, before the pages
        // go.
        instance->cancel();
        combined->cancel();
    }

    // What the DALI-2 page shows: slider multipliers and units, the filter by kind, the last
    // event's captions, the grid buttons, the single groups' pulsing highlight.
    void dali2Views()
    {
        const auto button = kind(174);
        auto* pb = dynamic_cast<R::JIOVLDali2PushButton*>(button.data());
        // The raw 10 is shown as 200 ms, so one step of the short time is 20 ms. The stuck time
        // counts whole seconds, and its 20 stays 20.
        settle(pb->shortTime(), (unsigned char)(10));
        settle(pb->stuckTime(), (unsigned char)(20));
        settle(pb->lastEvent(), R::PBEvent::ButtonStuck);
        const auto page = sensorPage<H::Dali2InstanceCtrl>(174);
        QCOMPARE(shown(view(page.get(), "shortTime")), QStringLiteral("200"));
        // The unit is the second child of the item around the slider. It has no id in the
        // document, so it is reached through its neighbour.
        QCOMPARE(evaluated(page.get(), "shortTime.parent.children[1].text").toString(), QStringLiteral("ms"));
        QCOMPARE(shown(view(page.get(), "stuckTime")), QStringLiteral("20"));
        QCOMPARE(evaluated(page.get(), "stuckTime.parent.children[1].text").toString(), QStringLiteral("s"));
        // A stuck button has no caption of its own and is shown as an ellipsis, whereas a short
        // press is spelled out.
        QCOMPARE(shown(view(page.get(), "lastEvent")), QStringLiteral("..."));
        settle(pb->lastEvent(), R::PBEvent::ShortPress);
        QCOMPARE(shown(view(page.get(), "lastEvent")), QStringLiteral("Short press"));
        // A push button has eight kinds of event, laid out in two columns. The last has the flag
        // 128, which is the eighth bit.
        QCOMPARE(evaluated(page.get(), "eventFilter.model.length").toInt(), 8);
        QCOMPARE(evaluated(page.get(), "eventFilter.columns").toInt(), 2);
        QCOMPARE(evaluated(page.get(), "eventFilter.model[7].flag").toInt(), 128);
        QStringList grid;
        for (int n = 0; n < 4; ++n) {
            QQuickItem* choice = itemNamed(page.get(), QStringLiteral("gridButton%1").arg(n));
            QVERIFY(choice);
            // A star marks the active choice. "Groups *" is thus the caption "Groups " in its
            // active state, and the other three are inactive.
            grid << choice->property("innerText").toString() + (choice->property("active").toBool() ? "*" : "");
        }
        QCOMPARE(grid, QStringList({"Groups *", "Groups 0", "Groups 1", "Groups 2"}));
        QVERIFY(evaluated(page.get(), "groupsGrid.visible && !groups0.visible").toBool());
        // The numbering is shifted by one: button 0 stands for the device groups, so button 2
        // shows the grid "groups1". The two arguments are the position that the signal carries.
        QVERIFY(QMetaObject::invokeMethod(itemNamed(page.get(), QStringLiteral("gridButton2")), "clicked",
                                          Q_ARG(int, 0), Q_ARG(int, 0)));
        QVERIFY(itemNamed(page.get(), QStringLiteral("gridButton2"))->property("active").toBool());
        QVERIFY(evaluated(page.get(), "!groupsGrid.visible && groups1.visible").toBool());
        // The highlight pulses from the accent to red in a second, endlessly, on all three grids.
        QObject* pulse = nullptr;
        // The animation has no name, so it is recognised by its class among all objects of the
        // page.
        for (QObject* child : page->findChildren<QObject*>())
            if (child->inherits("QQuickColorAnimation"))
                pulse = child;
        QVERIFY(pulse);
        QCOMPARE(pulse->property("duration").toInt(), 1000);
        QCOMPARE(pulse->property("loops").toInt(), -1);
        QCOMPARE(pulse->property("to").value<QColor>(), QColor("#FFFF0000"));
        // The two grids take the colour from the page, so they pulse in step with one animation
        // instead of running one each.
        QVERIFY(evaluated(page.get(), "groups0.sh === ctrl.shinging && groups2.sh === ctrl.shinging").toBool());
        const QColor before = page->property("shinging").value<QColor>();
        // The colour has to move by itself; the check waits until it differs from the first
        // reading.
        QTRY_VERIFY(page->property("shinging").value<QColor>() != before);

        const auto sensor = sensorPage<H::Dali2InstanceCtrl>(172);
        settle(dynamic_cast<R::JIOVLDali2LightSensor*>(kind(172).data())->deadTime(), (unsigned char)(10));
        // The raw 10 is shown as 0.50, so one step of the light sensor's dead time is 0.05 of the
        // unit on display.
        QCOMPARE(shown(view(sensor.get(), "deadTime")), QStringLiteral("0.50"));
        QCOMPARE(evaluated(sensor.get(), "eventFilter.model.length").toInt(), 1);
        QCOMPARE(evaluated(sensor.get(), "eventFilter.columns").toInt(), 1);
        const auto presence = sensorPage<H::Dali2InstanceCtrl>(173);
        settle(dynamic_cast<R::JIOVLDali2PresenceSensor*>(kind(173).data())->holdTime(), (unsigned char)(9));
        // The raw 9 becomes 90: one step of the hold time is 10.
        QCOMPARE(shown(view(presence.get(), "holdTime")), QStringLiteral("90"));
        QCOMPARE(evaluated(presence.get(), "eventFilter.model.length").toInt(), 5);
        QCOMPARE(evaluated(presence.get(), "eventFilter.model[4].caption").toString(), QStringLiteral("No movement"));
    }

    // The DALI manager page. Completion: the DALI rows of its type before the manager's own, in
    // caption order, and the lamp bound at the configurator's address; nothing for a manager
    // without a bus or no manager at all.
    void managerCompletion_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("selected");
        // The two captions are taken from the message table and not written out, so the rows match
        // in whichever language is current.
        const auto text = [](const char* key) { return Engine::MessageController::currentText(key); };
        // Since the captions depend on the language, their place among the other rows does too.
        // The expected list is sorted after they are filled in.
        const auto sorted = [](QStringList rows) {
            rows.sort();
            return rows;
        };
        QTest::newRow("DALI") << 21
                              << sorted({text("barInspectorBusTopic") + "=dali/7", text("barInspectorPollRate") + "=250",
                                         "Id=21", "Name=record 21", "Type=Dali"})
                              << 202;
        // A gateway has no bus topic, so that row is missing. No lamp of this manager is bound to
        // address 1, so none is selected.
        QTest::newRow("gateway") << 22
                                 << sorted({text("barInspectorPollRate") + "=300", "Id=22", "Name=record 22", "Type=Vintra"})
                                 << -1;
        QTest::newRow("controller") << 23
                                    << sorted({text("barInspectorPollRate") + "=400", "Id=23", "Name=record 23",
                                               "Type=KestraDali"})
                                    << -1;
        // The manager exists but runs another bus. The page must treat it like one that is not
        // there: no rows, not even the general ones.
        QTest::newRow("another bus") << 24 << QStringList() << -1;
        QTest::newRow("no manager") << 9999 << QStringList() << -1;
    }

    void managerCompletion()
    {
        QFETCH(int, id);
        QFETCH(QStringList, expected);
        QFETCH(int, selected);
        // The address is kept by the shared configurator, and the page takes it over at
        // completion. At address 1 the relay 202 is bound after the dimmer 201, so the relay is
        // the lamp expected for the DALI line.
        configurator()->setDaliAddress(1);
        BelvoTest::MessageCapture quiet(false);
        const auto page = managerPage(id);
        QVERIFY(page);
        QCOMPARE(rows(*page), expected);
        // The absence of a lamp is written as -1, so the two cases fit into one comparison.
        QCOMPARE(page->selectedProvider() ? page->selectedProvider()->devId() : -1, selected);
        QCOMPARE(page->daliAddress(), 1);
        QVERIFY(!page->changed());
        // One run and one state request. With a DALI bus that makes two packets and a progress
        // bar; without one both calls must do nothing.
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
        // A scan carries just its scope. Construct and extend have "intersect" as well, so the
        // number of parameters depends on the command.
        QTest::newRow("scan") << 21 << 0 << 0 << false << dali
                              << parsed(R"({"index":0,"name":"","async":true,"command":"scan","parameters":{"scope":"all"}})");
        // The command -1 and the scope -5 both go to the first entries, scan and all.
        QTest::newRow("below range") << 21 << -1 << -5 << false << dali
                                     << parsed(R"({"index":0,"name":"","async":true,"command":"scan","parameters":{"scope":"all"}})");
        // The command 7 and the scope 9 go to the last entries, extend and dali2.
        QTest::newRow("above range") << 21 << 7 << 9 << false << dali
                                     << parsed(R"({"index":0,"name":"","async":true,"command":"extend",
                                                   "parameters":{"scope":"dali2","intersect":false}})");
        // The box is ticked, yet the expected data has no "intersect": a scan does not know this
        // parameter and must not carry it.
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
        // The bus belongs to the registry and outlives the pages, so keys of unanswered runs from
        // earlier tests may still be entered.
        bus->pendingActions().clear();
        // The same run twice, so that the keys of two equal requests can be compared. Equal keys
        // would let the answer to one end the other.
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
            // A path of one index with the value 1: it leads from the class to the bus function of
            // this manager.
            QCOMPARE(item->get_address()->path().size(), 1);
            QCOMPARE(item->get_address()->path().first()->value(), 1);
            QCOMPARE(item->get_data()->save(), data);
            // The default of -1 is no valid action, so a key that was never entered cannot be
            // mistaken for a run.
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
        // Starts from an empty table, so whatever is found in it below was entered by this one
        // request.
        bus->pendingActions().clear();
        page->busGet();
        QCOMPARE(sent().size(), 1);
        const R::SynItem* item = sent().first().items.first().data();
        QCOMPARE(item->action(), R::Action::get);
        QCOMPARE(item->get_address()->cls(), int(R::ClassId::Dali_Bus));
        QCOMPARE(item->get_address()->path().size(), 1);
        // A get of the bus has data, unlike the gets of the gear pages: it names the index of the
        // wanted scan.
        QCOMPARE(item->get_data()->save(), parsed(R"({"index":0})"));
        QCOMPARE(bus->pendingActions().value(item->keyValue(), R::Action::Enum(-1)), R::Action::get);
        QVERIFY(!page->progressBar());
        R::AckItem ack;
        // The refusal is made from the key of the request, written without braces, since the bus
        // finds the request it answers by that key.
        ack.fill(QJsonObject{{"key", item->keyValue().toString(QUuid::WithoutBraces)},
                             {"error", QJsonObject{{"code", 3}, {"message", "busy"}}}});
        // The spy is set before the acknowledgement is processed. The signal with true marks a
        // settled value, although the refusal brought no new data.
        QSignalSpy settled(&bus->response(), &QMutable::changed);
        BelvoTest::MessageCapture quiet(false);
        bus->ProcessAckItem(&ack);
        QVERIFY(settled.contains(QVariantList{true}));
        QVERIFY(!bus->pendingActions().contains(item->keyValue()));
        // The settled channel must not make the page ask again, or a device that refuses would be
        // asked without end.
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
        // Read from the bar at each call, because later runs change the caption of the same bar.
        const auto caption = [&] { return bar->property("caption").value<QObject*>()->property("text").toString(); };
        QCOMPARE(caption(), QStringLiteral("Scan"));
        // Plays the bus reporting a device. The first argument is the running number of the find,
        // and it becomes the first column of the row.
        const auto found = [&](int total, const char* device) {
            settle(&bus->found(), R::BusFoundEvent{total, R::BusScope::all, parsed(device)});
        };
        found(1, R"({"address":1,"types":[6],"gtin":"<b>1</b>"})");
        found(2, R"({"address":1,"instances":[{"type":4}]})");
        {
            BelvoTest::MessageCapture cap;
            // An address with neither types nor instances does not say what was found. It is
            // reported and gives no row, which is why number 3 is missing from the rows below.
            found(3, R"({"address":2})");
            QCOMPARE(cap.texts(QtWarningMsg).filter("invalid Bus Found data").size(), 1);
        }
        found(4, R"({"address":9,"types":[1]})");
        page->busSave(2, 0, false);
        // The same bar with a new caption: further runs must neither open a second bar nor empty
        // the first.
        QCOMPARE(page->progressBar(), bar.data());
        QCOMPARE(caption(), QStringLiteral("Extend"));
        page->busSave(1, 0, false);
        QCOMPARE(caption(), QStringLiteral("Construct"));
        // Neither of the two later runs has removed a row. The last column is -1 in each, since no
        // bus state has linked them to providers so far.
        QCOMPARE(barRows(bar), QStringList({"1 1 6 <b>1</b> -1", "2 1 4  -1", "4 9 1  -1"}));

        sent().clear();
        // Both values lie close to 100 without being equal to it. They are shown, but the state is
        // asked for at exactly 100 only.
        for (double value : {99.99, 100.0001}) {
            settle(&bus->progress(), value);
            QCOMPARE(bar->property("progress").toDouble(), value);
        }
        QVERIFY(sent().isEmpty());
        // The end of the run: now the page asks once for the state, from which the found devices
        // are linked.
        settle(&bus->progress(), 100.0);
        QCOMPARE(sent().size(), 1);
        QCOMPARE(sent().first().items.first()->action(), R::Action::get);

        // The state names address 1 in both lists, so the gear found there is linked to the lamp
        // 202 and the DALI-2 device to the sensor 205. Address 9 is listed too but has no
        // provider, and its row keeps -1.
        settle(&bus->response(), R::BusGetResponce{parsed(R"({"managerID":21,"managerType":"Dali","scanIndex":0,
            "scanTime":"2026-01-01T00:00:00","scanData":{"devices":[{"address":1},{"address":9}],"devices2":[{"address":1}]}})")});
        QCOMPARE(barRows(bar), QStringList({"1 1 6 <b>1</b> 202", "2 1 4  205", "4 9 1  -1"}));
        // A get refused by the device side settles the state channel: what it still holds links
        // the rows found since.
        found(5, R"({"address":1,"types":[6]})");
        sent().clear();
        // Sent only to obtain a key that the bus knows as pending, which the refusal below then
        // answers.
        page->busGet();
        R::AckItem refused;
        refused.fill(QJsonObject{{"key", sent().first().items.first()->keyValue().toString(QUuid::WithoutBraces)},
                                 {"error", QJsonObject{{"code", 3}, {"message", "busy"}}}});
        {
            BelvoTest::MessageCapture quiet(false);
            bus->ProcessAckItem(&refused);
        }
        // The refusal brought no data. The link of the fifth row comes from the state received
        // earlier, which the channel still holds.
        QCOMPARE(barRows(bar).last(), QStringLiteral("5 1 6  202"));
        const QStringList linked = barRows(bar);
        {
            BelvoTest::MessageCapture cap;
            // An empty state would link nothing. Applied as it is, it would wipe the links on
            // display, so it is reported and passed over.
            settle(&bus->response(), R::BusGetResponce{QJsonObject()});
            QVERIFY(!cap.texts(QtWarningMsg).filter("Bus state data is empty").isEmpty());
        }
        QCOMPARE(barRows(bar), linked);

        // The bar belongs to the window and stays. Its page is gone, so a progress of 100 has
        // nobody left to ask for the state.
        page.reset();
        QVERIFY(bar);
        sent().clear();
        settle(&bus->progress(), 100.0);
        QVERIFY(sent().isEmpty());
        QVERIFY(QMetaObject::invokeMethod(bar.data(), "close"));
        QTRY_VERIFY(bar.isNull());

        page = managerPage(21);
        // With the first bar closed, the run has to make a new one and not touch the old pointer.
        // The new bar starts without rows, although the same bus has reported finds before.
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
        // The kind of source is a context property of the engine, read by the document, so it is
        // set before the page is created. The second call leaves it false for the tests that
        // follow.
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
        // No run has been started from this page, so a report on the bus belongs to somebody
        // else's run, even when it reaches exactly 100.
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
        // Emptied first, because the test wants to see that the refused run enters no key. A key
        // left there would wait for an answer that cannot come.
        bus->pendingActions().clear();
        E::Project* project = session().project().data();
        project->initAR({{project->rootLocId(), Auth::AccessRights::Reviewer}});
        {
            BelvoTest::MessageCapture cap;
            page->busSave(1, 0, false);
            page->setDiscovery(true);
            QCOMPARE(cap.texts(QtWarningMsg).filter("record 21").size(), 1);
            // The blink is refused in the name of the lamp at address 1, the relay 202, and not in
            // that of the manager.
            QCOMPARE(cap.texts(QtWarningMsg).filter("record 202").size(), 1);
        }
        QVERIFY(sent().isEmpty());
        QVERIFY(bus->pendingActions().isEmpty());
        QVERIFY(!page->progressBar());
        QVERIFY(!page->discovery());
        // With the same limited rights the state request still goes, since it changes nothing on
        // the bus.
        page->busGet();
        QCOMPARE(sent().size(), 1);
        project->releaseAR();
        // After the rights are back the blink is the second packet. It is switched off again
        // afterwards, so the page does not end with a lamp left on.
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
        // The starting values are set on the configurator itself, past the page, so the spies on
        // the page's signals begin at zero.
        configurator()->setDaliAddress(5);
        configurator()->setDaliGroup(5);
        page->setDaliAddress(64);
        QCOMPARE(configurator()->daliAddress(), 63);
        page->setDaliAddress(-3);
        QCOMPARE(configurator()->daliAddress(), 0);
        page->setDaliAddress(0);
        // 64 was clamped to 63 and -3 to 0, which makes two changes. The third call asks for the 0
        // already set and must stay silent.
        QCOMPARE(address.size(), 2);
        page->setDaliGroup(16);
        QCOMPARE(configurator()->daliGroup(), 15);
        page->setDaliGroup(-1);
        QCOMPARE(page->daliGroup(), 0);
        page->setDaliGroup(0);
        // The same for the group with its range of 0 to 15: 16 gives 15, -1 gives 0, and the
        // repeated 0 gives no signal.
        QCOMPARE(group.size(), 2);
        // The mode is shared by the whole program, so it is remembered and put back after all
        // three have been tried.
        const L::ZirConfigurator::ConfigType mode = configurator()->configType();
        const QPair<L::ZirConfigurator::ConfigType, QString> modes[] = {
            {L::ZirConfigurator::CHANNEL, "expanded collapsed"},
            {L::ZirConfigurator::GROUP, "collapsed expanded"},
            {L::ZirConfigurator::UNDEFINED, "collapsed collapsed"}};
        for (const auto& [type, states] : modes) {
            configurator()->setConfigType(type);
            // The mode is changed without a signal to the page, so the states are right only if
            // they are worked out at each read. At most one of the two parts is open.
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
        // The second call asks for the state that is already on and must not send it again.
        QCOMPARE(sent().size(), 1);
        // Checks one packet completely: a set, addressed to the given lamp, at the class of the
        // relay's discovery. The path has two indexes here, one more than that of a bus function.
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
        // One packet and not two: the old lamp is switched off, and the new one is selected but
        // does not start to blink by itself.
        QCOMPARE(sent().size(), 2);
        checkBlink(1, 202, false);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(page->selectedProvider()->devId(), 206);
        page->setDaliAddress(3);
        // Address 3 holds only a push button, which is no lamp. Without a selected lamp, switching
        // the blink on has no effect and the property stays false.
        QVERIFY(!page->selectedProvider());
        page->setDiscovery(true);
        QVERIFY(!page->discovery());
        QCOMPARE(sent().size(), 2);
        page->setDaliAddress(2);
        page->setDiscovery(true);
        QCOMPARE(sent().size(), 3);
        // The number of packets is the same after the page has gone, so its destructor sends
        // nothing.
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
        // When a device reports both lists, the types decide: the instances are ignored and it is
        // not taken for a DALI-2 device.
        QTest::newRow("both") << R"({"address":6,"types":[1],"instances":[{"type":3}]})" << true << "6" << "1" << "" << false;
        // An empty list of types is enough for a row. It is the presence of the member that
        // counts, not its content.
        QTest::newRow("empty types") << R"({"address":7,"types":[]})" << true << "7" << "" << "" << false;
        QTest::newRow("neither") << R"({"address":8,"gtin":"1"})" << false << "" << "" << "" << false;
        // The address is passed on as it came, a string included, with the markup in it untouched.
        QTest::newRow("address as sent") << R"({"address":"<b>9</b>","types":[6]})" << true << "<b>9</b>" << "6" << "" << false;
        // A member of the wrong type counts as present but yields no types, so the row stays.
        QTest::newRow("types no list") << R"({"address":1,"types":"6,8"})" << true << "1" << "" << "" << false;
        // Entries that are not objects have no type to read and count as 0, so two of them give
        // "0,0".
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
        // A missing row and a warning belong together: each rejected object is reported once, and
        // an accepted one is silent.
        QCOMPARE(cap.texts(QtWarningMsg).filter("invalid Bus Found data").size(), row ? 0 : 1);
        if (!made)
            return;
        // The address can be a number or a text, so it is compared by way of a variant that prints
        // either.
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
        // The three places are filled with the manager's id, its type and the content of
        // "scanData", so a row only needs to spell out the lists of devices.
        const QString dali = R"({"managerID":%1,"managerType":"%2","scanIndex":0,"scanTime":"2026-01-01T00:00:00",
                                 "scanData":{%3}})";
        // The links come by address and not in the order of the lists, with the gears before the
        // DALI-2 devices. Address 1 gives the relay 202 as the gear and the sensor 205 as the
        // device.
        QTest::newRow("one address in both lists")
            << 21 << dali.arg(21).arg("Dali").arg(R"("devices":[{"address":2},{"address":1}],"devices2":[{"address":1}])")
            << "1:202:0 2:206:0 1:205:1";
        // Nothing is linked: address 3 holds a push button, which is not a kind this linking
        // covers, and 9 has no provider. The group and broadcast dimmers have no address and must
        // not be matched through their zeros.
        QTest::newRow("group, broadcast, unlisted type, unbound")
            << 21 << dali.arg(21).arg("Dali").arg(R"("devices":[{"address":3},{"address":9}],"devices2":[{"address":3}])") << "";
        // The gateway's gears are bound by channel, and the address in the state is compared with
        // that channel.
        QTest::newRow("gateway") << 22 << dali.arg(22).arg("Vintra").arg(R"("devices":[{"address":5},{"address":4}])")
                                 << "4:221:0 5:222:0";
        QTest::newRow("controller") << 23 << dali.arg(23).arg("KestraDali").arg(R"("devices":[{"address":6}],"devices2":[{"address":6}])")
                                    << "6:231:0 6:232:1";
        // The state comes from a gateway while the manager is a DALI line, so its addresses mean
        // something else and none may be linked.
        QTest::newRow("data of another kind") << 21 << dali.arg(21).arg("Vintra").arg(R"("devices":[{"address":1}])") << "";
        // Here the state fits its own type, but the manager is one of another bus, which has no
        // such devices.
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
        // The devId and the mark for DALI-2 are written into one text per link, so a wrong order
        // fails the comparison as well.
        for (const H::BusLink& link : H::busLinks(*manager, result))
            shown << QStringLiteral("%1:%2:%3").arg(link.address).arg(link.devId).arg(int(link.isDali2));
        QCOMPARE(shown.join(' '), links);
    }
};

BELVO_SHELL_TEST_MAIN(tst_DaliLighting)
#include "tst_dalilighting.moc"
