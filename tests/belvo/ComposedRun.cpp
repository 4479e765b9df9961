/*
 * Runs a test object inside the complete application and looks up the bar its QML shows. The
 * lookups go through a context property, so they give null until it is set. runComposed returns
 * the test's exit code, and its nested blocks fix when the settings and the test object are
 * destroyed.
 */
#include "ComposedRun.h"

#include "support/LoopbackPort.h"
#include "support/TestHome.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "ui/registration/Composition.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

namespace BelvoTest {

QObject* barsContainer(const QQmlEngine& engine)
{
    return qvariant_cast<QObject*>(engine.rootContext()->contextProperty(QStringLiteral("dynBarsContainer")));
}

QQuickItem* shownBar(const QQmlEngine& engine)
{
    QObject* bars = barsContainer(engine);
    return bars ? qvariant_cast<QQuickItem*>(bars->property("shownBar")) : nullptr;
}

int runComposed(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest,
                const std::function<void(QSettings&)>& settings, const std::function<void()>& afterComposition)
{
    testHome();
    QCoreApplication::setApplicationName(QStringLiteral("BELVO"));
    {
        // Leaving this block destroys the QSettings, which writes the file before the composition
        // starts.
        QSettings file(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("Logging/HttpServerPort"), freeLoopbackPort());
        if (settings)
            settings(file);
    }
    Vesk::Orvel::composeBelvo();
    if (afterComposition)
        afterComposition();
    Vesk::Orvel::System::OrvelApp app(argc, argv, &Vesk::Orvel::makeEngineHost);
    int code = 0;
    {
        const std::unique_ptr<QObject> test = makeTest();
        code = QTest::qExec(test.get(), argc, argv);
    }
    // No event loop runs after qExec, so pending deleteLater calls are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

} // namespace BelvoTest
