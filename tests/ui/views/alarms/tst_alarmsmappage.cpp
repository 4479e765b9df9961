// The alarms map page in a real 1280 x 800 window: Qt Quick Test cases in page/, over a real map
// object whose rows belong to real devices of three access rights (editor, reviewer, none).
#include "AlarmsMapRig.h"

#include "app/AppQml.h"
#include "app/LocalZone.h"
#include "app/QmlTypes.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/ZirQml.h"
#include "model/zirproject/ProjectMembers.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "packets/items/PacketQmlTypes.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/images/OrvelImageProvider.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinFile.h"
#include "ui/shell/skin/SkinSettings.h"
#include "ui/shell/support/WindowTypes.h"

#include "support/Shots.h"
#include "support/TestHome.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuickTest/quicktest.h>

#include <memory>

namespace E = Vesk::Orvel::Engine;

using namespace AlarmsMapTest;

// The map behind the page ("alarmsRig"): one row per status and a hidden one, and what the
// map's handlers would do when a device reports.
class PageRig : public QObject
{
    Q_OBJECT
public:
    explicit PageRig(QQmlContext* context) : m_context(context)
    {
        // A project whose only record is the custom equipment type 200, "Desks", for the type
        // column's first choice.
        const QJsonArray customTypes{QJsonObject{{"id", 200}, {"alias", "Desks"}, {"engineries", QJsonArray{}}}};
        m_root = BelvoTest::loadProjectLists({{QStringLiteral("customTypes.json"), customTypes}});
        m_linker = std::make_unique<Vesk::Orvel::Zir::Linker>(m_root);
        const auto* root = m_root.constData();
        const auto* linker = m_linker.get();
        E::GridValuesResolver::setProjectAccessor([root, linker] { return E::CurrentProject{root, linker}; });
        build();
    }

    ~PageRig() override
    {
        E::GridValuesResolver::setProjectAccessor({});
        m_rig.reset();
        // What the page's items left goes while the map's devices still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The editor's, the reviewer's and the hidden device: 0, 1, 2.
    Q_INVOKABLE void setRights(int device, int rights)
    {
        m_rig->setRights(m_devices.value(device), AccessRights::Enum(rights));
    }

    Q_INVOKABLE bool setStatus(const QString& unit, int status)
    {
        for (AlarmsMapRow* row : m_rig->object->rows()) {
            if (row->unit() == unit) {
                m_rig->setStatus(row, status);
                return true;
            }
        }
        return false;
    }

    // The acceptances the devices received, as "<device id>:<alarm name>".
    Q_INVOKABLE QStringList sent() const
    {
        QStringList out;
        for (const auto* item : m_rig->manager.synItems())
            if (const auto* address = item->get_address())
                out << QStringLiteral("%1:%2").arg(address->id()).arg(address->tag());
        return out;
    }

    // Where a case saves a picture of the page: the test's build folder; none when this run keeps
    // no pictures.
    Q_INVOKABLE QString picture(const QString& name) const
    {
        if (!BelvoTest::shotsWanted())
            return QString();
        return QCoreApplication::applicationDirPath() + QStringLiteral("/alarmsmap-%1.png").arg(name);
    }

    Q_INVOKABLE int deviceId(int device) const { return m_devices.value(device)->devId(); }

    Q_INVOKABLE bool demoMode() const { return Vesk::Orvel::GetSessionSettings()->enableDemoMode(); }
    Q_INVOKABLE void setDemoMode(bool on) { Vesk::Orvel::GetSessionSettings()->setEnableDemoMode(on); }

    // A project loaded with the page open: the map and its devices go, a new empty map is
    // published.
    Q_INVOKABLE void replaceMap()
    {
        m_rig = std::make_unique<Rig>(2);
        m_devices.clear();
        publish();
    }

private:
    void build()
    {
        m_rig = std::make_unique<Rig>();
        EngineryObject* editor = m_rig->device(AccessRights::Editor);
        EngineryObject* reviewer = m_rig->device(AccessRights::Reviewer);
        EngineryObject* hidden = m_rig->device(AccessRights::None);
        m_devices = {editor, reviewer, hidden};

        RowValues smoke(QStringLiteral("Smoke"), AlarmsMapStatus::Alarmed, QStringLiteral("Attic"), 68,
                      QStringLiteral("Detector"));
        smoke.alarmTimestamp = QDateTime(QDate(2024, 3, 1), QTime(10, 5, 7, 250), Qt::LocalTime);
        m_rig->add(smoke, editor)->d.alarmDisplayName = QStringLiteral("Panel <b>2</b>");
        RowValues gas(QStringLiteral("Gas"), AlarmsMapStatus::Accepted, QStringLiteral("Boiler room"));
        gas.alarm = QStringLiteral("Gas");
        gas.acceptTimestamp = QDateTime(QDate(2024, 3, 2), QTime(23, 59, 1, 9), Qt::LocalTime);
        m_rig->add(gas, editor)->d.acceptDisplayName = QStringLiteral("Operator");
        RowValues water(QStringLiteral("Water"), AlarmsMapStatus::Unaccepted, QStringLiteral("Cellar"));
        water.alarm = QStringLiteral("Water");
        water.alarmCount = 2;
        m_rig->add(water, reviewer);
        RowValues heat(QStringLiteral("Heat"), AlarmsMapStatus::Normal, QStringLiteral("Hall"), 12345);
        heat.alarm = QStringLiteral("Heat");
        m_rig->add(heat, editor);
        RowValues dust(QStringLiteral("Dust"), AlarmsMapStatus::Invalid, QStringLiteral("Kitchen"));
        dust.alarm = QStringLiteral("Dust");
        m_rig->add(dust, editor);
        RowValues fog(QStringLiteral("Fog"), AlarmsMapStatus::Empty, QStringLiteral("Loft"));
        fog.alarm = QStringLiteral("Fog");
        m_rig->add(fog, editor);
        RowValues desk(QStringLiteral("Desk"), AlarmsMapStatus::Normal, QStringLiteral("Office"), 200);
        desk.alarm = QStringLiteral("Desk");
        m_rig->add(desk, editor);
        RowValues secret(QStringLiteral("Secret"), AlarmsMapStatus::Alarmed, QStringLiteral("Vault"));
        secret.alarm = QStringLiteral("Secret");
        m_rig->add(secret, hidden);
        publish();
    }

    void publish()
    {
        m_context->setContextProperty(QStringLiteral("alarmsMapObject"),
                                      QVariant::fromValue<QObject*>(m_rig->object.data()));
    }

    QQmlContext* m_context;
    QSharedDataPointer<Vesk::Orvel::Zir::Root> m_root;
    std::unique_ptr<Vesk::Orvel::Zir::Linker> m_linker;
    std::unique_ptr<Rig> m_rig;
    QVector<EngineryObject*> m_devices;
};

// What the page finds in its engine: the module and the documents as the program registers
// them, the screen grid of a 1280 x 800 window ("ui"), the Belvo skin, the English pack, the
// image provider, the session settings, the bars container, and the map ("alarmsRig").
class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        Vesk::Orvel::System::pinLocalZone();
        BelvoTest::testHome();
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    }

