// The chart's cursor overlays (the time strip, the bubbles of several graphs, the cursor of one
// source) in a real window: Qt Quick Test cases in overlays/, over stand-in charts and over a
// real chart fed with recorded answers.
#include "ChartRig.h"

#include "app/LocalZone.h"
#include "app/AppQml.h"
#include "app/QmlTypes.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/ZirQml.h"
#include "packets/items/PacketQmlTypes.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/images/OrvelImageProvider.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinFile.h"
#include "ui/shell/skin/SkinSettings.h"
#include "ui/shell/support/WindowTypes.h"

#include "support/TestHome.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <memory>

namespace E = Vesk::Orvel::Engine;

using namespace ChartTest;

// Gives a real chart two sources of a test entity and their answers, for the cases that watch
// the overlays over real graphs: "CO2" (DOUBLE, two decimals, " ppm") and an unnamed BOOL source
// of the type "Relay", both over the four hours from 10 March 2024 12:00.
class ChartFeed : public QObject
{
    Q_OBJECT
public:
    ChartFeed() = default;
    ~ChartFeed() override
    {
        // The charts that held the sources are gone with their engine; what they left goes first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Q_INVOKABLE bool fill(QObject* chart)
    {
        auto* view = qobject_cast<Chart*>(chart);
        if (!view)
            return false;
        view->setAlignEnd(false);
        view->setInterval(Interval::Hour);
        view->setFVD(local(2024, 3, 10, 12));
        ChartAssistant* co2 = source(ChartDSrcReader::DOUBLE, 2, QStringLiteral(" ppm"));
        co2->setInfo(QStringLiteral("CO2"), QStringLiteral("Sensor"));
        ChartAssistant* relay = source(ChartDSrcReader::BOOL, 0, QString());
        relay->setInfo(QString(), QStringLiteral("Relay"));
        view->setAssistants({co2, relay});
        view->show(0, Channel::AVERAGE, QColor("#6E65E5"));
        view->show(1, Channel::AVERAGE, QColor("#E56593"));
        // 12:00 420.5, 14:00 612.25; the relay on from 12:00, off from 14:00 (its answers carry
        // 0 or 100).
        Rig::answer(co2, candles({{local(2024, 3, 10, 12), 420.5}, {local(2024, 3, 10, 14), 612.25},
                                  {local(2024, 3, 10, 16), 612.25}}));
        Rig::answer(relay, candles({{local(2024, 3, 10, 12), 100}, {local(2024, 3, 10, 14), 0},
                                    {local(2024, 3, 10, 16), 0}}));
        return view->graphs().size() == 2;
    }

private:
    ChartAssistant* source(ChartDSrcReader::Type type, int precision, const QString& units)
    {
        using namespace Logic::Entities;
        auto* made = new ChartAssistantTmpl<DoubleDS>(&m_page, &m_entity, -1, Rozodu::ClassId::TemperatureSensor_Chart,
                                                     QStringLiteral("overlay"));
        if (type == ChartDSrcReader::BOOL)
            made->setChartDS(new BoolDS(made, {type, precision, units}));
        else
            made->setChartDS(new DoubleDS(made, {type, precision, units}));
        made->setRawDBDS(new RawDBDataSource(made));
        made->init(&m_manager);
        return made;
    }

    RecordingNavoManager m_manager;
    ChartTestEntity m_entity{kEntity, &m_manager};
    QObject m_page;
};

// What every document of the interface finds in its engine: the module and the documents as the
// program registers them, the screen grid of a 1920 x 1080 window ("ui"), the Belvo skin, the
// English pack and the image provider; and the chart feed ("chartFeed") for the cases.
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
        // The layers up to the views', as the program registers them; the controls above are
        // not the overlays' business.
        Vesk::Orvel::System::registerAppQmlTypes();
        Vesk::Orvel::Zir::registerZirQmlTypes();
        Vesk::Orvel::Rozodu::registerPacketQmlTypes();
        Vesk::Orvel::Logic::Entities::registerEntityCoreQmlTypes();
        Vesk::Orvel::Logic::LNavoUISession::registerTypes();
        E::registerShellQmlTypes();
        E::initShellResources();
        BelvoShellTest::prepareWindow();
        Vesk::Orvel::QmlTypes::registerModule();
        m_grid = std::make_unique<E::OrvelUI>();
        m_grid->setWindowSizeSource([] { return QSize(1920, 1080); });
        m_grid->settingsChanged();
        m_feed = std::make_unique<ChartFeed>();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // One engine per test file; the previous one is gone by now.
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
        root->setContextProperty(QStringLiteral("Skin"), m_skin.get());
        root->setContextProperty(QStringLiteral("ui"), m_grid.get());
        root->setContextProperty(QStringLiteral("chartFeed"), m_feed.get());
    }

    void cleanupTestCase()
    {
        dropEngineObjects();
        m_feed.reset();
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

    std::unique_ptr<E::OrvelUI> m_grid;
    std::unique_ptr<E::MessageController> m_messages;
    std::unique_ptr<Vesk::Orvel::Logic::Skin> m_skin;
    std::unique_ptr<ChartFeed> m_feed;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_chartoverlays, Setup)

#include "tst_chartoverlays.moc"
