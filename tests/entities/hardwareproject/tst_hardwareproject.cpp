// The hardware tiers through the program's composition point: a project with a manager of every
// manager type, built by the real live registry on a loader thread, and what becomes the parent of
// what.
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/hardware/live/UbroDmObject.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/registry/FamilyFactory.h"
#include "entities/registry/RegistryProject.h"
#include "model/ZirEnums.h"
#include "model/attributes/LoginDesc.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"
#include "sync/variables/VariableManager.h"

#include <QMetaEnum>
#include <QMutexLocker>
#include <QThread>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

namespace {

constexpr int kServer = 1;
constexpr int kProjectId = 12;
constexpr const char* kSecret = "pw-7c41e0";

// Manager ids: 100 + type (type -1 at 99); the provider under each: 200 + type.
int managerId(int type) { return 100 + type; }
int providerId(int type) { return 200 + type; }

// The class an entity was built as: the name a registry-test class was added under, or the
// class's own name.
QString kindOf(const QObject* object)
{
    if (!object)
        return QString();
    if (const auto* probe = dynamic_cast<const RegistryTest::Probe*>(object))
        return QString::fromLatin1(probe->built.name);
    return QString::fromLatin1(object->metaObject()->className()).section(QStringLiteral("::"), -1);
}

} // namespace

class TestHardwareProject : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    std::unique_ptr<BelvoTest::MessageCapture> m_capture;
    QSharedPointer<E::OVLEntities> m_project;

