#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSet>

#include "model/Root.h"
#include "model/ZirRead.h"
#include "model/attributes/VentilationUnitAttributes.h"
#include "packets/enums/PBEvent.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/DemoResources.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;
using Zir::DuvovodazType;
using Zir::EngineryType;

namespace {

QByteArray resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSet<int> ids(const QVector<QSharedDataPointer<QValueShell<int>>>& boxes)
{
    QSet<int> set;
    for (const auto& box : boxes)
        if (box)
            set.insert(Zir::Read::boxValue(box));
    return set;
}

const int kProjects = 6;

// The lighting kinds a room's lighting holds when it holds every kind.
QSet<EngineryType::Enum> lightingKinds()
{
    return {EngineryType::SwitchingLight, EngineryType::DimmingLight, EngineryType::TunableWhiteLight,
            EngineryType::RgbLight, EngineryType::RgbwLight, EngineryType::LightSensor,
            EngineryType::PresenceSensor, EngineryType::LightingArea};
}

// Kinds that only some rooms have: the first project's room 101 shows both.
QSet<EngineryType::Enum> roomOnlyKinds()
{
    return {EngineryType::DynamicLight, EngineryType::EmergencyUnit};
}

QSet<EngineryType::Enum> climateKinds()
{
    return {EngineryType::Thermoregulator, EngineryType::Fan, EngineryType::HeatedFloor,
            EngineryType::TemperatureSensor};
}

// The air-handling family: the unit, the parts it is built of and the ducts between them.
QSet<EngineryType::Enum> ventilationKinds()
{
    QSet<EngineryType::Enum> kinds;
    for (int type = EngineryType::VentilationUnit; type <= EngineryType::OutflowAirPipe; ++type)
        kinds.insert(EngineryType::Enum(type));
    return kinds;
}

// The first project's room 102 holds one plant of every part except the other recuperators.
QSet<EngineryType::Enum> plantKinds()
{
    return ventilationKinds()
        - QSet<EngineryType::Enum>{EngineryType::PlateRecuperator, EngineryType::CoolantRecuperator,
                                   EngineryType::BypassRecuperator};
}

// The shades: the client's mode decides whether they count as members of a shading or of a
// mechanics subsystem, so a demo may group them under either.
QSet<EngineryType::Enum> shadingKinds()
{
    return {EngineryType::Shutter, EngineryType::Curtain, EngineryType::Blind};
}

// The security subsystem's alarm sensors.
QSet<EngineryType::Enum> securityKinds()
{
    return {EngineryType::FireSensor, EngineryType::IntruderSensor, EngineryType::LeakageSensor};
}

// The devices a project author defines freely.
QSet<EngineryType::Enum> genericKinds()
{
    return {EngineryType::Button,    EngineryType::Dashboard, EngineryType::Portal,  EngineryType::Editor,
            EngineryType::Indicator, EngineryType::Regulator, EngineryType::Selector};
}

QSet<EngineryType::Enum> waterKinds()
{
    return {EngineryType::ColdWaterMeter, EngineryType::HotWaterMeter, EngineryType::WasteWaterMeter};
}

// Cameras, door phones, wall panels and scenarios.
QSet<EngineryType::Enum> handlingKinds()
{
    return {EngineryType::Camera, EngineryType::DoorPhone, EngineryType::Panel, EngineryType::Scenario};
}

// The bookable meeting rooms and workplaces.
QSet<EngineryType::Enum> coworkingKinds()
{
    return {EngineryType::MeetingRoom, EngineryType::Workplace};
}

// Every kind a demo may hold, with the type of subsystem that holds it; each family adds its rows.
QHash<EngineryType::Enum, DuvovodazType::Enum> demoKinds()
{
    QHash<EngineryType::Enum, DuvovodazType::Enum> kinds;
    for (EngineryType::Enum type : lightingKinds() + roomOnlyKinds())
        kinds.insert(type, DuvovodazType::Lighting);
    for (EngineryType::Enum type : climateKinds())
        kinds.insert(type, DuvovodazType::Climate);
    for (EngineryType::Enum type : ventilationKinds())
        kinds.insert(type, DuvovodazType::Air);
    for (EngineryType::Enum type : shadingKinds())
        kinds.insert(type, DuvovodazType::Shading);
    for (EngineryType::Enum type : securityKinds())
        kinds.insert(type, DuvovodazType::Alarm);
    for (EngineryType::Enum type : genericKinds())
        kinds.insert(type, DuvovodazType::Generics);
    for (EngineryType::Enum type : waterKinds())
        kinds.insert(type, DuvovodazType::Water);
    for (EngineryType::Enum type : handlingKinds())
        kinds.insert(type, DuvovodazType::Handling);
    for (EngineryType::Enum type : coworkingKinds())
        kinds.insert(type, DuvovodazType::Coworking);
    return kinds;
}

QString demoPath(int number)
{
    return QStringLiteral(":/Project%1").arg(number);
}

// The project in a built-in archive, as the gateway's loader reads it.
QSharedDataPointer<Zir::Root> readDemo(const QByteArray& archive)
{
    CvpDataLoader loader(nullptr, archive, FirmwareParts::Equipment | FirmwareParts::Hardware | FirmwareParts::Other,
                         false);
    return loader.loadCvp() ? loader.takeRoot() : QSharedDataPointer<Zir::Root>();
}

// Every eye and centre of a location's views, those opened from its controls included.
QVector<const Zir::Arrangement*> aspects(const Zir::Location& location)
{
    QVector<const Zir::Arrangement*> all;
    for (const auto& arrangement : location.get_arrangements())
        all << arrangement.constData();
    for (const auto& placement : location.get_models())
        for (const auto& control : placement->get_controls())
            if (control->get_controlArrangement())
                all << control->get_controlArrangement().constData();
    return all;
}

} // namespace

