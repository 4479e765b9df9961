// The gateway, bus and street-light provider pages without a window: each page's own document over
// the real live provider classes of a registry whose session manager records every packet. The
// mailbox's entries come from a mail manager that answers resolutions from a table.
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "ui/shell/support/ShellHost.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/CoreEntities.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/hardware/HardwareEntities.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "packets/interfaces/live/hardware/JIOVLUbroEnvironment.h"
#include "packets/interfaces/live/hardware/JIOVLUbroPosition.h"
#include "packets/interfaces/live/hardware/JIOVLUbroTiming.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/RecordingScheduler.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/InspectorResources.h"
#include "ui/inspector/hardware/AnimeoPvdCtrl.h"
#include "ui/inspector/hardware/EwsPvdCtrl.h"
#include "ui/inspector/hardware/KestraIOPvdCtrl.h"
#include "ui/inspector/hardware/KnxPvdCtrl.h"
#include "ui/inspector/hardware/ModbusPvdCtrl.h"
#include "ui/inspector/hardware/UbroDimmerCtrl.h"
#include "ui/shell/language/MessageController.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <map>
#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace H = Vesk::Orvel::Logic::HardwareControls;
using BelvoShellTest::ShellHost;

namespace {

// Shared by all page classes below, which the QML engine constructs without arguments. It is
// filled once at the start and emptied in the cleanup, ahead of the session manager it points to.
QSharedPointer<E::OVLEntities> g_kinds;

// Gives null when the registry is absent; the cases themselves use ids that the setup has put into
// the records.
QSharedPointer<E::ProviderObject> kindOf(int id)
{
    return g_kinds ? g_kinds->getProvider(id) : QSharedPointer<E::ProviderObject>();
}

// Each page over the registry of this test instead of the session's; only the root element of
// the page's own document is renamed.
class KindsEwsPvdCtrl : public H::EwsPvdCtrl
{
    Q_OBJECT
protected:
    // The id is already known here because the page gets it as an initial property, before
    // completion. The classes that follow repeat this override, since each page document needs a
    // root derived from its own page class.
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return kindOf(entityId()); }
};
// One page class serves the four KNX records 201 to 204, from the sensor with a single address to
// the motor with three.
class KindsKnxPvdCtrl : public H::KnxPvdCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return kindOf(entityId()); }
};
class KindsAnimeoPvdCtrl : public H::AnimeoPvdCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return kindOf(entityId()); }
};
// Shown over record 221, with reader and writer, and over 222, which has a writer only.
class KindsModbusPvdCtrl : public H::ModbusPvdCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return kindOf(entityId()); }
};
// Serves both the single relay 231 and the group 232, which differ in caption and in whether they
// have units.
class KindsKestraIOPvdCtrl : public H::KestraIOPvdCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return kindOf(entityId()); }
};
// Besides the dimmer 241 this is also opened on 204, a KNX motor, to see what the page does with a
// provider that lacks the dimmer's aspects.
class KindsUbroDimmerCtrl : public H::UbroDimmerCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return kindOf(entityId()); }
};

// A mail manager that resolves aliases from its table.
class TableMailManager : public E::ManagerObject, public BelvoTest::RecordingScheduler
{
public:
    // The table starts empty and is filled through the inherited "resolutions" after construction.
    // The record is only pointed to, so its owner has to live longer than this manager.
    TableMailManager(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
        : E::ManagerObject(record, providers, manager)
    {
    }
    // The tests attach this manager by hand with setZirParent and never find it by class, so no
    // real class id is needed.
    R::ClassId::Enum self() const override { return R::ClassId::Unknown; }
};

QString caption(const char* key)
{
    // Expected texts are looked up through the same keys and in the current language, so the cases
    // do not depend on the wording or on which language is active.
    return Engine::MessageController::currentText(key);
}

// "caption=value" per info row, in the page's order.
QStringList rows(const H::EntityCtrl& page)
{
    QStringList out;
    // Numbers and strings both end up as text: a device stored as 247 and one stored as "247" give
    // the same row.
    for (const QJsonValue& row : page.info())
        out << row.toObject().value("key").toString() + QLatin1Char('=')
                   + row.toObject().value("val").toVariant().toString();
    return out;
}

// The rows as the page must show them: captions of keys, sorted by caption as the info list is.
QStringList expectRows(const QList<QPair<const char*, QString>>& keyed)
{
    // Caption and value are joined before sorting, so callers may append rows in whatever order is
    // handy. The comparison goes by character codes, not by the rules of a language.
    QStringList out;
    for (const auto& row : keyed)
        out << caption(row.first) + QLatin1Char('=') + row.second;
    std::sort(out.begin(), out.end());
    return out;
}

// Every item of that name under `root` in the item tree (a list's delegates are items of its
// content, not its objects' children).
QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name)
{
    // The search goes depth first and keeps looking below a match, so results come in tree order
    // and may be nested. A null root gives an empty list.
    QList<QQuickItem*> out;
    for (QQuickItem* child : root ? root->childItems() : QList<QQuickItem*>()) {
        if (child->objectName() == name)
            out << child;
        out << itemsNamed(child, name);
    }
    return out;
}

