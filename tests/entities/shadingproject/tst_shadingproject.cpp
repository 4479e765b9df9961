// The shading family through the program's composition point: what it adds to the factories,
// which generation the live registry builds in each mode, and its types as QML sees them in an
// offscreen engine, on devices the live registry built.
#include "ShadingProject.h"

#include "entities/lighting/LightFixture.h"
#include "app/AppQml.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/shading/ShadingEntities.h"
#include "entities/shading/ShadingQml.h"
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/live/CurtainObject.h"
#include "entities/shading/live/CurtainObject_.h"
#include "entities/shading/live/MechanicsObject.h"
#include "entities/shading/live/ShadingObject.h"
#include "entities/shading/live/ShutterObject.h"
#include "entities/shading/live/ShutterObject_.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/holders/EnumData.h"
#include "support/MessageCapture.h"
#include "support/QmlCreation.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <typeinfo>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;
using LightTest::Mode;

namespace {

// The class an entity was built as. The first-generation curtain and shutter are the veil to
// the meta-object system; their C++ type tells them apart.
QString kindOf(const QObject* object)
{
    if (!object)
        return QStringLiteral("none");
    if (typeid(*object) == typeid(E::CurtainObject))
        return QStringLiteral("CurtainObject");
    if (typeid(*object) == typeid(E::ShutterObject))
        return QStringLiteral("ShutterObject");
    return QString::fromLatin1(object->metaObject()->className()).section(QStringLiteral("::"), -1);
}

} // namespace

