/*
 * Tests ZirConfigurator, which keeps a selected manager with a mode, DALI address and group, and
 * from these decides whether a light counts as bound and sends changes of its group membership. It
 * reads its managers and scans through IZirConfiguratorAccess, supplied here either by TestAccess
 * from plain values or by LiveProject from a real registry over a recording session. The channel
 * and group rules are checked on bare values first, then through whole lights. A fixture is
 * created ahead of the configurator that uses it, so it outlives the pointer given to setAccess.
 */
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/dali/ZirBinding.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/registry/ZirManagerEntries.h"
#include "entities/registry/DaliLights.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "packets/dali/BusBinder.h"
#include "packets/dali/ScanResult.h"
#include "packets/items/SynItem.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QQmlComponent>
#include <QQmlEngine>

using namespace Vesk::Orvel;
using Logic::ZirConfigurator;
using Logic::ZirBinding::ManagerEntry;
using BelvoTest::parseObject;
using Pairs = QVector<Rozodu::IdxVal<bool>>;
using Rights = Auth::AccessRights;
namespace E = Logic::Entities;

// addColumn and QFETCH pass table cells through Qt's metatype system. The declarations have to
// stand at global scope and ahead of the first table that uses these vectors, hence their place
// before the anonymous namespace.
Q_DECLARE_METATYPE(Pairs)
Q_DECLARE_METATYPE(QVector<ManagerEntry>)

namespace {

// Access without a registry. Tests change its fields after setAccess to see what the configurator
// reads anew on a later call.
struct TestAccess : Logic::IZirConfiguratorAccess
{
    // The position in this vector is the index that setManagerIdx and managerId take; it has
    // nothing to do with the manager's own id.
    QVector<ManagerEntry> managers;
    Rozodu::Scan scan;
    // When false, zirScan returns null, which is a different case from a scan that exists but has
    // no entry for a manager.
    bool withScan = true;

    QVector<ManagerEntry> zirManagers() const override { return managers; }
    const Rozodu::Scan* zirScan() const override { return withScan ? &scan : nullptr; }
};

// The live registry of a small project, built through the factory over the recording session
// manager: a server with a KNX manager and one manager of each DALI family, their lights and
// sensors, and one dimming light per provider (id = 100 + provider id - 10).
//   providers: 10 DaliDimmer, 11 DaliRelay, 12 VintraDimmer, 13 KestraDaliDimmer (bound and
//   grouped); 14 DaliLightSensor (bound only); 15 KnxDimmer (grouped only); 16 UbroDimmer
//   (neither). Light 107 has no providers, light 108 has the sensor first and the dimmer second.
struct LiveProject : Logic::IZirConfiguratorAccess
{
    LiveProject()
    {
        // The classes go into the factory before the registry is built, because build creates the
        // objects by the class names used in the project below.
        RegistryTest::addDaliClasses(factory);
        RegistryTest::addGenericClasses(factory);
        registry = QSharedPointer<E::OVLEntities>::create(&session, nullptr, nullptr, 17, factory);
        RegistryTest::ProjectJson project;
        // The last number of each manager and provider is its parent's id, so provider 12 hangs on
        // manager 4 and that on server 1. toggleLight relies on this chain for the path of the
        // address it expects.
        project.server(1, "Sopra")
            .manager(2, "Knx", 1)
            .manager(3, "Dali", 1)
            .manager(4, "Vintra", 1)
            .manager(5, "KestraDali", 1)
            .provider(10, "DaliDimmer", 3)
            .provider(11, "DaliRelay", 3)
            .provider(12, "VintraDimmer", 4)
            .provider(13, "KestraDaliDimmer", 5)
            .provider(14, "DaliLightSensor", 3)
            .provider(15, "KnxDimmer", 2)
            .provider(16, "UbroDimmer", 2);
        // Pairs each provider with a light of its own: provider 10 gets light 100, provider 16
        // gets light 106.
        for (int id = 10; id <= 16; ++id)
            project.enginery(100 + id - 10, "DimmingLight", {id});
        project.enginery(107, "DimmingLight").enginery(108, "DimmingLight", {14, 10});
        RegistryTest::build(*registry, project.root());
        // As the UI session does once rights are known; without permissions every light is editable.
        for (const auto& light : registry->engineries())
            light->invalidateAccessRights(true);
    }

