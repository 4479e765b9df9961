// The scene's control factory: the committed table of 71 device types, which rows make a control
// through the maker seam, and the choice between the two generations of shading controls, made
// at each call from the client settings.
#include "ui/scene/support/RecordingControl.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/Enginery.h"
#include "support/TestMain.h"
#include "ui/scene/controls/ControlFactory.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/controls/ControlTable.h"

#include <QMetaEnum>
#include <QtTest>

#include <memory>
#include <set>

namespace E = Vesk::Orvel::Engine;
namespace Entities = Vesk::Orvel::Logic::Entities;
namespace Zir = Vesk::Orvel::Zir;
using Vesk::Orvel::ProjectSrc;
using BelvoSceneTest::RecordingControl;

namespace {

// A live device of the type, as the registry's base class builds it from its record. The factory
// reads nothing but the record's type, and types the registry builds no entity for (and values
// outside the enumeration) must be put to it too.
class Device
{
public:
    explicit Device(int type)
    {
        Zir::Enginery record;
        record.set_id(1000 + type);
        record.set_type(Zir::EngineryType::Enum(type));
        entity = std::make_unique<Entities::EngineryObject>(&record, Entities::EngineryShell::Providers(), nullptr);
    }

    std::unique_ptr<Entities::EngineryObject> entity;
};

// A maker that names what it made after the row and generation it was registered for.
E::ControlMaker tagging(const QString& tag)
{
    return [tag](Entities::EngineryObject* entity) {
        auto* control = new RecordingControl(entity);
        control->setObjectName(tag);
        return control;
    };
}

QString legacyTag(int type)
{
    return QStringLiteral("%1 legacy").arg(type);
}

QString itemsTag(int type)
{
    return QStringLiteral("%1 items").arg(type);
}

const std::set<int> kNoControl{22, 23, 26, 27, 31, 35};
const std::set<int> kTwoGenerations{32, 33, 34};

QString text(const char* name)
{
    return name ? QString::fromLatin1(name) : QString();
}

// The control made for the type, or "" for none; the control is released.
QString made(int type)
{
    Device device(type);
    std::unique_ptr<E::DadodControl> control(E::createControl(device.entity.get()));
    if (!control)
        return QString();
    if (control->entity() != device.entity.get() || control->parent())
        return QStringLiteral("made over another entity, or with a parent");
    return control->objectName();
}

} // namespace