// The built-in demo projects and the button presets the demo gateway hands out.
class tst_DemoProject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initDemoResources(); }

    void project_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("floors");
        // Whether each room's lighting holds every kind of device.
        QTest::addColumn<bool>("allKindsInEveryRoom");
        // Whether every eye keeps the scene's near plane (10 units) from its centre.
        QTest::addColumn<bool>("nearPlaneKept");

        QTest::newRow("office") << demoPath(1) << 1001 << "Demo office" << 1 << true << true;
        QTest::newRow("school") << demoPath(2) << 1002 << "Demo school" << 2 << false << true;
        QTest::newRow("factory") << demoPath(3) << 1003 << "Demo factory" << 1 << false << true;
        QTest::newRow("warehouse") << demoPath(4) << 1004 << "Demo warehouse" << 1 << false << true;
        QTest::newRow("park") << demoPath(5) << 1005 << "Demo park" << 1 << false << true;
        QTest::newRow("architectural lighting")
            << demoPath(6) << 1006 << "Demo architectural lighting" << 2 << false << true;
    }

    void project()
    {
        QFETCH(QString, path);
        QFETCH(int, id);
        QFETCH(QString, caption);
        QFETCH(int, floors);
        QFETCH(bool, allKindsInEveryRoom);
        QFETCH(bool, nearPlaneKept);

        const QByteArray archive = resource(path);
        QVERIFY(!archive.isEmpty());
        // The start-up default and the project choices name them with the scheme's two slashes.
        QCOMPARE(resource(QStringLiteral(":/") + path.mid(1)), archive);

        BelvoTest::MessageCapture cap;
        const QSharedDataPointer<Zir::Root> read = readDemo(archive);
        QVERIFY(read);
        // Every record reads cleanly.
        QCOMPARE(cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg), QStringList());
        const Zir::Root& root = *read;

        QCOMPARE(root.projectID(), id);
        QCOMPARE(root.caption(), caption);
        QCOMPARE(root.header().get_firmware().get_type(), Zir::FirmwareType::Demo);
        // No project users, so nobody is asked for a password.
        QVERIFY(root.users().isEmpty());

        QCOMPARE(root.servers().size(), 1);
        QCOMPARE(root.servers().first()->get_type(), Zir::ServerType::Sopra);
        QSet<int> managers;
        for (const auto& manager : root.managers()) {
            QCOMPARE(manager->get_type(), Zir::ManagerType::Dali);
            QCOMPARE(manager->get_serverID(), root.servers().first()->get_id());
            managers.insert(manager->get_id());
        }
        QVERIFY(!managers.isEmpty());

        QHash<int, const Zir::Provider*> providers;
        for (const auto& provider : root.providers()) {
            QVERIFY(managers.contains(provider->get_managerID()));
            providers.insert(provider->get_id(), provider.constData());
        }
        QHash<int, const Zir::Enginery*> engineries;
        for (const auto& enginery : root.engineries()) {
            engineries.insert(enginery->get_id(), enginery.constData());
            QVERIFY2(demoKinds().contains(enginery->get_type()), qPrintable(enginery->get_name()));
            // The demo gateway drives the lights through their recipes; the other families'
            // devices are simulated from their records alone.
            if (demoKinds().value(enginery->get_type()) != DuvovodazType::Lighting) {
                QVERIFY2(!enginery->get_recipe(), qPrintable(enginery->get_name()));
                continue;
            }
            // Every provider a recipe names is in the project.
            QVERIFY2(enginery->get_recipe(), qPrintable(enginery->get_name()));
            QVERIFY(!enginery->get_recipe()->get_ingredients().isEmpty());
            for (const auto& ingredient : enginery->get_recipe()->get_ingredients())
                QVERIFY2(providers.contains(ingredient->get_id()), qPrintable(enginery->get_name()));
        }

        // A building, floors below it and rooms below the floors, each with a saved view.
        const QHash<int, int> parents = Zir::locationParents(root);
        const int building = root.rootLocationID();
        QVERIFY(building > 0);
        QSet<int> floorIds;
        QList<int> rooms;
        for (const auto& location : root.locations()) {
            QVERIFY2(!location->get_arrangements().isEmpty(), qPrintable(location->get_name()));
            if (parents.value(location->get_id(), -1) == building)
                floorIds.insert(location->get_id());
            if (nearPlaneKept)
                for (const Zir::Arrangement* aspect : aspects(*location))
                    QVERIFY2(aspect->get_position().distanceToPoint(aspect->get_center()) >= 10,
                             qPrintable(location->get_name() + QStringLiteral(": ") + aspect->get_title()));
        }
        QCOMPARE(floorIds.size(), floors);
        for (const auto& location : root.locations())
            if (floorIds.contains(parents.value(location->get_id(), -1)))
                rooms.append(location->get_id());
        QVERIFY(rooms.size() >= 2);
        QCOMPARE(parents.size(), floors + rooms.size());

        // A legacy variable id is the entity id times 256 plus an index, so a subsystem sharing
        // its id with a device would have its variables taken by that device.
        for (const auto& group : root.subgineries()) {
            QVERIFY2(!engineries.contains(group->get_id()), qPrintable(QString::number(group->get_id())));
            // A subsystem holds devices of its own family only.
            for (int member : ids(group->get_engineries())) {
                QVERIFY(engineries.contains(member));
                const EngineryType::Enum type = engineries.value(member)->get_type();
                QVERIFY2(demoKinds().value(type) == group->get_type()
                             || (shadingKinds().contains(type) && group->get_type() == DuvovodazType::Mechanics),
                         qPrintable(engineries.value(member)->get_name()));
            }
        }

        QSet<int> modelIds;
        for (const auto& model : root.models())
            modelIds.insert(model->get_id());

        for (int room : rooms) {
            const Zir::Duvovodaz* lighting = nullptr;
            for (const auto& group : root.subgineries())
                if (group->get_locationID() == room && group->get_type() == Zir::DuvovodazType::Lighting)
                    lighting = group.constData();
            QVERIFY2(lighting, qPrintable(QString::number(room)));
            const QSet<int> members = ids(lighting->get_engineries());
            QVERIFY(!members.isEmpty());
            QSet<EngineryType::Enum> types;
            for (int id : members) {
                QVERIFY(engineries.contains(id));
                const Zir::Enginery* enginery = engineries.value(id);
                types.insert(enginery->get_type());
                if (enginery->get_type() != EngineryType::LightingArea)
                    continue;
                // The area's push button is one of its recipe's ingredients.
                bool button = false;
                for (const auto& ingredient : enginery->get_recipe()->get_ingredients())
                    button = button
                        || (ingredient->get_type() == Zir::IngredientType::Button
                            && providers.value(ingredient->get_id())->get_type() == Zir::ProviderType::DaliPushButton);
                QVERIFY(button);
            }
            if (allKindsInEveryRoom)
                QCOMPARE(types - roomOnlyKinds(), lightingKinds());
            if (id == 1001 && room == 3)
                QVERIFY(types.contains(roomOnlyKinds()));

            // The room's model places every member of its subsystems as a control.
            QSet<int> subsystemMembers;
            QSet<EngineryType::Enum> climate, air, security;
            QSet<int> airMembers;
            for (const auto& group : root.subgineries()) {
                if (group->get_locationID() != room)
                    continue;
                const QSet<int> groupMembers = ids(group->get_engineries());
                subsystemMembers += groupMembers;
                if (group->get_type() == DuvovodazType::Climate)
                    for (int member : groupMembers)
                        climate.insert(engineries.value(member)->get_type());
                if (group->get_type() == DuvovodazType::Alarm)
                    for (int member : groupMembers)
                        security.insert(engineries.value(member)->get_type());
                if (group->get_type() == DuvovodazType::Air) {
                    airMembers += groupMembers;
                    for (int member : groupMembers)
                        air.insert(engineries.value(member)->get_type());
                }
            }
            // The first office holds every climate kind.
            if (id == 1001 && room == 3) {
                QCOMPARE(climate, climateKinds());
                QCOMPARE(security, securityKinds());
            }
            // The second office holds the air-handling plant: one unit built of the subsystem's
            // other members, each once.
            if (id == 1001 && room == 4) {
                QCOMPARE(air, plantKinds());
                QSet<int> units, parts;
                for (int member : airMembers) {
                    const Zir::Enginery* enginery = engineries.value(member);
                    if (enginery->get_type() != EngineryType::VentilationUnit)
                        continue;
                    units.insert(member);
                    const auto* attributes = enginery->attributesAs<Zir::VentilationUnitAttributes>();
                    QVERIFY(attributes);
                    const QVector<QSharedDataPointer<QValueShell<int>>>& list = attributes->get_engineries();
                    parts = ids(list);
                    QCOMPARE(parts.size(), list.size());
                }
                QCOMPARE(units.size(), 1);
                QCOMPARE(parts, airMembers - units);
            }
            QSet<int> controls;
            for (const auto& location : root.locations()) {
                if (location->get_id() != room)
                    continue;
                for (const auto& placement : location->get_models()) {
                    QVERIFY(modelIds.contains(placement->get_id()));
                    for (const auto& control : placement->get_controls())
                        controls.insert(control->get_engineryID());
                }
            }
            QCOMPARE(controls, subsystemMembers);
        }
    }

    // The six are separate buildings: no two share a project id, a caption, a building name or
    // their whole device mix.
    void projectsDistinct()
    {
        QSet<int> projectIds;
        QSet<QString> captions, buildings;
        QSet<QString> mixes;
        for (int number = 1; number <= kProjects; ++number) {
            const QByteArray archive = resource(demoPath(number));
            const QSharedDataPointer<Zir::Root> root = readDemo(archive);
            QVERIFY2(root, qPrintable(demoPath(number)));
            projectIds.insert(root->projectID());
            captions.insert(root->caption());
            for (const auto& location : root->locations())
                if (location->get_id() == root->rootLocationID())
                    buildings.insert(location->get_name());
            QStringList mix;
            for (const auto& enginery : root->engineries())
                mix << QString::number(enginery->get_type());
            mix.sort();
            mixes.insert(mix.join(QLatin1Char(',')));
        }
        QCOMPARE(projectIds.size(), kProjects);
        QCOMPARE(captions.size(), kProjects);
        QCOMPARE(buildings.size(), kProjects);
        QCOMPARE(mixes.size(), kProjects);
        // Nothing is built in past the sixth.
        QVERIFY(!QFile::exists(demoPath(kProjects + 1)));
    }

    void buttonPresets()
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(resource(QStringLiteral(":/JSONs/ButtonPresets.json")), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray presets = document.array();
        QCOMPARE(presets.size(), 2);
        QCOMPARE(presets[0].toObject().value("index"), QJsonValue(1));
        QCOMPARE(presets[0].toObject().value("isToggle"), QJsonValue(true));
        QCOMPARE(presets[1].toObject().value("index"), QJsonValue(4));
        QCOMPARE(presets[1].toObject().value("isToggle"), QJsonValue(false));

        const QMetaEnum events = QMetaEnum::fromType<Rozodu::PBEvent::Enum>();
        int withLevel = 0;
        int withArea = 0;
        for (const QJsonValue& value : presets) {
            const QJsonObject preset = value.toObject();
            QVERIFY(!preset.value("name").toString().isEmpty());
            const QJsonArray lists = preset.value("handlers").toArray();
            QCOMPARE(lists.size(), 2);
            for (const QJsonValue& list : lists) {
                QVERIFY(list.isArray() && !list.toArray().isEmpty());
                for (const QJsonValue& entry : list.toArray()) {
                    const QJsonObject handler = entry.toObject();
                    bool ok = false;
                    events.keyToValue(handler.value("event").toString().toLatin1().constData(), &ok);
                    QVERIFY2(ok, qPrintable(handler.value("event").toString()));
                    QVERIFY(!handler.value("command").toString().isEmpty());
                    QVERIFY(handler.value("stopTuning").isBool());
                    if (handler.contains("level")) {
                        const double level = handler.value("level").toDouble(-1);
                        QVERIFY(level >= 0 && level <= 10000);
                        ++withLevel;
                    }
                    if (handler.contains("setLightingArea")) {
                        QVERIFY(handler.value("setLightingArea").isBool());
                        ++withArea;
                    }
                }
            }
        }
        QVERIFY(withLevel > 0);
        QVERIFY(withArea > 0);
    }
};

BELVO_TEST_MAIN(tst_DemoProject)
#include "tst_demoproject.moc"