    // Built from the registry on each call. The KNX manager takes part, so the indexes are 0 for
    // id 2, 1 for id 3, 2 for id 4 and 3 for id 5.
    QVector<ManagerEntry> zirManagers() const override { return Logic::ZirBinding::managerEntries(registry.data()); }
    const Rozodu::Scan* zirScan() const override { return &scan; }

    // A borrowed pointer; the object belongs to the registry, so it must not be used after the
    // LiveProject is gone.
    E::EngineryObject* light(int id) const { return registry->getEnginery(id).data(); }
    // Every provider is given the same binding and membership, so that a row only chooses the light.
    void report(const Rozodu::BusBinder& binder, const Pairs& groups)
    {
        for (const auto& provider : registry->providers()) {
            // The two casts are independent because a provider may offer the binding, the
            // membership, both or neither. Provider 14 takes only the binder, 15 only the groups,
            // and 16 is left untouched.
            if (auto* bound = dynamic_cast<RegistryTest::DaliBinding*>(provider.data()))
                bound->setBinder(binder);
            if (auto* grouped = dynamic_cast<RegistryTest::DaliLightingUnits*>(provider.data()))
                grouped->set_groups(groups);
        }
    }

    // The registry is given the address of this session. Members are destroyed in reverse order,
    // so declaring it first keeps it alive until the registry has gone.
    BelvoTest::RecordingNavoManager session;
    E::EntityFactory factory{E::FactorySide::Live};
    // Created in the constructor body instead of here, since the factory must know its classes
    // first.
    QSharedPointer<E::OVLEntities> registry;
    Rozodu::Scan scan;
};

// The Dali manager of LiveProject selected with a mode, address 12 and the given group.
void select(ZirConfigurator& cfg, LiveProject& project, ZirConfigurator::ConfigType mode, int group = 3)
{
    // The order matters: settings are remembered per manager, so a mode, address or group set
    // before setManagerIdx would be replaced by those of the newly selected manager.
    cfg.setAccess(&project);
    // Index 1 is manager 3, as index 0 is the KNX manager.
    cfg.setManagerIdx(1);
    cfg.setConfigType(mode);
    cfg.setDaliAddress(12);
    cfg.setDaliGroup(group);
}

// %1 takes the file name of the icon. managerListEntries spells out one full address as well, so
// that a mistake in this pattern can't hide in both sides of the comparison.
const QString kIcon = QStringLiteral("image://orvel/Classic/Images/Zir/%1?iconSystem1=application.system1");

// "idx:name" of each listed manager.
QStringList order(const QJsonArray& list)
{
    // Keeps the order of the list itself, so a comparison checks the sorting by name and the
    // original index of each entry at once.
    QStringList out;
    for (const QJsonValue& v : list)
        out << QStringLiteral("%1:%2").arg(v.toObject().value("idx").toInt()).arg(v.toObject().value("name").toString());
    return out;
}

} // namespace