public slots:
    void applicationAvailable()
    {
        Vesk::Orvel::System::registerAppQmlTypes();
        Vesk::Orvel::Zir::registerZirQmlTypes();
        Vesk::Orvel::Rozodu::registerPacketQmlTypes();
        Vesk::Orvel::Logic::Entities::registerEntityCoreQmlTypes();
        Vesk::Orvel::Logic::LNavoUISession::registerTypes();
        E::registerShellQmlTypes();
        E::initShellResources();
        BelvoShellTest::prepareWindow();
        Vesk::Orvel::QmlTypes::registerModule();
        m_session = std::make_unique<Vesk::Orvel::System::SessionSettings>();
        m_grid = std::make_unique<E::OrvelUI>();
        m_grid->setWindowSizeSource([] { return QSize(1280, 800); });
        m_grid->settingsChanged();
        m_container = std::make_unique<QQuickItem>();
        m_container->setObjectName(QStringLiteral("dynBarsContainer"));
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_rig.reset();
        dropEngineObjects();
        engine->addImageProvider(QStringLiteral("orvel"), new E::OrvelImageProvider);
        m_messages = std::make_unique<E::MessageController>(engine);
        E::MessageController::m_current = m_messages.get();
        m_messages->setLanguage(QStringLiteral("en"), false);
        QString error;
        m_skin.reset(E::createSkin(*engine, QStringLiteral("Belvo"), nullptr, &error));
        if (!m_skin)
            qWarning().noquote() << "the Belvo skin does not load:" << error;
        E::setSkinSettings(m_skin.get());
        QQmlContext* root = engine->rootContext();
        QQmlEngine::setObjectOwnership(m_container.get(), QQmlEngine::CppOwnership);
        root->setContextProperty(QStringLiteral("Skin"), m_skin.get());
        root->setContextProperty(QStringLiteral("ui"), m_grid.get());
        root->setContextProperty(QStringLiteral("sessionSettings"), m_session.get());
        root->setContextProperty(QStringLiteral("dynBarsContainer"), m_container.get());
        m_rig = std::make_unique<PageRig>(root);
        root->setContextProperty(QStringLiteral("alarmsRig"), m_rig.get());
    }

    void cleanupTestCase()
    {
        if (m_container)
            m_container->setParentItem(nullptr);
        m_rig.reset();
        dropEngineObjects();
        m_grid.reset();
    }

private:
    void dropEngineObjects()
    {
        E::setSkinSettings(nullptr);
        if (E::MessageController::m_current == m_messages.get())
            E::MessageController::m_current = nullptr;
        m_messages.reset();
        m_skin.reset();
    }

    std::unique_ptr<Vesk::Orvel::System::SessionSettings> m_session;
    std::unique_ptr<E::OrvelUI> m_grid;
    std::unique_ptr<QQuickItem> m_container;
    std::unique_ptr<E::MessageController> m_messages;
    std::unique_ptr<Vesk::Orvel::Logic::Skin> m_skin;
    std::unique_ptr<PageRig> m_rig;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_alarmsmappage, Setup)

#include "tst_alarmsmappage.moc"
