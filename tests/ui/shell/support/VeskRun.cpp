#include "VeskRun.h"

#include "ShellHost.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "support/LoopbackPort.h"
#include "ui/registration/Composition.h"
#include "ui/shell/engine/VeskView.h"

#include <QPointer>
#include <QSettings>
#include <QtTest>

namespace BelvoShellTest {

namespace E = Vesk::Orvel::Engine;

namespace {

QPointer<E::VeskView> g_host;
int g_startListens = 0;

// The application's factory: the real host with the redirect in place before anything loads.
Vesk::Orvel::System::EngineHostFactory hostFactory(const VeskRunSetup& setup, DocumentRedirect& redirect)
{
    for (const auto& document : setup.documents)
        redirect.serve(document.first, document.second);
    return [&redirect] {
        auto host = std::make_unique<E::VeskView>();
        host->setUrlInterceptor(&redirect);
        QObject::connect(host.get(), &E::VeskView::startListen, [] { ++g_startListens; });
        g_host = host.get();
        return host;
    };
}

} // namespace

void prepareVeskRun(const VeskRunSetup& setup)
{
    prepareApplicationRun();
    // Nothing listens on this port: a cloud load that gets as far as its download fails on the
    // machine itself.
    const QString storage = QStringLiteral("https://127.0.0.1:%1/").arg(BelvoTest::freeLoopbackPort());
    QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
    for (const char* key : {"Cloud/StorageUrl", "Cloud/BetaStorageUrl", "Cloud/AlphaStorageUrl"})
        settings.setValue(QLatin1String(key), storage);
    settings.sync();
    // The program's own composition first, so that what the test changes (a maker or a twin of
    // its own, its settings) is what the run uses.
    Vesk::Orvel::composeBelvo();
    if (setup.beforeApplication)
        setup.beforeApplication();
}

QUrl DocumentRedirect::intercept(const QUrl& url, DataType type)
{
    if (type != QmlFile)
        return url;
    return m_documents.value(url, url);
}

E::VeskView* veskView()
{
    return g_host;
}

int startListenCount()
{
    return g_startListens;
}

void quietStart()
{
    QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("empty"));
    settings.setValue(QStringLiteral("ShowIntro"), false);
    settings.setValue(QStringLiteral("ErrorProjectFileVersion"), false);
}

int runVeskTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest,
                const VeskRunSetup& setup)
{
    prepareVeskRun(setup);
    // Outlives the application, whose host asks it until the host is gone.
    DocumentRedirect redirect;
    int code = 0;
    {
        Vesk::Orvel::System::OrvelApp app(argc, argv, hostFactory(setup, redirect));
        {
            const std::unique_ptr<QObject> test = makeTest();
            code = QTest::qExec(test.get(), argc, argv);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return code;
}

int runVeskApplication(int argc, char** argv, const VeskRunSetup& setup)
{
    prepareVeskRun(setup);
    DocumentRedirect redirect;
    int code = 0;
    {
        Vesk::Orvel::System::OrvelApp app(argc, argv, hostFactory(setup, redirect));
        code = app.exec();
    }
    return code;
}

} // namespace BelvoShellTest