// Qt Test runs the private slots as tests and uses a slot ending in _data to fill the table of the
// slot it is named after. The slots share no members, so none depends on another having run. As
// the class has Q_OBJECT in a .cpp, the moc output is included at the end.
class tst_ZirConfigurator : public QObject
{
    Q_OBJECT

private slots:
    void channelRule_data();
    void channelRule();
    void groupRule_data();
    void groupRule();
    void boundLight_data();
    void boundLight();
    void toggleLight_data();
    void toggleLight();
    void toggleNeedsConfigurationModeAndEditor_data();
    void toggleNeedsConfigurationModeAndEditor();
    void managerListOfRegistry();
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

void tst_ZirConfigurator::channelRule_data()
{
    QTest::addColumn<int>("binding");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("bound");

    // channelRule asks about channel 12 in every row. Only a Device binding to that very address
    // counts; a Group or Broadcast binding fails even when its address is 12.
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

    const Rozodu::BusBinder binder(Zir::BusBinding::Enum(binding), static_cast<unsigned char>(address));
    QCOMPARE(Logic::ZirBinding::channelBound(binder, 12), bound);
}

void tst_ZirConfigurator::groupRule_data()
{
    // The table feeds both group functions: bound is the answer of groupBound, toggleTo the value
    // groupToggle should ask for, which is the opposite of the current membership.
    QTest::addColumn<Pairs>("groups");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<int>("toggleTo");   // -1: nothing to send

    QTest::newRow("member") << Pairs{{1, false}, {3, true}} << 3 << true << 0;
    QTest::newRow("not member") << Pairs{{3, false}} << 3 << false << 1;
    // A group the provider doesn't report can't be toggled. It counts as not bound, yet unlike {3,
    // false} it gives no change to send.
    QTest::newRow("no entry") << Pairs{{2, true}, {4, true}} << 3 << false << -1;
    QTest::newRow("empty vector") << Pairs{} << 3 << false << -1;
    // With duplicates the last pair decides: {3, true} followed by {3, false} means not a member,
    // so the toggle asks for true.
    QTest::newRow("later pair wins") << Pairs{{3, true}, {3, false}} << 3 << false << 1;
    // Only the low byte of the group is compared: 259 & 0xFF is 3, which matches the pair {3,
    // true}.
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
    // An empty optional stands for nothing to send, which the table writes as -1.
    QCOMPARE(toggle.has_value(), toggleTo >= 0);
    if (toggle) {
        // The index sent is the reduced one as well: for 259 the toggle must carry 3.
        QCOMPARE(int(toggle->index), group & 0xFF);
        QCOMPARE(int(toggle->value), toggleTo);
    }
}

void tst_ZirConfigurator::boundLight_data()
{
    QTest::addColumn<int>("light");
    QTest::addColumn<int>("providerIndex");
    // Position in the light's own provider list, not a provider id.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("binding");
    QTest::addColumn<int>("address");
    QTest::addColumn<Pairs>("groups");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("bound");

    const int device = Zir::BusBinding::Device;
    const int group = Zir::BusBinding::Group;
    const int broadcast = Zir::BusBinding::Broadcast;
    const int channel = ZirConfigurator::CHANNEL;
    const int byGroup = ZirConfigurator::GROUP;
    const int undefined = ZirConfigurator::UNDEFINED;
    const Pairs member{{3, true}};

    QTest::newRow("channel: device 12") << 100 << 0 << channel << device << 12 << Pairs{} << 3 << true;
    QTest::newRow("channel: device 13") << 100 << 0 << channel << device << 13 << Pairs{} << 3 << false;
    // Address and membership would both match here, but in channel mode a Group binding is no
    // match and the groups are not consulted.
    QTest::newRow("channel: group 12") << 100 << 0 << channel << group << 12 << member << 3 << false;
    QTest::newRow("channel: broadcast") << 100 << 0 << channel << broadcast << 255 << member << 3 << false;
    // Light 102 hangs on manager 4 and light 103 on manager 5, while select() picks manager 3. The
    // answer is still true, so the light's manager is not compared with the selected one.
    QTest::newRow("channel: Vintra light") << 102 << 0 << channel << device << 12 << Pairs{} << 3 << true;
    QTest::newRow("channel: Kestra light") << 103 << 0 << channel << device << 12 << Pairs{} << 3 << true;
    // The reverse of the channel rows: in group mode the broadcast binding plays no part and the
    // pair {3, true} is enough.
    QTest::newRow("group: {3, true}") << 100 << 0 << byGroup << broadcast << 255 << member << 3 << true;
    QTest::newRow("group: {3, false}") << 100 << 0 << byGroup << device << 12 << Pairs{{3, false}} << 3 << false;
    QTest::newRow("group: no entry for 3") << 100 << 0 << byGroup << device << 12 << Pairs{{2, true}, {4, true}} << 3
                                           << false;
    QTest::newRow("group: low byte of 259") << 101 << 0 << byGroup << device << 12 << member << 259 << true;
    // Both the address and the group match, but without a mode neither rule applies and the light
    // is not bound.
    QTest::newRow("undefined: device 12, {3, true}") << 100 << 0 << undefined << device << 12 << member << 3 << false;
    // Light 108 lists the sensor at 0 and the dimmer at 1, so index 1 reaches provider 10.
    QTest::newRow("second provider") << 108 << 1 << channel << device << 12 << member << 3 << true;
    // Light 100 has a single provider, so index 1 is just past the end. This and the next two rows
    // expect false for an index that reaches no provider.
    QTest::newRow("index past the list") << 100 << 1 << channel << device << 12 << member << 3 << false;
    QTest::newRow("negative index") << 100 << -1 << byGroup << device << 12 << member << 3 << false;
    QTest::newRow("no providers") << 107 << 0 << channel << device << 12 << member << 3 << false;
    // The sensor is bound to device 12, which would satisfy the channel rule by itself. The row
    // shows that a provider with a binding but no groups is not accepted, even in channel mode.
    QTest::newRow("sensor: no lighting") << 104 << 0 << channel << device << 12 << member << 3 << false;
    QTest::newRow("sensor first") << 108 << 0 << byGroup << device << 12 << member << 3 << false;
    // The counterpart: provider 15 is a member of group 3 but has no binding, and is refused in
    // group mode too. A provider therefore needs both interfaces in either mode.
    QTest::newRow("light without binding") << 105 << 0 << byGroup << device << 12 << member << 3 << false;
    QTest::newRow("provider of neither") << 106 << 0 << byGroup << device << 12 << member << 3 << false;
}

void tst_ZirConfigurator::boundLight()
{
    QFETCH(int, light);
    QFETCH(int, providerIndex);
    QFETCH(int, mode);
    QFETCH(int, binding);
    QFETCH(int, address);
    QFETCH(Pairs, groups);
    QFETCH(int, group);
    QFETCH(bool, bound);

    LiveProject project;
    project.report(Rozodu::BusBinder(Zir::BusBinding::Enum(binding), static_cast<unsigned char>(address)), groups);
    ZirConfigurator cfg;
    select(cfg, project, ZirConfigurator::ConfigType(mode), group);
    // Guards the rows that expect false: a null light also gives false, so a wrong light id in the
    // table would otherwise go unnoticed.
    QVERIFY(project.light(light));
    QCOMPARE(cfg.needDaliLightBound(providerIndex, project.light(light)), bound);
    QVERIFY(!cfg.needDaliLightBound(0, nullptr));
    // Asking whether a light is bound must not send anything to the session.
    QCOMPARE(project.session.synItems().size(), 0);
}

void tst_ZirConfigurator::toggleLight_data()
{
    QTest::addColumn<int>("light");
    QTest::addColumn<int>("providerIndex");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Pairs>("groups");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("sent");   // the membership asked for; -1 when nothing goes out
    QTest::addColumn<int>("cls");

    const int byGroup = ZirConfigurator::GROUP;
    // Each provider class has its own id for the groups function. The rows below check that the
    // item names the one belonging to the light's provider, not to the selected manager.
    const int dimmer = Rozodu::ClassId::DaliDimmer_Groups;

    QTest::newRow("{3, false} asks for true") << 100 << 0 << byGroup << Pairs{{3, false}} << 3 << 1 << dimmer;
    QTest::newRow("{3, true} asks for false") << 100 << 0 << byGroup << Pairs{{1, false}, {3, true}} << 3 << 0
                                              << dimmer;
    // Where sent is -1 the test returns before it looks at cls, so the 0 in these rows is only a
    // filler.
    QTest::newRow("no entry for 3") << 100 << 0 << byGroup << Pairs{{4, true}} << 3 << -1 << 0;
    // Follows the last pair, as in groupRule: the current state is false, so true is asked for.
    QTest::newRow("later pair decides") << 100 << 0 << byGroup << Pairs{{3, true}, {3, false}} << 3 << 1 << dimmer;
    // Group 259 is reduced to 3 before it is looked up and sent, so the item carries index 3.
    QTest::newRow("low byte of 259") << 100 << 0 << byGroup << Pairs{{3, true}} << 259 << 0 << dimmer;
    QTest::newRow("DALI relay") << 101 << 0 << byGroup << Pairs{{3, true}} << 3 << 0
                                << int(Rozodu::ClassId::DaliRelay_Groups);
    // The Vintra and Kestra rows toggle lights of managers 4 and 5 while manager 3 is selected, so
    // the change goes to the provider's own manager.
    QTest::newRow("Vintra dimmer") << 102 << 0 << byGroup << Pairs{{3, true}} << 3 << 0
                                   << int(Rozodu::ClassId::VintraDimmer_Groups);
    QTest::newRow("Kestra dimmer") << 103 << 0 << byGroup << Pairs{{3, false}} << 3 << 1
                                   << int(Rozodu::ClassId::KestraDaliDimmer_Groups);
    QTest::newRow("second provider") << 108 << 1 << byGroup << Pairs{{3, false}} << 3 << 1 << dimmer;
    // Switching membership belongs to group mode alone; in channel or undefined mode the call does
    // nothing, although the light is a member of group 3.
    QTest::newRow("channel mode") << 100 << 0 << int(ZirConfigurator::CHANNEL) << Pairs{{3, true}} << 3 << -1 << 0;
    QTest::newRow("undefined mode") << 100 << 0 << int(ZirConfigurator::UNDEFINED) << Pairs{{3, true}} << 3 << -1 << 0;
    QTest::newRow("sensor: no lighting") << 104 << 0 << byGroup << Pairs{{3, true}} << 3 << -1 << 0;
    QTest::newRow("provider of neither") << 106 << 0 << byGroup << Pairs{{3, true}} << 3 << -1 << 0;
    QTest::newRow("index past the list") << 100 << 1 << byGroup << Pairs{{3, true}} << 3 << -1 << 0;
    QTest::newRow("no providers") << 107 << 0 << byGroup << Pairs{{3, true}} << 3 << -1 << 0;
}

void tst_ZirConfigurator::toggleLight()
{
    QFETCH(int, light);
    QFETCH(int, providerIndex);
    QFETCH(int, mode);
    QFETCH(Pairs, groups);
    QFETCH(int, group);
    QFETCH(int, sent);
    QFETCH(int, cls);

    LiveProject project;
    project.report(Rozodu::BusBinder(Zir::BusBinding::Device, 12), groups);
    ZirConfigurator cfg;
    select(cfg, project, ZirConfigurator::ConfigType(mode), group);
    // Without configuration mode every toggle would be refused with a warning, and the rows that
    // send could not pass.
    cfg.setLogged(true);
    BelvoTest::MessageCapture cap(false);
    E::EngineryObject* target = project.light(light);
    cfg.switchDaliLightGroup(providerIndex, target);
    // A null light is ignored without a warning. The counts below cover this call too, so it must
    // not have sent anything.
    cfg.switchDaliLightGroup(0, nullptr);
    // Holds for the rows that send nothing as well: a toggle that doesn't apply is silent, while
    // one refused for mode or rights is logged, as the next test shows.
    QCOMPARE(cap.texts(QtWarningMsg), QStringList());

    if (sent < 0) {
        QCOMPARE(project.session.synBundles.size(), 0);
        return;
    }
    // One toggle makes one bundle with one item.
    QCOMPARE(project.session.synBundles.size(), 1);
    QCOMPARE(project.session.synBundles.first().items.size(), 1);
    // Taken from the light by the same index the configurator was given, so for light 108 and
    // index 1 the expected address is that of provider 10.
    E::ProviderShell* provider = target->providers().at(providerIndex).data();
    const QJsonObject item = project.session.synBundles.first().items.first()->save();
    QCOMPARE(item.value("action").toString(), QString("set"));
    // QUuid parses text that is no UUID into a null one, so this fails for an absent or malformed
    // key as well as for an all-zero one.
    QVERIFY(!QUuid(item.value("key").toString()).isNull());
    // Addressed to the provider's groups function, with its manager and server as the path.
    QCOMPARE(item.value("address").toObject(),
             (QJsonObject{{"id", provider->devId()},
                          {"class", cls},
                          {"path", QJsonArray{provider->zirParent()->devId(), 1}}}));
    // Only the changed pair is sent, not the whole membership: from {1, false}, {3, true} the item
    // holds just index 3 with false. The 3 can be fixed here because each row that sends uses
    // group 3 or 259.
    QCOMPARE(BelvoTest::compact(item.value("data").toObject()),
             QByteArray(R"({"value":[{"index":3,"value":)") + (sent ? "true" : "false") + "}]}");
    // The membership changes when the bus reports it, not before.
    QCOMPARE(dynamic_cast<RegistryTest::DaliLightingUnits*>(provider)->groups()->stored().value(), groups);
}

void tst_ZirConfigurator::toggleNeedsConfigurationModeAndEditor_data()
{
    QTest::addColumn<bool>("logged");
    QTest::addColumn<int>("rights");   // -1: no permissions installed
    QTest::addColumn<QString>("warning");

    QTest::newRow("configuration mode, no permissions") << true << -1 << QString();
    QTest::newRow("configuration mode, editor") << true << int(Rights::Editor) << QString();
    // Each row differs from a permitted toggle in the mode or the rights alone, so the warning
    // names the condition that stopped it.
    QTest::newRow("not in configuration mode")
        << false << -1 << QString("DALI group change of 100 refused: not in configuration mode");
    QTest::newRow("reviewer") << true << int(Rights::Reviewer)
                              << QString("DALI group change of 100 refused: no editor rights");
    QTest::newRow("no right to the light")
        << true << int(Rights::None) << QString("DALI group change of 100 refused: no editor rights");
}

void tst_ZirConfigurator::toggleNeedsConfigurationModeAndEditor()
{
    QFETCH(bool, logged);
    QFETCH(int, rights);
    QFETCH(QString, warning);

    LiveProject project;
    project.report(Rozodu::BusBinder(Zir::BusBinding::Device, 12), Pairs{{3, true}});
    if (rights >= 0) {
        // Rights for the light only; its providers are not asked.
        project.session.initAR(Synchronizer::INavoManager::AbsRights{{100, Rights::Enum(rights)}});
        // The constructor has already had the rights worked out without permissions. They must be
        // invalidated again after initAR, or the light might still answer with the earlier result.
        project.light(100)->invalidateAccessRights(true);
    }
    ZirConfigurator cfg;
    select(cfg, project, ZirConfigurator::GROUP);
    cfg.setLogged(logged);
    BelvoTest::MessageCapture cap(false);
    cfg.switchDaliLightGroup(0, project.light(100));
    if (warning.isEmpty()) {
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        QCOMPARE(project.session.synItems().size(), 1);
    } else {
        // A refusal gives exactly one warning, with the light's id in it, and sends nothing.
        QCOMPARE(cap.texts(QtWarningMsg), QStringList{warning});
        QCOMPARE(project.session.synItems().size(), 0);
    }
    // The bound test is a display question and stays open to every user.
    QVERIFY(cfg.needDaliLightBound(0, project.light(100)));
}

void tst_ZirConfigurator::managerListOfRegistry()
{
    LiveProject project;
    // The scan is matched by managerID 4, which the list below shows at position 1 with idx 2.
    project.scan.insert(parseObject(R"({"managerID":4,"managerType":"Vintra","scanIndex":1,"scanTime":"",
        "scanData":{"devices":[],"line":"B"}})"));
    ZirConfigurator cfg;
    cfg.setAccess(&project);
    // The KNX manager at index 0 is left out, but the others keep their indexes from the access. A
    // list entry's idx can therefore be passed to setManagerIdx as it is.
    QCOMPARE(order(cfg.getManagerInfoList()), (QStringList{"1:record 3", "2:record 4", "3:record 5"}));
    QCOMPARE(cfg.getManagerInfoList().at(1).toObject().value("scanData").toObject().value("line").toString(),
             QString("B"));
    // managerId counts over all four managers, so index 0 still gives the KNX manager although the
    // list omits it; index 4 is the first one past the end.
    QCOMPARE(cfg.managerId(0), 2);
    QCOMPARE(cfg.managerId(3), 5);
    QCOMPARE(cfg.managerId(4), -1);
    QCOMPARE(Logic::ZirBinding::managerEntries(nullptr).size(), 0);
}

void tst_ZirConfigurator::selectManager_data()
{
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<int>>("signalled");

    // The signal carries a manager id, not an index, and selecting the same manager again is
    // signalled again.
    QTest::newRow("same index twice") << QList<int>{2, 2} << QList<int>{30, 30};
    // Clearing the selection signals the manager being left, here 30. With nothing selected
    // before, the next row expects -1.
    QTest::newRow("clear after 2") << QList<int>{2, -1} << QList<int>{30, 30};
    QTest::newRow("clear with none selected") << QList<int>{-1} << QList<int>{-1};
    // An index that resolves to no manager is signalled as -1, whether it is too high or negative.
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
    // The spy starts after setAccess, so it records only what the index changes emit.
    QSignalSpy spy(&cfg, &ZirConfigurator::engineriesStateChanged);
    for (int index : indexes)
        cfg.setManagerIdx(index);
    QList<int> got;
    for (const QList<QVariant>& args : spy)
        got << args.first().toInt();
    QCOMPARE(got, signalled);
    // The index is kept as given, even outside the list: after 7 and -5 it reads -5.
    QCOMPARE(cfg.managerIdx(), indexes.last());
}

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
    // A manager selected for the first time starts with the defaults and doesn't inherit mode and
    // address from the one before.
    QCOMPARE(cfg.configType(), ZirConfigurator::UNDEFINED);
    QCOMPARE(cfg.daliAddress(), 0);
    cfg.setConfigType(ZirConfigurator::GROUP);
    cfg.setDaliGroup(3);
    // Going back brings up what manager 0 was given, CHANNEL and 12, and its group is still 0
    // because the 3 was set for manager 1.
    cfg.setManagerIdx(0);
    QCOMPARE(cfg.configType(), ZirConfigurator::CHANNEL);
    QCOMPARE(cfg.daliAddress(), 12);
    QCOMPARE(cfg.daliGroup(), 0);
    cfg.setManagerIdx(1);
    QCOMPARE(cfg.configType(), ZirConfigurator::GROUP);
    QCOMPARE(cfg.daliGroup(), 3);