private Q_SLOTS:
    // One project for every case: server 1 (Ferro), a manager of every manager type under it,
    // one Modbus point under each manager, and a street-light dimmer under the Ubro manager.
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        m_options->setProjectSrc(ProjectSrc::MQTT);
        m_options->setUseFerroProto(false);
        m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
        m_manager->topics()->setProjectID(kProjectId);

        RegistryTest::ProjectJson json;
        json.server(kServer, "Ferro");
        const QMetaEnum types = QMetaEnum::fromType<Zir::ManagerType::Enum>();
        for (int i = 0; i < types.keyCount(); ++i) {
            const int type = types.value(i);
            // The shading and street-light controllers carry a login.
            const bool login = type == int(Zir::ManagerType::Animeo) || type == int(Zir::ManagerType::Ubro);
            json.manager(managerId(type), types.key(i), kServer,
                         login ? QJsonObject{{"url", "http://127.0.0.1:8080"}, {"login", "operator"},
                                             {"password", QLatin1String(kSecret)}}
                               : QJsonObject());
            json.provider(providerId(type), "ModbusGeneric", managerId(type));
        }
        json.provider(9, "UbroDimmer", managerId(int(Zir::ManagerType::Ubro)));
        const auto root = json.root();
        m_capture = std::make_unique<BelvoTest::MessageCapture>(false);
        m_project = RegistryTest::liveProjectWith<E::registerEntityClasses>(m_manager.get(), kProjectId, root);
    }
    void cleanupTestCase()
    {
        m_project.reset();
        m_capture.reset();
        m_manager.reset();
    }

    // Each manager type builds the class of its row or nothing; a built one is the parent of its
    // provider and the server's child, an unbuilt one leaves its provider without parent, and
    // only the types without a row of their own are logged.
    void parentLinks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("built");
        QTest::addColumn<bool>("logged");

        using T = Zir::ManagerType;
        const QMetaEnum types = QMetaEnum::fromType<T::Enum>();
        const QMap<int, QString> built{{T::Dali, "DaliObject"},
                                       {T::Vintra, "VintraObject"},
                                       {T::KestraDali, "KestraDaliObject"},
                                       {T::Ubro, "UbroObject"},
                                       // A project that is not the demo's has the real calendar server.
                                       {T::Ews, "EwsHostObject"},
                                       {T::Knx, "DefaultMqttMgrObject"},
                                       {T::Animeo, "AnimeoObject"},
                                       {T::Modbus, "ModbusObject"},
                                       {T::KestraRelay, "DefaultMqttMgrObject"}};
        const QSet<int> silent{T::Mercury, T::Script};
        for (int i = 0; i < types.keyCount(); ++i) {
            const int type = types.value(i);
            QTest::newRow(types.key(i)) << type << built.value(type) << (!built.contains(type) && !silent.contains(type));
        }
    }
    void parentLinks()
    {
        QFETCH(int, type);
        QFETCH(QString, built);
        QFETCH(bool, logged);

        const QSharedPointer<E::ManagerObject> manager = m_project->getManager(managerId(type));
        QCOMPARE(kindOf(manager.data()), built);
        const QSharedPointer<E::ProviderObject> provider = m_project->getProvider(providerId(type));
        QVERIFY(provider);
        QCOMPARE(kindOf(provider.data()), QStringLiteral("ModbusGenericObject"));
        if (manager) {
            QCOMPARE(provider->zirParent().data(), static_cast<E::IEntity*>(manager.data()));
            QVERIFY(manager->zirParent());
            QCOMPARE(manager->zirParent()->devId(), kServer);
            QCOMPARE(provider->makePath(), (QVector<int>{managerId(type), kServer}));
            bool listed = false;
            for (const auto& child : manager->providers())
                listed = listed || child->devId() == providerId(type);
            QVERIFY(listed);
        } else {
            QVERIFY(!provider->zirParent());
            QVERIFY(provider->makePath().isEmpty());
        }
        const QString unknown = QStringLiteral("Unknown manager type:");
        bool seen = false;
        for (const QString& line : m_capture->texts())
            seen = seen || (line.startsWith(unknown) && line.endsWith(QString::number(managerId(type))));
        QCOMPARE(seen, logged);
    }

    // D6: the logins stay in the managers' record copies, and no line of the build names the
    // password.
    void loginsStayUnlogged()
    {
        for (Zir::ManagerType::Enum type : {Zir::ManagerType::Animeo, Zir::ManagerType::Ubro}) {
            const QSharedPointer<E::ManagerObject> manager = m_project->getManager(managerId(int(type)));
            QVERIFY(manager);
            const auto* login = dynamic_cast<const Zir::LoginDesc*>(manager->record()->get_attributes());
            QVERIFY(login);
            QCOMPARE(login->get_password(), QLatin1String(kSecret));
        }
        QVERIFY(!m_capture->texts().isEmpty());
        for (const QString& line : m_capture->texts())
            QVERIFY2(!line.contains(QLatin1String(kSecret)), qPrintable(line));
    }

    // Mercury builds nothing, sets its flag and logs nothing.
    void mercuryFlag() { QVERIFY(m_project->hasMercury()); }

    // The registry moved everything it built to this thread, the dimmer's channels with it.
    void movedToTheGuiThread()
    {
        for (const auto& manager : m_project->managers())
            QCOMPARE(manager->thread(), QThread::currentThread());
        auto* dimmer = qobject_cast<E::UbroDmObject*>(m_project->getProvider(9).data());
        QVERIFY(dimmer);
        QCOMPARE(dimmer->temp()->thread(), QThread::currentThread());
    }

    // The dimmer writes its manager's family and its server's level in its topic.
    void dimmerTopic()
    {
        auto* dimmer = qobject_cast<E::UbroDmObject*>(m_project->getProvider(9).data());
        QVERIFY(dimmer);
        QCOMPARE(dimmer->buildTopics(kProjectId, {}),
                 QStringList{"Rozodu/State/12/Hardware/AppServer/1/Ubro/111/UbroDimmer/9/#"});
        m_options->setUseFerroProto(true);
        QCOMPARE(dimmer->buildTopics(kProjectId, {}), QStringList{"Ferro/State/12/Hardware/Ubro/111/UbroDimmer/9/#"});
        m_options->setUseFerroProto(false);
    }

    // D12 over the whole project: a dimmer still referenced when the registry goes leaves no
    // reader and no topic behind. Last, since it drops the project.
    void referencedDimmerGoesWithTheRegistry()
    {
        auto* dimmer = qobject_cast<E::UbroDmObject*>(m_project->getProvider(9).data());
        QVERIFY(dimmer);
        {
            QMutexLocker lock(&m_manager->mutex());
            QCOMPARE(dimmer->addRef(), 1);
        }
        QVERIFY(m_manager->variableManager().classIdReader({9, int(C::UbroDimmer_Temp)}));
        QCOMPARE(m_manager->topics()->subscribed.size(), 1);
        m_project.reset();
        for (C::Enum cls : {C::UbroDimmer_Time, C::UbroDimmer_Temp, C::UbroDimmer_TempMax})
            QVERIFY(!m_manager->variableManager().classIdReader({9, int(cls)}));
        QCOMPARE(m_manager->topics()->unsubscribed, m_manager->topics()->subscribed);
    }
};

BELVO_TEST_MAIN(TestHardwareProject)
#include "tst_hardwareproject.moc"