QString compact(const QJsonArray& array)
{
    // JSON objects keep their keys sorted, so the compact text does not depend on the order in
    // which fields were inserted. The order of the array's entries does count.
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QJsonArray listOf(const QObject* page, const char* name)
{
    // A list written by the document's script arrives as a JavaScript value. It has to be unpacked
    // to a variant list before it can be turned into JSON.
    return QJsonArray::fromVariantList(page->property(name).value<QJSValue>().toVariant().toList());
}

// T comes from the argument and selects the type under which the unit is written, which is why
// callers cast to signed char or unsigned short instead of passing a plain number. Each call has a
// new key and the current time, so it counts as a separate answer.
template<typename T>
void store(IStoredChannel* unit, const T& value, bool preliminary = false)
{
    unit->setData<T>(QUuid::createUuid(), QDateTime::currentDateTime(), value, false, preliminary, false);
}

QJsonObject entry(const QString& name, bool contact)
{
    QJsonObject out{{"Mailbox", QJsonObject{{"Name", name},
                                            {"EmailAddress", name.toLower() + "@example.test"},
                                            {"RoutingType", "SMTP"},
                                            {"MailboxType", "Mailbox"}}}};
    if (contact)
        out.insert("Contact", QJsonObject{{"ContactSource", "ActiveDirectory"}, {"DirectoryId", "<GUID=" + name + ">"}});
    return out;
}

} // namespace

// The registry is built once and shared by the cases, so values stored in a provider stay there.
// Qt runs the slots in the order of their declaration, and the dimmer cases rely on it: dimmerRows
// expects a dimmer without any answers, so it must come before every case that stores into 241.
class tst_ProviderPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // Each packet the providers send is kept in synBundles instead of going to a network. The list
    // only grows, so a case that counts packets clears it first.
    BelvoTest::RecordingNavoManager m_manager;
    // A member, unlike the simulated factory, which serves only the registration calls; it stays
    // for as long as the registry made with it.
    std::unique_ptr<E::EntityFactory> m_factory;
    // Holds the table manager that replaces manager 16 as the parent of both mail resources.
    QSharedPointer<TableMailManager> m_mails;

    // Each page document over the registry of kinds, compiled once for every case that opens it.
    std::map<QString, std::unique_ptr<QQmlComponent>> m_components;

    // The page as the inspector makes it, its id and fetch flag set before completion.
    std::unique_ptr<H::EntityCtrl> page(const char* file, const char* root, int id, bool initialGet = false)
    {
        // The first request for a file puts an empty entry into the map, and the reference lets it
        // be filled in place. The key is the file name alone, so a file must always be asked for
        // with the same root name.
        std::unique_ptr<QQmlComponent>& component = m_components[QLatin1String(file)];
        if (!component) {
            QFile source(QStringLiteral(":/Classic/Common/Bars/EntityInspector/Controls/%1.qml").arg(QLatin1String(file)));
            // The callers check for null. The entry stays empty in this case, so a later call
            // tries to open the file again.
            if (!source.open(QIODevice::ReadOnly))
                return nullptr;
            QString text = QString::fromUtf8(source.readAll());
            // "EwsPvdCtrl" becomes "KindsEwsPvdCtrl", for example, which has to be one of the
            // names registered in initTestCase. The leading newline limits the match to a line
            // that starts with the class name.
            text.replace(QStringLiteral("\n%1 {").arg(QLatin1String(root)), QStringLiteral("\nKinds%1 {").arg(QLatin1String(root)));
            component = std::make_unique<QQmlComponent>(ShellHost::instance());
            // The original address is kept so that relative references in the text still find
            // their files.
            component->setData(text.toUtf8(), QUrl(QStringLiteral("qrc:/Classic/Common/Bars/EntityInspector/Controls/%1.qml")
                                                       .arg(QLatin1String(file))));
        }
        // Setting the properties after creation would be too late: completion has run by then, and
        // with it the lookup of the provider and the request at start.
        std::unique_ptr<QObject> made(
            component->createWithInitialProperties({{QStringLiteral("entityId"), id}, {QStringLiteral("initialGet"), initialGet}}));
        // The errors are printed here because the caller sees only a null page.
        if (!made)
            qWarning() << component->errors();
        // The created object is handed over to the caller, so closing a page is a matter of
        // letting the pointer go out of scope.
        return std::unique_ptr<H::EntityCtrl>(qobject_cast<H::EntityCtrl*>(made.release()));
    }

