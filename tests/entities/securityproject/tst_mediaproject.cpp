// The security family's access, water and media devices through the program's composition point
// and the real live registry: the classes it builds, the door phones of the camera-link pass with
// and without their cameras, the handling subsystem's cameras as QML iterates them in an offscreen
// engine, the panel pool across an unload and a second load, and a panel's password, which
// reaches neither the log nor QML.
#include "SecurityProject.h"

#include "app/AppQml.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/Alert.h"
#include "entities/core/alerts/IAlertController.h"
#include "entities/core/registry/EntityArgs.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/lighting/LightFixture.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/registry/FamilyFactory.h"
#include "entities/security/SecurityEntities.h"
#include "entities/security/SecurityQml.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/HandlingObject.h"
#include "entities/security/live/PanelObject.h"
#include "entities/security/live/ScenarioObject.h"
#include "entities/security/live/StateTopicSubsystem.h"
#include "entities/security/live/WaterMeterObject.h"
#include "model/Enginery.h"
#include "support/MessageCapture.h"
#include "support/QmlCreation.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <typeinfo>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

// The class an entity was built as; the classes without a meta-object of their own by C++ type.
QString kindOf(const QObject* object)
{
    if (!object)
        return QStringLiteral("none");
    if (typeid(*object) == typeid(E::PanelObject))
        return QStringLiteral("PanelObject");
    if (typeid(*object) == typeid(E::AccessObject))
        return QStringLiteral("AccessObject");
    if (typeid(*object) == typeid(E::MultiroomObject))
        return QStringLiteral("MultiroomObject");
    if (typeid(*object) == typeid(E::WaterObject))
        return QStringLiteral("WaterObject");
    return QString::fromLatin1(object->metaObject()->className()).section(QStringLiteral("::"), -1);
}

// Only the door phone 83 of the project, with these attributes (none when empty).
RegistryTest::ProjectJson phoneProject(const QJsonObject& attributes)
{
    RegistryTest::ProjectJson json;
    json.enginery(81, "Camera", {}, QJsonObject{{"url", "rtsp://127.0.0.1:8554/cam2"}, {"codec", "Mjpeg"}, {"player", "FFmpeg"}});
    json.enginery(85, "Scenario", {}, QJsonObject{{"title", "Evening"}, {"icon", 7}});
    json.enginery(83, "DoorPhone", {}, attributes);
    return json;
}

QJsonObject sip()
{
    return QJsonObject{{"address", "sip:entrance@127.0.0.1"}};
}

// An events bar that takes nothing.
class QuietBar : public Logic::IAlertController
{
public:
    void addRawMessage(E::IAlertNode*, const QString&, bool, const QString&, const QDateTime&, const QDateTime&) override {}
    void addKeyMessage(E::IAlertNode*, const QString&, bool, const QString&, const QDateTime&, const QDateTime&) override {}
    void acceptMessage(E::IAlertNode*, const QString&) override {}
    void deleteMessage(E::IAlertNode*, const QString&) override {}
    void clearMessages() override {}
};

} // namespace