class TestShadingProject : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    QSharedPointer<E::OVLEntities> m_project;

    void build(Mode mode)
    {
        LightTest::useMode(*m_options, mode);
        m_project.reset();
        m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
        m_project = ShadingTest::buildProject(ShadingTest::shadingProject(), m_manager.get());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        System::registerAppQmlTypes();
        E::registerEntityCoreQmlTypes();
        E::registerShadingQmlTypes();
        // A second call changes nothing.
        E::registerShadingQmlTypes();
    }
    void cleanup()
    {
        m_project.reset();
        m_manager.reset();
        LightTest::useMode(*m_options, Mode::DemoItems);
    }

    // The family adds both generations of each device and the two groups to the live factory,
    // and nothing to the simulated one yet.
    void registration()
    {
        E::EntityFactory live(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        BelvoTest::MessageCapture cap(false);
        E::registerShadingEntities(live, simulated);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        QStringList names = live.names();
        names.sort();
        QCOMPARE(names, (QStringList{"BlindObject", "BlindObject_", "CurtainObject", "CurtainObject_", "MechanicsObject",
                                     "ShadingObject", "ShutterObject", "ShutterObject_"}));
        QStringList twins = simulated.names();
        twins.sort();
        QCOMPARE(twins, (QStringList{"BlindCouple", "BlindCouple_", "CurtainCouple", "CurtainCouple_", "MechanicsCouple",
                                     "ShadingCouple", "ShutterCouple", "ShutterCouple_"}));
    }

    // The generation follows the source and its option; the devices' group follows it too; the
    // group records build their own class whatever the mode.
    void generation_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("devices"); // blind 30, shutter 34, curtain 33
        QTest::addColumn<int>("group");

        const QStringList second{"BlindObject_", "ShutterObject_", "CurtainObject_"};
        const QStringList first{"BlindObject", "ShutterObject", "CurtainObject"};
        const int shading = int(Zir::DuvovodazType::Shading);
        const int mechanics = int(Zir::DuvovodazType::Mechanics);
        QTest::newRow("demo, items") << int(Mode::DemoItems) << second << shading;
        QTest::newRow("broker, Ferro") << int(Mode::BrokerItems) << second << shading;
        QTest::newRow("demo, option off") << int(Mode::Demo) << first << mechanics;
        QTest::newRow("broker, option off") << int(Mode::Broker) << first << mechanics;
        QTest::newRow("server") << int(Mode::Server) << first << mechanics;
    }

    void generation()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, devices);
        QFETCH(int, group);
        QCOMPARE(int(Zir::DuvovodazType::Shading), 10);
        QCOMPARE(int(Zir::DuvovodazType::Mechanics), 7);

        build(Mode(mode));
        QStringList built;
        QVector<int> groups;
        for (int id : {30, 34, 33}) {
            const QSharedPointer<E::EngineryObject> device = m_project->getEnginery(id);
            built << kindOf(device.data());
            groups << (device ? device->group() : -1);
        }
        QCOMPARE(built, devices);
        QCOMPARE(groups, QVector<int>(3, group));
        QVERIFY(qobject_cast<E::ShadingObject*>(m_project->getDuvovodaz(ShadingTest::kShading).data()));
        QVERIFY(qobject_cast<E::MechanicsObject*>(m_project->getDuvovodaz(ShadingTest::kMechanics).data()));
    }

    // What a document that declares one element of the family's names gets: the second
    // generation and the groups are uncreatable, the first generation and the veil base no type.
    void qmlTypes_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("error");

        QTest::newRow("ShBlindObject") << "ShBlindObject" << "ShBlindObject uncreatable";
        QTest::newRow("ShCurtainObject") << "ShCurtainObject" << "ShCurtainObject uncreatable";
        QTest::newRow("ShShutterObject") << "ShShutterObject" << "ShShutterObject uncreatable";
        // Qt's own text for a type registered without a reason.
        QTest::newRow("ShadingObject") << "ShadingObject" << "Element is not creatable.";
        QTest::newRow("MechanicsObject") << "MechanicsObject" << "Element is not creatable.";
        for (const char* name : {"BlindObject_", "CurtainObject_", "ShutterObject_", "VeilObject_", "BlindObject",
                                 "CurtainObject", "ShutterObject", "VeilObject"})
            QTest::newRow(name) << name << QStringLiteral("%1 is not a type").arg(QLatin1String(name));
    }

    void qmlTypes()
    {
        QFETCH(QString, element);
        QFETCH(QString, error);
        const QString text = BelvoTest::creationError(element);
        QVERIFY2(text.contains(error), qPrintable(text));
    }

    // A blind the registry built, from a script: a level written to its channel leaves as one
    // command, and its motion reads as a plain number.
    void qmlChannels()
    {
        build(Mode::DemoItems);
        auto* blind = qobject_cast<E::BlindObject_*>(m_project->getEnginery(30).data());
        QVERIFY(blind);
        blind->invalidateAccessRights(false);
        LightTest::deliverState(*m_manager, 30, C::Blind_Motion,
                                new Rozodu::EnumData<Rozodu::MotionShadingState::Enum>(
                                    Rozodu::MotionShadingState::Closing, QString()));
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("blind"), blind);
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport Orvel 1.0\nQtObject {\n"
                          "    property var motion: blind.motion.value\n"
                          "    property bool number: typeof blind.motion.value === 'number'\n"
                          "    function level() { blind.positionLevel.value = 3000 }\n"
                          "}\n",
                          QUrl());
        const std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(blind->motion()->value().userType(), int(QMetaType::Int));
        QCOMPARE(root->property("motion"), QVariant(2));
        QVERIFY(root->property("number").toBool());

        const int before = m_manager->synItems().size();
        QVERIFY(QMetaObject::invokeMethod(root.get(), "level"));
        const LightTest::Sent out = LightTest::sent(*m_manager);
        QCOMPARE(m_manager->synItems().size(), before + 1);
        QCOMPARE(out.variables, 0);
        QCOMPARE(out.item.value("address").toObject().value("class").toInt(), int(C::Blind_PositionLevel));
        QCOMPARE(out.item.value("address").toObject().value("id").toInt(), 30);
        QCOMPARE(out.item.value("data").toObject().value("value"), QJsonValue(3000));
        // The write is a command: the channel shows what the blind reports, not what was asked.
        QVERIFY(blind->positionLevel()->value() != QVariant(3000));
    }
};

BELVO_TEST_MAIN(TestShadingProject)
#include "tst_shadingproject.moc"