private slots:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        Engine::initInspectorResources();
        Engine::registerInspectorQmlTypes();
        // The names must be exactly "Kinds" plus the root names that the cases pass to page(), and
        // they have to be registered before the first document is compiled.
        qmlRegisterType<KindsEwsPvdCtrl>("Orvel", 1, 0, "KindsEwsPvdCtrl");
        qmlRegisterType<KindsKnxPvdCtrl>("Orvel", 1, 0, "KindsKnxPvdCtrl");
        qmlRegisterType<KindsAnimeoPvdCtrl>("Orvel", 1, 0, "KindsAnimeoPvdCtrl");
        qmlRegisterType<KindsModbusPvdCtrl>("Orvel", 1, 0, "KindsModbusPvdCtrl");
        qmlRegisterType<KindsKestraIOPvdCtrl>("Orvel", 1, 0, "KindsKestraIOPvdCtrl");
        qmlRegisterType<KindsUbroDimmerCtrl>("Orvel", 1, 0, "KindsUbroDimmerCtrl");

        // A side that is not wanted is left out of the record instead of being written empty;
        // "Idle" below therefore has a name and nothing else.
        const auto unit = [](const char* name, bool reader, bool writer) {
            QJsonObject out{{"name", name}};
            if (reader)
                out.insert("reader", QJsonObject{{"conversion", QStringLiteral("x/10")}});
            if (writer)
                out.insert("writer", QJsonObject{{"conversion", QStringLiteral("x*10")}});
            return out;
        };
        RegistryTest::ProjectJson records;
        // Records name their parent by id: the managers belong to server 1 and the providers to
        // managers 11 to 16. The cases address providers by these ids, so changing one here means
        // changing it in the tables as well.
        records.server(1, "Sopra");
        records.manager(11, "Knx", 1).manager(12, "Animeo", 1).manager(13, "Modbus", 1).manager(14, "KestraRelay", 1)
            .manager(15, "Ubro", 1).manager(16, "Ews", 1);
        // The KNX records run from a state address alone, through state and control, to state,
        // control and stop. In the Modbus records one writer has no value type and one provider
        // has no reader, so that the page has to fill the gaps. The relay units cover the four
        // combinations of reader and writer.
        records.provider(201, "KnxTemperatureSensor", 11, {{"state", "1/1/1"}})
            .provider(202, "KnxDimmer", 11, {{"state", "1/2/1"}, {"control", "1/2/2"}})
            .provider(203, "KnxRelay", 11, {{"state", "1/3/1"}, {"control", "1/3/2"}})
            .provider(204, "KnxMotor", 11, {{"state", "1/4/1"}, {"control", "1/4/2"}, {"stop", "1/4/3"}})
            .provider(211, "AnimeoRemote", 12, {{"oid", "oid.7.<b>3</b>"}})
            .provider(221, "ModbusGeneric", 13,
                      {{"device", 247}, {"engineryUnit", "kWh"},
                       {"reader", QJsonObject{{"register", 65535}, {"type", "InputRegister"}, {"valueType", "Int32BE"},
                                              {"conversion", "x/100"}}},
                       {"writer", QJsonObject{{"register", 12}, {"type", "Coil"}}}})
            .provider(222, "ModbusGeneric", 13,
                      {{"device", 3}, {"engineryUnit", "state"},
                       {"writer", QJsonObject{{"register", 40001}, {"type", "HoldingRegister"}, {"valueType", "Float32LE"}}}})
            .provider(231, "KestraRelaySingle", 14,
                      {{"channel", 89}, {"engineryUnits", QJsonArray{unit("Heater", true, true), unit("Fan", false, true),
                                                                       unit("Idle", false, false), unit("Lamp", true, false)}}})
            .provider(232, "KestraRelayGroup", 14, {{"channel", 90}, {"engineryUnits", QJsonArray{}}})
            .provider(241, "UbroDimmer", 15, {{"devEui", "70b3d5fffe0a0b0c"}})
            .provider(251, "EwsRoom", 16, {{"alias", "room.orion"}})
            .provider(252, "EwsEquipment", 16, {{"alias", "beamer.2"}});
        // Both factories are filled by the same calls, but only the live one is passed to the
        // registry, since the dimmer cases count the packets that live providers send.
        m_factory = std::make_unique<E::EntityFactory>(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerCoreEntities(*m_factory, simulated);
        E::registerHardwareEntities(*m_factory, simulated);
        RegistryTest::addGenericClasses(*m_factory);
        // The recording manager takes the place of a real session, so nothing here needs a
        // connection.
        g_kinds = QSharedPointer<E::OVLEntities>::create(&m_manager, nullptr, nullptr, 1, *m_factory);
        BelvoTest::MessageCapture quiet;
        RegistryTest::build(*g_kinds, records.root());
        // The providers are dereferenced further down, so a failed build has to stop the setup at
        // this point.
        QVERIFY(kindOf(251));

        // The mailboxes' entries as a mail manager resolves them; the page reads what they hold.
        E::ManagerShell::Providers none;
        // The record is borrowed from the registry's own manager 16 and not copied here, so this
        // object must be released before the registry.
        m_mails = QSharedPointer<TableMailManager>::create(g_kinds->getManager(16)->record(), none, &m_manager);
        // Only "room.orion" is in the table. The equipment's alias "beamer.2" is left out on
        // purpose of the empty list that its page has to show. The first entry has no contact
        // part, the second has one.
        m_mails->resolutions.insert("room.orion", QJsonArray{entry("Orion <b>Desk</b>", false), entry("Orion", true)});
        // The parent is exchanged first because the entries are asked of it: the other way round,
        // the request would go to manager 16. The cast to a reference throws if the provider is
        // not a mail resource, so a wrong id cannot pass unnoticed.
        for (int id : {251, 252}) {
            kindOf(id)->setZirParent(m_mails);
            dynamic_cast<E::EwsResourceObject&>(*kindOf(id)).getAliasEntries();
        }
    }

    void cleanupTestCase()
    {
        // The providers let go of the table manager before it is released, so that they do not
        // keep it alive past this point.
        for (int id : {251, 252})
            kindOf(id)->setZirParent({});
        // The documents go while the engine they were compiled with is still there. The table
        // manager follows, and the registry comes last because it owns the record the manager was
        // made from.
        m_components.clear();
        m_mails.reset();
        g_kinds.reset();
    }

    // ---- Provider pages ----

    // The family table: each page's own rows before the type, name and id rows, in caption order;
    // the KNX aspects' chain decides how many addresses show.
    void infoRows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("own");  // key, value, key, value, ...

        QTest::newRow("knx temperature sensor") << "KnxProvider" << "KnxPvdCtrl" << 201 << "KnxTemperatureSensor"
                                                << QStringList{"barInspectorKnxStateAddress", "1/1/1"};
        QTest::newRow("knx dimmer") << "KnxProvider" << "KnxPvdCtrl" << 202 << "KnxDimmer"
                                    << QStringList{"barInspectorKnxStateAddress", "1/2/1",
                                                   "barInspectorKnxControlAddress", "1/2/2"};
        QTest::newRow("knx relay") << "KnxProvider" << "KnxPvdCtrl" << 203 << "KnxRelay"
                                   << QStringList{"barInspectorKnxStateAddress", "1/3/1",
                                                  "barInspectorKnxControlAddress", "1/3/2"};
        QTest::newRow("knx motor") << "KnxProvider" << "KnxPvdCtrl" << 204 << "KnxMotor"
                                   << QStringList{"barInspectorKnxStateAddress", "1/4/1",
                                                  "barInspectorKnxControlAddress", "1/4/2",
                                                  "barInspectorKnxStopAddress", "1/4/3"};
        // The markup in the address must reach the row unchanged; escaping or stripping it would
        // fail the comparison.
        QTest::newRow("animeo remote") << "AnimeoProvider" << "AnimeoPvdCtrl" << 211 << "AnimeoRemote"
                                       << QStringList{"barInspectorAnimeoOidAddress", "oid.7.<b>3</b>"};
        // Only device and unit belong in the info rows. The registers of the same record are shown
        // as a list, which the lists case checks.
        QTest::newRow("modbus") << "ModbusProvider" << "ModbusPvdCtrl" << 221 << "ModbusGeneric"
                                << QStringList{"barInspectorModbusGenericDevice", "247",
                                               "barInspectorModbusGenericEUnit", "kWh"};
        // The single relay and the group both keep their number in "channel", but the caption
        // differs: 89 appears as a relay here and 90 as a group in the next row.
        QTest::newRow("kestra relay") << "KestraIOProvider" << "KestraIOPvdCtrl" << 231 << "KestraRelaySingle"
                                      << QStringList{"barInspectorKestraIORelay", "89"};
        QTest::newRow("kestra group") << "KestraIOProvider" << "KestraIOPvdCtrl" << 232 << "KestraRelayGroup"
                                      << QStringList{"barInspectorKestraIOGroup", "90"};
        QTest::newRow("ews room") << "EwsProvider" << "EwsPvdCtrl" << 251 << "EwsRoom"
                                  << QStringList{"barInspectorEwsResAlias", "room.orion"};
        QTest::newRow("ews equipment") << "EwsProvider" << "EwsPvdCtrl" << 252 << "EwsEquipment"
                                       << QStringList{"barInspectorEwsResAlias", "beamer.2"};
    }
    void infoRows()
    {
        QFETCH(QString, file);
        QFETCH(QString, root);
        QFETCH(int, id);
        QFETCH(QString, type);
        QFETCH(QStringList, own);

        // Cleared before the page is made, so the check at the end also covers what completion
        // might send.
        m_manager.synBundles.clear();
        const auto made = page(qPrintable(file), qPrintable(root), id);
        QVERIFY(made);
        QList<QPair<const char*, QString>> keyed;
        QList<QByteArray> keys;
        // The list alternates key and value: the motor's six strings give keys at 0, 2 and 4, with
        // their values at 1, 3 and 5. The bytes are stored first because the rows below hold bare
        // pointers into them; a pointer to a temporary would be invalid at once. The key list has
        // to stay untouched until the comparison.
        for (int i = 0; i + 1 < own.size(); i += 2)
            keys << own.at(i).toLatin1();
        for (int i = 0; i < keys.size(); ++i)
            keyed.append({keys.at(i).constData(), own.at(2 * i + 1)});
        const auto provider = kindOf(id);
        // These three rows come with every kind in the table. Adding them last does no harm, as
        // the expected rows are sorted afterwards.
        keyed.append({"barInspectorType", type});
        keyed.append({"barInspectorName", provider->name()});
        keyed.append({"barInspectorId", QString::number(provider->devId())});
        QCOMPARE(rows(*made), expectRows(keyed));

        // Read-only: nothing asked, nothing to save, no actions.
        QVERIFY(!made->changed());
        QVERIFY(!made->property("actions").isValid());
        QVERIFY(m_manager.synBundles.isEmpty());
    }

    // The lists of the three pages that carry one, written into the document's property.
    void lists_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("expected");

        // The page's list says "MailBox" where the resolved entry says "Mailbox", so the key here
        // differs from the one in entry() and must stay that way. The contact's columns are
        // present in each case, if need be as null.
        const auto mailbox = [](const char* name, const char* mail, const QJsonValue& source, const QJsonValue& dir) {
            return QJsonObject{{"MailBox", QJsonObject{{"Name", name}, {"EmailAddress", mail}, {"RoutingType", "SMTP"},
                                                       {"MailboxType", "Mailbox"}}},
                               {"Contact", QJsonObject{{"ContactSource", source}, {"DirectoryId", dir}}}};
        };
        // An entry without a contact part has null contact columns.
        QTest::newRow("mailbox entries")
            << "EwsProvider" << "EwsPvdCtrl" << 251 << "resolvedNames"
            << compact({mailbox("Orion <b>Desk</b>", "orion <b>desk</b>@example.test", QJsonValue::Null, QJsonValue::Null),
                        mailbox("Orion", "orion@example.test", "ActiveDirectory", "<GUID=Orion>")});
        // This alias has no resolution in the table, so the list is empty, not absent.
        QTest::newRow("mailbox without entries") << "EwsProvider" << "EwsPvdCtrl" << 252 << "resolvedNames" << "[]";
        // Reader then writer; a register without a value type reads "Boolean".
        QTest::newRow("modbus reader and writer")
            << "ModbusProvider" << "ModbusPvdCtrl" << 221 << "registers"
            << compact({QJsonObject{{"Role", "Reader"}, {"Number", 65535}, {"Type", "InputRegister"},
                                    {"ValueType", "Int32BE"}, {"Conversion", "x/100"}},
                        QJsonObject{{"Role", "Writer"}, {"Number", 12}, {"Type", "Coil"}, {"ValueType", "Boolean"},
                                    {"Conversion", ""}}});
        // Without a reader the list starts with the writer instead of showing an empty first line.
        // A missing conversion is shown as an empty text.
        QTest::newRow("modbus writer only")
            << "ModbusProvider" << "ModbusPvdCtrl" << 222 << "registers"
            << compact({QJsonObject{{"Role", "Writer"}, {"Number", 40001}, {"Type", "HoldingRegister"},
                                    {"ValueType", "Float32LE"}, {"Conversion", ""}}});
        // Per unit its reader, then its writer; a unit with neither gives nothing.
        QTest::newRow("kestra units")
            << "KestraIOProvider" << "KestraIOPvdCtrl" << 231 << "engineryUnits"
            << compact({QJsonObject{{"Role", "Reader"}, {"Name", "Heater"}, {"Conversion", "x/10"}},
                        QJsonObject{{"Role", "Writer"}, {"Name", "Heater"}, {"Conversion", "x*10"}},
                        QJsonObject{{"Role", "Writer"}, {"Name", "Fan"}, {"Conversion", "x*10"}},
                        QJsonObject{{"Role", "Reader"}, {"Name", "Lamp"}, {"Conversion", "x/10"}}});
        // The record holds an empty array of units, which has to give an empty list.
        QTest::newRow("kestra without units") << "KestraIOProvider" << "KestraIOPvdCtrl" << 232 << "engineryUnits" << "[]";
    }
    void lists()
    {
        QFETCH(QString, file);
        QFETCH(QString, root);
        QFETCH(int, id);
        QFETCH(QString, property);
        QFETCH(QString, expected);

        const auto made = page(qPrintable(file), qPrintable(root), id);
        QVERIFY(made);
        // Comparing the whole text checks the order of the entries along with their values, and
        // shows both at once when it fails.
        QCOMPARE(compact(listOf(made.get(), qPrintable(property))), expected);
    }

    // The record boxes show the directory's texts as they are, never as markup.
    void mailboxBoxes()
    {
        const auto made = page("EwsProvider", "EwsPvdCtrl", 251);
        QVERIFY(made);
        // The boxes are made once their tab is shown, at least the first entry's.
        QVERIFY(itemsNamed(made.get(), QStringLiteral("mailBox")).isEmpty());
        // Index 1 selects the second tab. setProperty returns false when the object has no such
        // property, so the check also covers the name.
        QVERIFY(made->property("pages").value<QObject*>()->setProperty("currentIndex", 1));
        // The boxes are created after the tab has changed and not within the call, so the test has
        // to wait for them.
        QTRY_VERIFY(!itemsNamed(made.get(), QStringLiteral("mailBox")).isEmpty());
        const QList<QQuickItem*> boxes = itemsNamed(made.get(), QStringLiteral("mailBox"));
        // The search is limited to the first box, since each box has a line of this name. Taking
        // value(0) gives null instead of failing on an empty list.
        QQuickItem* name = itemsNamed(boxes.first(), QStringLiteral("line_0")).value(0);
        QVERIFY(name);
        QCOMPARE(name->property("text").toString(), QStringLiteral("Name: Orion <b>Desk</b>"));
        // The right text alone proves little, because a rich text item would hold the same string
        // and still draw it in bold. The format settles it.
        QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
        const QList<QQuickItem*> contact = itemsNamed(made.get(), QStringLiteral("contact"));
        QVERIFY(!contact.isEmpty());
        // The first entry has no contact, so its directory id is null; the line keeps its label
        // and leaves the rest empty.
        QCOMPARE(itemsNamed(contact.first(), QStringLiteral("line_1")).value(0)->property("text").toString(),
                 QStringLiteral("DirectoryId: "));
    }

    // ---- Outdoor dimmer ----

    // Before any answer only the address and the provider rows; "Get" asks for the ten functions in
    // table order as one packet; final values add and replace rows, preliminary ones change nothing;
    // signs and the time's text as the device gave them.
    void dimmerRows()
    {
        m_manager.synBundles.clear();
        const auto dimmer = kindOf(241);
        // The aspects are separate interfaces of the same object, reached by casting across from
        // the provider. They are plain pointers, valid because the shared pointer above is held
        // for the whole case.
        auto* timing = dynamic_cast<R::JIOVLUbroTiming*>(dimmer.data());
        auto* position = dynamic_cast<R::JIOVLUbroPosition*>(dimmer.data());
        auto* environment = dynamic_cast<R::JIOVLUbroEnvironment*>(dimmer.data());
        QVERIFY(timing && position && environment);

        const auto made = page("UbroDimmer", "UbroDimmerCtrl", 241);
        QVERIFY(made);
        // The list is extended with the ten measured rows later on, so both comparisons work on
        // the same four basic rows.
        QList<QPair<const char*, QString>> keyed{{"barInspectorUbroEuiAddress", "70b3d5fffe0a0b0c"},
                                                  {"barInspectorType", "UbroDimmer"},
                                                  {"barInspectorName", dimmer->name()},
                                                  {"barInspectorId", QString::number(dimmer->devId())}};
        QCOMPARE(rows(*made), expectRows(keyed));
        // The page was opened without the fetch at start, so opening it must not have sent
        // anything.
        QVERIFY(m_manager.synBundles.isEmpty());

        // The action is a function of the document, so it is called by name and its argument has
        // to be wrapped in a QVariant.
        QMetaObject::invokeMethod(made.get(), "doAction", Q_ARG(QVariant, QStringLiteral("Get")));
        QCOMPARE(m_manager.synBundles.size(), 1);
        QStringList asked;
        // An item with an action other than get would receive a trailing "!", for example
        // "32100102!". One comparison thus checks the class ids, their order and the action.
        for (const auto& item : m_manager.synBundles.first().items)
            asked << QString::number(int(item->get_address()->cls())) + (item->action() == R::Action::get ? "" : "!");
        QCOMPARE(asked, (QStringList{"32100102", "32100103", "32100110", "32100111", "32100112", "32100113",
                                     "32100120", "32100121", "32100122", "32100123"}));

        // Set up after the request, so it counts only what the stored values cause.
        QSignalSpy changes(made.get(), &H::EntityCtrl::infoChanged);
        // A fixed time in UTC: the row has to show it as given, and a conversion to local time
        // would change the text.
        const QDateTime clock(QDate(2026, 3, 1), QTime(4, 5, 6), Qt::UTC);
        store(timing->time(), clock);
        // 4000000000 is larger than 2147483647, the largest signed 32-bit number, so it would turn
        // negative if it were treated as signed anywhere on the way.
        store(timing->operTime(), 4000000000u);
        store(position->latitude(), 59.9375);
        store(position->longitude(), -30.3086);
        store(position->altitude(), -12);
        store(position->tilt(), static_cast<signed char>(-11));
        // 40000 does not fit into a signed 16-bit number, whose limit is 32767, so this tests that
        // the value stays unsigned.
        store(environment->illumination(), static_cast<unsigned short>(40000));
        store(environment->temp(), static_cast<signed char>(-40));
        // -128 and the 127 below are the limits of a signed char. They must appear as numbers,
        // although the type could also be printed as a character.
        store(environment->tempMin(), static_cast<signed char>(-128));
        store(environment->tempMax(), static_cast<signed char>(127));
        // Each final value announces itself once and without delay: ten stores, ten signals, and
        // no waiting in between.
        QCOMPARE(changes.size(), 10);
        keyed << QPair<const char*, QString>{"barInspectorUbroTime", clock.toString(Qt::TextDate)}
              << QPair<const char*, QString>{"barInspectorUbroOperTime", "4000000000"}
              << QPair<const char*, QString>{"barInspectorUbroLatitude", "59.9375"}
              << QPair<const char*, QString>{"barInspectorUbroLongitude", "-30.3086"}
              << QPair<const char*, QString>{"barInspectorUbroAltitude", "-12"}
              << QPair<const char*, QString>{"barInspectorUbroTilt", "-11"}
              << QPair<const char*, QString>{"barInspectorUbroIllumination", "40000"}
              << QPair<const char*, QString>{"barInspectorUbroTemp", "-40"}
              << QPair<const char*, QString>{"barInspectorUbroTempMin", "-128"}
              << QPair<const char*, QString>{"barInspectorUbroTempMax", "127"};
        // Four basic rows and ten measured ones, 14 in all.
        QCOMPARE(rows(*made), expectRows(keyed));

        // A preliminary value leaves the row; the next final one replaces it.
        store(environment->temp(), static_cast<signed char>(5), true);
        // The preliminary 5 must not even raise a signal, so the count stays at 10 and the row at
        // -40.
        QCOMPARE(changes.size(), 10);
        QVERIFY(rows(*made).contains(caption("barInspectorUbroTemp") + "=-40"));
        store(environment->temp(), static_cast<signed char>(-3));
        // The final -3 brings exactly one more signal and overwrites the row in place.
        QCOMPARE(changes.size(), 11);
        QVERIFY(rows(*made).contains(caption("barInspectorUbroTemp") + "=-3"));
        QVERIFY(!made->changed());

        // A page opened later shows what the dimmer already holds at once, and asks at start.
        m_manager.synBundles.clear();
        // The first page is still open at this point, so two pages read the same dimmer. This one
        // fetches at start.
        const auto second = page("UbroDimmer", "UbroDimmerCtrl", 241, true);
        QVERIFY(second);
        // The 14 rows are there right after creation, before any answer to the new request; they
        // can only come from values the dimmer already holds.
        QCOMPARE(rows(*second).size(), 14);
        QVERIFY(rows(*second).contains(caption("barInspectorUbroTemp") + "=-3"));
        // The ten questions of the fetch at start travel in one packet, just as they do for "Get".
        QCOMPARE(m_manager.synBundles.size(), 1);
        QCOMPARE(m_manager.synBundles.first().items.size(), 10);
    }

    // A provider without the timing and position aspects: no rows at all, nothing asked; its
    // profiles tab is empty.
    void dimmerWithoutAspects()
    {
        m_manager.synBundles.clear();
        // 204 is the KNX motor, and the fetch at start is switched on, so both ways of asking are
        // tried: at completion here and by the action below.
        const auto made = page("UbroDimmer", "UbroDimmerCtrl", 204, true);
        QVERIFY(made);
        // Even the type, name and id rows are missing, although this provider has all three.
        QVERIFY(made->info().isEmpty());
        QMetaObject::invokeMethod(made.get(), "doAction", Q_ARG(QVariant, QStringLiteral("Get")));
        QVERIFY(m_manager.synBundles.isEmpty());
        auto* profiles = made->findChild<QQuickItem*>(QStringLiteral("profilesTab"));
        QVERIFY(profiles);
        // The one child is the tab's container, which is there regardless; it is empty because
        // there are no profiles to put into it.
        QCOMPARE(profiles->childItems().size(), 1);
        QVERIFY(profiles->childItems().first()->childItems().isEmpty());
    }

    // A page that has given its provider back reads none of its units afterwards (the units go with
    // the provider).
    void dimmerReleased()
    {
        const auto made = page("UbroDimmer", "UbroDimmerCtrl", 241);
        QVERIFY(made);
        // Taken before the release. If dimmerRows has run, a row for the operating time exists
        // already, and a new value would change its text but not the number of rows. That is why
        // the last check looks for the value itself.
        const int before = made->info().size();
        made->releaseEntity();
        // The registry still holds the dimmer, so its unit can be written to even though the page
        // has let go of it. That is what shows whether the page is still listening.
        auto* timing = dynamic_cast<R::JIOVLUbroTiming*>(kindOf(241).data());
        // The unsigned suffix matters: the unit is written under the type of the argument, the
        // same one dimmerRows uses for it.
        store(timing->operTime(), 7u);
        QCOMPARE(made->info().size(), before);
        QVERIFY(!rows(*made).contains(caption("barInspectorUbroOperTime") + "=7"));
    }
};

BELVO_SHELL_TEST_MAIN(tst_ProviderPages)
#include "tst_providerpages.moc"