class TestMediaProject : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        System::registerAppQmlTypes();
        E::registerEntityCoreQmlTypes();
        E::registerSecurityQmlTypes();
        // A second call changes nothing.
        E::registerSecurityQmlTypes();
    }

    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true); }
    void cleanup()
    {
        m_manager.reset();
        LightTest::useMode(*m_options, LightTest::Mode::DemoItems);
    }

    // What the family adds to each factory, without a complaint.
    void registration()
    {
        E::EntityFactory live(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        BelvoTest::MessageCapture cap(false);
        E::registerSecurityEntities(live, simulated);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        for (const char* name : {"WaterMeterObject", "PanelObject", "CameraObject", "DoorPhoneObject", "ScenarioObject",
                                 "AccessObject", "MultiroomObject", "WaterObject", "HandlingObject"})
            QVERIFY2(live.contains(QLatin1String(name)), name);
        for (const char* name : {"WaterMeterCouple", "ScenarioCouple", "WaterCouple", "HandlingCouple"})
            QVERIFY2(simulated.contains(QLatin1String(name)), name);
    }

    // Every record of the project builds its class; the door phone takes its camera, the pool
    // its panel, the subsystem its cameras by name.
    void registryBuildsTheFamily()
    {
        BelvoTest::MessageCapture cap(false);
        QuietBar events;
        const auto project = SecurityTest::buildProject(SecurityTest::mediaProject(), m_manager.get(), &events);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        const QMap<int, QString> devices{{76, "WaterMeterObject"}, {77, "WaterMeterObject"}, {78, "WaterMeterObject"},
                                         {81, "CameraObject"},     {82, "CameraObject"},     {83, "DoorPhoneObject"},
                                         {84, "PanelObject"},      {85, "ScenarioObject"}};
        for (auto it = devices.begin(); it != devices.end(); ++it)
            QCOMPARE(kindOf(project->getEnginery(it.key()).data()), it.value());
        const QMap<int, QString> subsystems{{SecurityTest::kWater, "WaterObject"},
                                            {SecurityTest::kHandling, "HandlingObject"},
                                            {SecurityTest::kAccess, "AccessObject"},
                                            {SecurityTest::kMultiroom, "MultiroomObject"}};
        for (auto it = subsystems.begin(); it != subsystems.end(); ++it)
            QCOMPARE(kindOf(project->getDuvovodaz(it.key()).data()), it.value());

        auto* phone = qobject_cast<E::DoorPhoneObject*>(project->getEnginery(83).data());
        QCOMPARE(phone->camera(), qobject_cast<E::CameraObject*>(project->getEnginery(81).data()));
        QCOMPARE(phone->videoUrl(), QStringLiteral("rtsp://127.0.0.1:8554/cam2"));
        QCOMPARE(phone->videoCodec(), QStringLiteral("Mjpeg"));
        QCOMPARE(phone->unlockCmd(), QString());
        QCOMPARE(phone->sipAddres(), QString());
        // A door phone is no alert object of the registry: its messages reach no bar.
        QCOMPARE(phone->alert()->controller(), static_cast<Logic::IAlertController*>(nullptr));
        QCOMPARE(E::PanelObject::PanelPoll(),
                 std::vector<E::PanelObject*>{dynamic_cast<E::PanelObject*>(project->getEnginery(84).data())});
    }

    // The door phone of the camera-link pass: the camera its video names, none for a video that
    // names no camera or without a video, and no door phone for a video without an id.
    void doorPhoneLinks_data()
    {
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<bool>("built");
        QTest::addColumn<int>("camera"); // 0: none
        QTest::addColumn<QString>("logged");
        QTest::newRow("camera 81") << QJsonObject{{"sip", sip()}, {"video", QJsonObject{{"source", "Camera"}, {"id", 81}}}}
                                   << true << 81 << "";
        QTest::newRow("a scenario's id") << QJsonObject{{"sip", sip()}, {"video", QJsonObject{{"source", "Camera"}, {"id", 85}}}}
                                         << true << 0 << "";
        QTest::newRow("an unknown id") << QJsonObject{{"sip", sip()}, {"video", QJsonObject{{"source", "Camera"}, {"id", 99}}}}
                                       << true << 0 << "Enginery not found: 99";
        QTest::newRow("no video") << QJsonObject{{"sip", sip()}} << true << 0 << "";
        QTest::newRow("video without id") << QJsonObject{{"sip", sip()}, {"video", QJsonObject{{"source", "None"}}}}
                                          << false << 0 << "";
        QTest::newRow("no attributes") << QJsonObject() << true << 0 << "";
    }

    void doorPhoneLinks()
    {
        QFETCH(QJsonObject, attributes);
        QFETCH(bool, built);
        QFETCH(int, camera);
        QFETCH(QString, logged);
        BelvoTest::MessageCapture cap(false);
        const auto project = SecurityTest::buildProject(phoneProject(attributes), m_manager.get());
        auto* phone = qobject_cast<E::DoorPhoneObject*>(project->getEnginery(83).data());
        QCOMPARE(phone != nullptr, built);
        if (!logged.isEmpty())
            QVERIFY2(cap.texts().join('\n').contains(logged), qPrintable(cap.texts().join('\n')));
        if (!phone)
            return;
        QCOMPARE(phone->camera(), camera ? qobject_cast<E::CameraObject*>(project->getEnginery(camera).data()) : nullptr);
        QCOMPARE(phone->videoUrl().isEmpty(), camera == 0);
    }

    // The factory's own door phone, as the link pass asks for it without a camera.
    void doorPhoneWithoutCamera()
    {
        const std::unique_ptr<LightTest::Record> rec = LightTest::record("DoorPhone", 83);
        QVector<QSharedPointer<E::ProviderShell>> none;
        E::DeviceArgs args{&rec->enginery, none, m_manager.get()};
        const QSharedPointer<QObject> built =
            RegistryTest::liveFactoryWith<E::registerEntityClasses>().build(int(Zir::EngineryType::DoorPhone), 83, args);
        auto* phone = qobject_cast<E::DoorPhoneObject*>(built.data());
        QVERIFY(phone);
        QCOMPARE(kindOf(phone), QStringLiteral("DoorPhoneObject"));
        QVERIFY(!phone->camera());
        QCOMPARE(phone->getState(), -1);
        QVERIFY(!phone->valid());
    }

    // QML reads the subsystem's cameras as an array, in name order, and the door phone's camera.
    void camerasInQml()
    {
        const auto project = SecurityTest::buildProject(SecurityTest::mediaProject(), m_manager.get());
        auto* handling = qobject_cast<E::HandlingObject*>(project->getDuvovodaz(SecurityTest::kHandling).data());
        QVERIFY(handling);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("handling"), handling);
        engine.rootContext()->setContextProperty(QStringLiteral("phone"), project->getEnginery(83).data());
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport Orvel 1.0\nQtObject {\n"
                          "    property int count: handling.cameras.length\n"
                          "    property var names: {\n"
                          "        var out = []\n"
                          "        for (var i = 0; i < handling.cameras.length; ++i)\n"
                          "            out.push(handling.cameras[i].name + ' ' + handling.cameras[i].path)\n"
                          "        return out\n"
                          "    }\n"
                          "    property string phoneCamera: phone.camera.name\n"
                          "    property int phoneState: phone.state\n"
                          "}\n",
                          QUrl());
        const std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("count").toInt(), 2);
        QCOMPARE(root->property("names").toStringList(),
                 (QStringList{"Cam 10 rtsp://127.0.0.1:8554/cam10", "Cam 2 rtsp://127.0.0.1:8554/cam2"}));
        QCOMPARE(root->property("phoneCamera").toString(), QStringLiteral("Cam 2"));
        QCOMPARE(root->property("phoneState").toInt(), -1);
    }

    // The family's QML types are uncreatable, with Qt's own text.
    void qmlTypes_data()
    {
        QTest::addColumn<QString>("element");
        for (const char* name : {"CameraObject", "DoorPhoneObject", "HandlingObject", "ScenarioObject"})
            QTest::newRow(name) << name;
    }

    void qmlTypes()
    {
        QFETCH(QString, element);
        const QString text = BelvoTest::creationError(element);
        QVERIFY2(text.contains("Element is not creatable."), qPrintable(text));
    }

    // The pool across an unload: the first project's panels leave with it, the second's are the
    // only ones, and none is read after it was freed.
    void panelPoolAcrossLoads()
    {
        const auto build = [this](const RegistryTest::ProjectJson& json) {
            return RegistryTest::onLoaderThread<E::OVLEntities>(
                [&] { return SecurityTest::buildProject(json, m_manager.get()); });
        };
        RegistryTest::ProjectJson first = SecurityTest::mediaProject();
        first.enginery(88, "Panel").named(88, QStringLiteral("Second panel"));
        QSharedPointer<E::OVLEntities> project = build(first);
        QCOMPARE(E::PanelObject::PanelPoll().size(), size_t(2));
        E::PanelObject::setCurrentPanelIndex(1);
        QVERIFY(E::PanelObject::CurrentPanel());
        QCOMPARE(E::PanelObject::CurrentPanel()->name(), QStringLiteral("Second panel"));
        project.reset();
        QVERIFY(E::PanelObject::PanelPoll().empty());
        QCOMPARE(E::PanelObject::CurrentPanel(), static_cast<E::PanelObject*>(nullptr));

        RegistryTest::ProjectJson second;
        second.enginery(90, "Panel").named(90, QStringLiteral("Lobby panel"));
        second.enginery(91, "Panel").named(91, QStringLiteral("Office panel"));
        project = build(second);
        QCOMPARE(E::PanelObject::PanelPoll().size(), size_t(2));
        QCOMPARE(E::PanelObject::CurrentPanel()->name(), QStringLiteral("Office panel"));
        E::PanelObject::setCurrentPanelIndex(0);
        QCOMPARE(E::PanelObject::CurrentPanel()->name(), QStringLiteral("Lobby panel"));
        project.reset();
        QVERIFY(E::PanelObject::PanelPoll().empty());
        E::PanelObject::setCurrentPanelIndex(-2);
    }

    // A panel's SIP password stays in its record: no log line of a load or an unload, at any
    // level, and no property QML could read carries it.
    void panelPassword()
    {
        const QString password = QStringLiteral("pw-0102-secret");
        BelvoTest::MessageCapture cap(false);
        auto project = SecurityTest::buildProject(SecurityTest::mediaProject(password), m_manager.get());
        const QSharedPointer<E::EngineryObject> panel = project->getEnginery(84);
        QVERIFY(panel);
        const QMetaObject* meta = panel->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i)
            QVERIFY2(!meta->property(i).read(panel.data()).toString().contains(password), meta->property(i).name());
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("panel"), panel.data());
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nQtObject {\n"
                          "    property string all: { var out = ''; for (var k in panel) out += k + '=' + panel[k] + ';'; return out }\n"
                          "}\n",
                          QUrl());
        const std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY(root->property("all").toString().contains("sipAddres="));
        QVERIFY(!root->property("all").toString().contains(password));
        project.reset();
        QVERIFY(!cap.texts().join('\n').contains(password));
    }
};

BELVO_TEST_MAIN(TestMediaProject)
#include "tst_mediaproject.moc"