class tst_ControlFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_options = std::make_unique<Vesk::Orvel::System::CoreOptions>(); }

    // Every row with a control gets a maker tagged with its type (both generations where there
    // are two); the settings speak legacy variables.
    void init()
    {
        for (const E::ControlRow& row : E::controlTable()) {
            if (!row.hasControl())
                continue;
            if (row.twoGenerations())
                E::setControlMaker(Zir::EngineryType::Enum(row.type), tagging(legacyTag(row.type)), tagging(itemsTag(row.type)));
            else
                E::setControlMaker(Zir::EngineryType::Enum(row.type), tagging(legacyTag(row.type)));
        }
        setSource(ProjectSrc::Demo, false, false);
    }

    void cleanup() { BelvoSceneTest::clearMakers(0, 70); }

    // Spot checks of the committed table against the device list it was taken from.
    void tableRows_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("itemsControl");
        QTest::addColumn<QString>("itemsEntity");
        const QString none;
        QTest::newRow("0") << 0 << "SwitchingLight" << "SwitchingLightControl" << "SwitchingLightObject" << none << none;
        QTest::newRow("8") << 8 << "LightingArea" << "LightingAreaControl" << "LightingAreaObject" << none << none;
        QTest::newRow("10") << 10 << "Door" << "DoorControl" << "DoorObject" << none << none;
        QTest::newRow("15") << 15 << "ColdWaterMeter" << "WaterMeterControl" << "WaterMeterObject" << none << none;
        QTest::newRow("16") << 16 << "HotWaterMeter" << "WaterMeterControl" << "WaterMeterObject" << none << none;
        QTest::newRow("17") << 17 << "WasteWaterMeter" << "WaterMeterControl" << "WaterMeterObject" << none << none;
        QTest::newRow("18") << 18 << "TemperatureSensor" << "TemperatureSensorControl" << "TmpSensorObject" << none << none;
        QTest::newRow("22") << 22 << "Stove" << none << none << none << none;
        QTest::newRow("23") << 23 << "Panel" << none << none << none << none;
        QTest::newRow("24") << 24 << "Camera" << "CameraControl" << "CameraObject" << none << none;
        QTest::newRow("26") << 26 << "Scenario" << none << none << none << none;
        QTest::newRow("27") << 27 << "PushSensor" << none << none << none << none;
        QTest::newRow("31") << 31 << "MotionSensor" << none << none << none << none;
        QTest::newRow("32") << 32 << "Shutter" << "ShutterControl" << "ShutterObject" << "ShutterControl_" << "ShutterObject_";
        QTest::newRow("33") << 33 << "Curtain" << "CurtainControl" << "CurtainObject" << "CurtainControl_" << "CurtainObject_";
        QTest::newRow("34") << 34 << "Blind" << "BlindControl" << "BlindObject" << "BlindControl_" << "BlindObject_";
        QTest::newRow("35") << 35 << "Screen" << none << none << none << none;
        QTest::newRow("36") << 36 << "MeetingRoom" << "MeetingRoomControl" << "CoworkingResObject" << none << none;
        QTest::newRow("37") << 37 << "Workplace" << "WorkplaceControl" << "CoworkingResObject" << none << none;
        QTest::newRow("42") << 42 << "PlateRecuperator" << "RecuperatorControl" << "RecuperatorObject" << none << none;
        QTest::newRow("45") << 45 << "BypassRecuperator" << "RecuperatorControl" << "RecuperatorObject" << none << none;
        QTest::newRow("57") << 57 << "ImmersionTemperatureSensor" << "ThermoSensorControl" << "ThermoSensorObject" << none << none;
        QTest::newRow("60") << 60 << "AirDifferentialPressureSensor" << "AirPressureSensorControl" << "AirPressureSensorObject" << none << none;
        QTest::newRow("63") << 63 << "OutflowAirPipe" << "AirPipeControl" << "AirPipeObject" << none << none;
        QTest::newRow("64") << 64 << "Dashboard" << "DashboardControl" << "DashboardObject" << none << none;
        QTest::newRow("70") << 70 << "Editor" << "EditorControl" << "EditorObject" << none << none;
    }

    void tableRows()
    {
        QFETCH(int, type);
        QFETCH(QString, typeName);
        QFETCH(QString, control);
        QFETCH(QString, entity);
        QFETCH(QString, itemsControl);
        QFETCH(QString, itemsEntity);
        const E::ControlRow& row = E::controlTable().at(size_t(type));
        QCOMPARE(row.type, type);
        QCOMPARE(text(row.typeName), typeName);
        QCOMPARE(text(row.control), control);
        QCOMPARE(text(row.entity), entity);
        QCOMPARE(text(row.itemsControl), itemsControl);
        QCOMPARE(text(row.itemsEntity), itemsEntity);
    }

    // All 71 values of the device enumeration, each at its value and under its name; six rows
    // without a control, three with two generations, a control always with its entity class.
    void tableShape()
    {
        const QMetaEnum types = QMetaEnum::fromType<Zir::EngineryType::Enum>();
        QStringList faults;
        QCOMPARE(int(E::controlTable().size()), 71);
        for (size_t t = 0; t < E::controlTable().size(); ++t) {
            const E::ControlRow& row = E::controlTable()[t];
            const QString at = QString::number(t);
            if (row.type != int(t))
                faults << at + QStringLiteral(": row of type ") + QString::number(row.type);
            if (text(row.typeName) != QLatin1String(types.valueToKey(int(t))))
                faults << at + QStringLiteral(": named ") + text(row.typeName) + QStringLiteral(", the enumeration says ")
                              + QLatin1String(types.valueToKey(int(t)));
            if (row.hasControl() == bool(kNoControl.count(int(t))))
                faults << at + QStringLiteral(": control ") + text(row.control);
            if (!row.control != !row.entity || !row.itemsControl != !row.itemsEntity)
                faults << at + QStringLiteral(": a control class without its entity class");
            if (row.twoGenerations() != bool(kTwoGenerations.count(int(t))))
                faults << at + QStringLiteral(": second generation ") + text(row.itemsControl);
            if (row.twoGenerations()
                && (text(row.itemsControl) != text(row.control) + QLatin1Char('_')
                    || text(row.itemsEntity) != text(row.entity) + QLatin1Char('_')))
                faults << at + QStringLiteral(": the item generation is not the legacy one's underscored class");
        }
        // The enumeration has no value beyond the table but Unknown.
        for (int k = 0; k < types.keyCount(); ++k) {
            const int value = types.value(k);
            if (value != -1 && (value < 0 || value >= 71))
                faults << QStringLiteral("the enumeration's %1 = %2 has no row").arg(QLatin1String(types.key(k))).arg(value);
        }
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), "faults above");
    }

    // Each row's own maker serves its type; no two rows are crossed.
    void everyRowUsesItsMaker()
    {
        QStringList faults;
        for (int t = 0; t < 71; ++t) {
            const QString want = kNoControl.count(t) ? QString() : legacyTag(t);
            const QString got = made(t);
            if (got != want)
                faults << QStringLiteral("%1 made \"%2\", not \"%3\"").arg(t).arg(got, want);
        }
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), "faults above");
    }

    // Values outside the table and rows without a control make nothing, whatever is registered.
    void noControl_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("Unknown") << -1;
        QTest::newRow("below the table") << -7;
        QTest::newRow("just past the table") << 71;
        QTest::newRow("far past the table") << 1000;
        for (int t : kNoControl)
            QTest::addRow("%s", E::controlTable().at(size_t(t)).typeName) << t;
    }

    void noControl()
    {
        QFETCH(int, type);
        QCOMPARE(made(type), QString());
        QVERIFY(!E::hasControlMaker(Zir::EngineryType::Enum(type)));
        QVERIFY(!E::hasControlMaker(Zir::EngineryType::Enum(type), true));
    }

    // A row with a control but no maker makes nothing; an empty maker takes the row's away.
    void rowWithoutMaker_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("DimmingLight") << 1;
        QTest::newRow("Door") << 10;
        QTest::newRow("Shutter") << 32;
        QTest::newRow("Editor") << 70;
    }

    void rowWithoutMaker()
    {
        QFETCH(int, type);
        const auto t = Zir::EngineryType::Enum(type);
        QVERIFY(E::hasControlMaker(t));
        if (kTwoGenerations.count(type))
            E::setControlMaker(t, E::ControlMaker(), E::ControlMaker());
        else
            E::setControlMaker(t, E::ControlMaker());
        QVERIFY(!E::hasControlMaker(t));
        QVERIFY(!E::hasControlMaker(t, true));
        QCOMPARE(made(type), QString());
        setSource(ProjectSrc::Demo, true, false);
        QCOMPARE(made(type), QString());
        // The neighbours keep theirs.
        QCOMPARE(made(type - 1), kNoControl.count(type - 1) ? QString() : legacyTag(type - 1));
    }

    // One generation's maker may be missing while the other's is there.
    void oneGenerationWithoutMaker()
    {
        E::setControlMaker(Zir::EngineryType::Shutter, tagging(legacyTag(32)), E::ControlMaker());
        QVERIFY(E::hasControlMaker(Zir::EngineryType::Shutter));
        QVERIFY(!E::hasControlMaker(Zir::EngineryType::Shutter, true));
        QCOMPARE(made(32), legacyTag(32));
        setSource(ProjectSrc::MQTT, false, true);
        QCOMPARE(made(32), QString());
    }

    // Rows without a control take no maker; the shading rows take none for a single generation,
    // and a single-generation row none for two.
    void refusedMakers()
    {
        QTest::ignoreMessage(QtWarningMsg, "no scene control for device type 22");
        E::setControlMaker(Zir::EngineryType::Stove, tagging(QStringLiteral("stove")));
        QTest::ignoreMessage(QtWarningMsg, "device type 22 has one generation of scene controls");
        E::setControlMaker(Zir::EngineryType::Stove, tagging(QStringLiteral("stove")), tagging(QStringLiteral("stove")));
        QVERIFY(!E::hasControlMaker(Zir::EngineryType::Stove));
        QCOMPARE(made(22), QString());

        QTest::ignoreMessage(QtWarningMsg, "device type Curtain takes a maker for each generation");
        E::setControlMaker(Zir::EngineryType::Curtain, tagging(QStringLiteral("one for both")));
        QCOMPARE(made(33), legacyTag(33));
        setSource(ProjectSrc::Demo, true, false);
        QCOMPARE(made(33), itemsTag(33));

        QTest::ignoreMessage(QtWarningMsg, "device type 3 has one generation of scene controls");
        E::setControlMaker(Zir::EngineryType::RgbLight, tagging(QStringLiteral("a")), tagging(QStringLiteral("b")));
        QCOMPARE(made(3), legacyTag(3));

        QTest::ignoreMessage(QtWarningMsg, "no scene control for device type 71");
        E::setControlMaker(Zir::EngineryType::Enum(71), tagging(QStringLiteral("past")));
        QCOMPARE(made(71), QString());
    }

    // The item generation serves exactly while the demo runs with its item option or a broker
    // with the item protocol; an application server always takes the legacy one.
    void generations_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("jsonInDemo");
        QTest::addColumn<bool>("ferro");
        QTest::addColumn<bool>("items");
        QTest::newRow("demo, items option") << int(ProjectSrc::Demo) << true << false << true;
        QTest::newRow("demo, no items option") << int(ProjectSrc::Demo) << false << false << false;
        QTest::newRow("demo, only the broker's option") << int(ProjectSrc::Demo) << false << true << false;
        QTest::newRow("broker, item protocol") << int(ProjectSrc::MQTT) << false << true << true;
        QTest::newRow("broker, legacy protocol") << int(ProjectSrc::MQTT) << false << false << false;
        QTest::newRow("broker, only the demo's option") << int(ProjectSrc::MQTT) << true << false << false;
        QTest::newRow("application server, both options") << int(ProjectSrc::Sopra) << true << true << false;
        QTest::newRow("application server, neither") << int(ProjectSrc::Sopra) << false << false << false;
    }

    void generations()
    {
        QFETCH(int, source);
        QFETCH(bool, jsonInDemo);
        QFETCH(bool, ferro);
        QFETCH(bool, items);
        setSource(ProjectSrc::Enum(source), jsonInDemo, ferro);
        for (int t : kTwoGenerations)
            QCOMPARE(made(t), items ? itemsTag(t) : legacyTag(t));
        // The other rows have one generation.
        QCOMPARE(made(30), legacyTag(30));
        QCOMPARE(made(36), legacyTag(36));
    }

    // The test is made at every call: the same device gets the other generation once the
    // settings change between two calls.
    void generationFollowsTheSettings()
    {
        Device blind(34);
        const auto generationOf = [&] {
            std::unique_ptr<E::DadodControl> control(E::createControl(blind.entity.get()));
            return control ? control->objectName() : QString();
        };
        QCOMPARE(generationOf(), legacyTag(34));
        m_options->setUseJSONPacketsInDemo(true);
        QCOMPARE(generationOf(), itemsTag(34));
        m_options->setProjectSrc(ProjectSrc::MQTT);
        m_options->setUseFerroProto(false);
        QCOMPARE(generationOf(), legacyTag(34));
        m_options->setUseFerroProto(true);
        QCOMPARE(generationOf(), itemsTag(34));
        m_options->setProjectSrc(ProjectSrc::Sopra);
        QCOMPARE(generationOf(), legacyTag(34));
    }

private:
    void setSource(ProjectSrc::Enum source, bool jsonInDemo, bool ferro)
    {
        m_options->setProjectSrc(source);
        m_options->setUseJSONPacketsInDemo(jsonInDemo);
        m_options->setUseFerroProto(ferro);
    }

    std::unique_ptr<Vesk::Orvel::System::CoreOptions> m_options;
};

BELVO_TEST_MAIN(tst_ControlFactory)
#include "tst_controlfactory.moc"
