#pragma once

// What the tests of the 1D page and the door screen ask of the running program: its engine
// host, options and window, lookups by name, clicks and colour counts of window pictures.
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "ui/shell/engine/VeskView.h"

#include <QImage>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

namespace OneDTest {

namespace E = Vesk::Orvel::Engine;
using Vesk::Orvel::System::CoreOptions;

inline E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

inline CoreOptions* options()
{
    return Vesk::Orvel::GetCoreOptions();
}

inline QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

inline QQuickItem* item(const char* name, QQuickItem* under = nullptr)
{
    return BelvoShellTest::findItem(under ? under : window()->contentItem(), QLatin1String(name));
}

inline QList<QQuickItem*> shownNamed(const char* name, QQuickItem* under = nullptr)
{
    QList<QQuickItem*> found;
    for (QQuickItem* one : BelvoShellTest::allItems(under ? under : window()->contentItem()))
        if (one->objectName() == QLatin1String(name) && one->isVisible())
            found << one;
    return found;
}

inline QVariant qml(const QString& expression)
{
    QQmlExpression e(host()->rootContext(), nullptr, expression);
    const QVariant v = e.evaluate();
    if (e.hasError())
        qWarning("%s", qPrintable(e.error().toString()));
    return v;
}

inline qreal c()
{
    return qml(QStringLiteral("ui.c")).toReal();
}

inline void click(QQuickItem* target)
{
    QVERIFY2(target, "nothing to click");
    QVERIFY2(target->isVisible(), qPrintable(target->objectName() + QStringLiteral(" is hidden")));
    QTest::mouseClick(window(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(target).center().toPoint());
}

inline void clickAt(const QPointF& at)
{
    QTest::mouseClick(window(), Qt::LeftButton, {}, at.toPoint());
}

// How many pixels of the rectangle are near the colour.
inline int pixelsNear(const QImage& picture, const QRectF& rect, const QColor& colour)
{
    int count = 0;
    const QRect r = rect.toAlignedRect().intersected(picture.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += BelvoShellTest::near(picture.pixelColor(x, y), colour, 24) ? 1 : 0;
    return count;
}

// What the bars container shows over the scene: the 1D page or the door screen.
inline QQuickItem* page()
{
    auto* loader = item("interfaceLoader");
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

// The main window at its own 1280 x 800 instead of the whole screen (no window manager runs to
// maximise it): the software rasteriser draws every frame, and its time follows the pixels.
inline void windowed()
{
    QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("fullScreen"), false);
}

// A run of the program without its introduction pages, with what `before` adds to the setup
// before the application exists, and the test made once everything does.
template<class Test>
int runOneDTest(int argc, char** argv, BelvoShellTest::VeskRunSetup setup = {})
{
    const std::function<void()> before = setup.beforeApplication;
    setup.beforeApplication = [before] {
        QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ShowIntro"), false);
        if (before)
            before();
    };
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<Test>(); }, setup);
}

} // namespace OneDTest