    QSignalSpy spy(&cfg, &ZirConfigurator::engineriesStateChanged);
    // An index of -1 also drops the remembered settings of every manager, not just the selected
    // one: the loop below finds defaults for both. The one signal carries 20, the id of the
    // manager left.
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

void tst_ZirConfigurator::settingsWithoutSelection()
{
    ZirConfigurator cfg;
    QSignalSpy spy(&cfg, &ZirConfigurator::engineriesStateChanged);
    // No access and no selection: the setters still store their values and signal with the id -1.
    cfg.setDaliAddress(5);
    cfg.setDaliGroup(5);
    cfg.setDaliGroup(5);
    // Three signals for three calls, so setting the group to 5 a second time is signalled too.
    QCOMPARE(spy.size(), 3);
    for (const QList<QVariant>& args : spy)
        QCOMPARE(args.first().toInt(), -1);
    QCOMPARE(cfg.daliAddress(), 5);
    // Stored as given: the inspector keeps the ranges.
    cfg.setDaliAddress(300);
    QCOMPARE(cfg.daliAddress(), 300);
    // Clearing resets the values even though no manager was selected.
    cfg.setManagerIdx(-1);
    QCOMPARE(cfg.daliAddress(), 0);
    QCOMPARE(cfg.daliGroup(), 0);
}

void tst_ZirConfigurator::managerIdOutsideList()
{
    TestAccess access;
    access.managers = {{10, "a", Zir::ManagerType::Dali}};
    ZirConfigurator cfg;
    // Before setAccess there are no managers to look in, so an id is -1 and the list is empty
    // instead of an error.
    QCOMPARE(cfg.managerId(0), -1);
    QCOMPARE(cfg.getManagerInfoList(), QJsonArray());
    cfg.setAccess(&access);
    QCOMPARE(cfg.managerId(0), 10);
    QCOMPARE(cfg.managerId(1), -1);
    QCOMPARE(cfg.managerId(-1), -1);
}

void tst_ZirConfigurator::managerList_data()
{
    QTest::addColumn<QVector<ManagerEntry>>("managers");
    QTest::addColumn<QStringList>("listed");

    // K is no DALI manager and drops out. A comes before B by name, and each keeps its position in
    // the input, 2 and 1.
    QTest::newRow("mixed managers") << QVector<ManagerEntry>{{1, "K", Zir::ManagerType::Eib},
                                                             {2, "B", Zir::ManagerType::Dali},
                                                             {3, "A", Zir::ManagerType::Vintra}}
                                    << QStringList{"2:A", "1:B"};
    // With equal names the later manager comes first, 3 before 0, so a plain stable sort by name
    // would not pass this row.
    QTest::newRow("equal names") << QVector<ManagerEntry>{{1, "D", Zir::ManagerType::Dali},
                                                          {2, "x", Zir::ManagerType::Eib},
                                                          {3, "y", Zir::ManagerType::Eib},
                                                          {4, "D", Zir::ManagerType::Dali}}
                                 << QStringList{"3:D", "0:D"};
    // Upper case sorts ahead of lower case, which puts B before a; an order that ignores case
    // would start with a.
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
    // The keys come back sorted, and the comparison covers the full set, so an added field fails
    // here as well.
    QCOMPARE(dali.keys(), (QStringList{"icon", "id", "idx", "name", "scanData", "type"}));
    QCOMPARE(dali.value("id").toInt(), 71);
    QCOMPARE(dali.value("type").toInt(), 7);
    QCOMPARE(dali.value("idx").toInt(), 0);
    QCOMPARE(dali.value("icon").toString(),
             QString("image://orvel/Classic/Images/Zir/ManagerDali.svg?iconSystem1=application.system1"));
    // A manager without a scan still has the scanData key, holding an empty object.
    QCOMPARE(dali.value("scanData").toObject(), QJsonObject());
    // Sorted by name, Kestra comes second although the access lists it third.
    const QJsonObject kestra = list.at(1).toObject();
    QCOMPARE(kestra.value("type").toInt(), 9);
    QCOMPARE(kestra.value("icon").toString(), kIcon.arg("ManagerKestraDali.svg"));
    const QJsonObject vintra = list.at(2).toObject();
    QCOMPARE(vintra.value("type").toInt(), 8);
    QCOMPARE(vintra.value("icon").toString(), kIcon.arg("ManagerVintra.svg"));
    // A field of scanData beyond the devices is handed through with the rest.
    QCOMPARE(vintra.value("scanData").toObject().value("note").toString(), QString("kept"));

    // The scan is asked for on each call, so withdrawing it takes effect without another setAccess
    // and the note is gone from the Vintra entry.
    access.withScan = false;
    QCOMPARE(cfg.getManagerInfoList().at(2).toObject().value("scanData").toObject(), QJsonObject());
}

void tst_ZirConfigurator::scanById()
{
    TestAccess access;
    const QJsonObject data = parseObject(R"({"devices":[],"devices2":[],"line":"A"})");
    access.scan.insert(QJsonObject{{"managerID", 5}, {"managerType", "Dali"}, {"scanIndex", 1},
                                   {"scanTime", ""}, {"scanData", data}});
    ZirConfigurator cfg;
    QCOMPARE(cfg.managerScanById(5), QJsonObject());
    cfg.setAccess(&access);
    // Returns just the scanData part of the record. Having no access, an unknown id and no scan
    // all give an empty object, so a caller can't tell them apart.
    QCOMPARE(cfg.managerScanById(5), data);
    QCOMPARE(cfg.managerScanById(6), QJsonObject());
    access.withScan = false;
    QCOMPARE(cfg.managerScanById(5), QJsonObject());
}

void tst_ZirConfigurator::loggedOnlyOnChange()
{
    ZirConfigurator cfg;
    QSignalSpy spy(&cfg, &ZirConfigurator::loggedChanged);
    // A new configurator is not in configuration mode, so false is no change. Unlike the index,
    // address and group setters, this one signals only when the value differs.
    cfg.setLogged(false);
    QCOMPARE(spy.size(), 0);
    cfg.setLogged(true);
    cfg.setLogged(true);
    QCOMPARE(spy.size(), 1);
    QVERIFY(cfg.logged());
    cfg.setLogged(false);
    QCOMPARE(spy.size(), 2);
}

void tst_ZirConfigurator::qmlEnumeration()
{
    // The types must be registered before the component is compiled, or the import and the
    // ZirConfigurator element would not resolve.
    Logic::Entities::registerEntityCoreQmlTypes();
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
    // Declared after the engine, so the created object is deleted first. On a QML error create()
    // returns null, and the next line then reports the reason.
    QScopedPointer<QObject> o(component.create());
    QVERIFY2(o, qPrintable(component.errorString()));
    // The numbers of the modes are fixed here as QML sees them.
    QCOMPARE(o->property("undefinedValue").toInt(), 0);
    QCOMPARE(o->property("channel").toInt(), 1);
    QCOMPARE(o->property("group").toInt(), 2);
    auto* cfg = qobject_cast<ZirConfigurator*>(o.data());
    QVERIFY(cfg);
    // There is no access, so index 4 matches no manager, but the property keeps the value and the
    // mode set after it holds.
    QCOMPARE(cfg->managerIdx(), 4);
    QCOMPARE(cfg->configType(), ZirConfigurator::GROUP);
    // The handler has run once for the change from false to true, which shows that the signal
    // reaches QML.
    QCOMPARE(o->property("logins").toInt(), 1);
}

BELVO_TEST_MAIN(tst_ZirConfigurator)
#include "tst_zirconfigurator.moc"
