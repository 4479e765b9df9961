#include "RunLookup.h"

#include "ItemTree.h"
#include "VeskRun.h"

#include "ui/shell/engine/VeskView.h"

#include <QElapsedTimer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace BelvoShellTest::Run {

Vesk::Orvel::Engine::VeskView* host()
{
    return veskView();
}

QQuickWindow* mainWindow()
{
    return host() ? qobject_cast<QQuickWindow*>(host()->mainWindow()) : nullptr;
}

QObject* container()
{
    return host() ? qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QStringLiteral("dynBarsContainer")))
                  : nullptr;
}

QQuickItem* shownBar()
{
    QObject* bars = container();
    return bars ? qvariant_cast<QQuickItem*>(bars->property("shownBar")) : nullptr;
}

QQuickItem* shownBar(const QString& name)
{
    QQuickItem* bar = shownBar();
    return bar && bar->objectName() == name ? bar : nullptr;
}

QQuickItem* child(QQuickItem* parent, const QString& name)
{
    return parent ? findItem(parent, name) : nullptr;
}

QQuickItem* item(const QString& name)
{
    QQuickWindow* window = mainWindow();
    return window ? child(window->contentItem(), name) : nullptr;
}

QList<QQuickItem*> shownNamed(QQuickItem* parent, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* one : allItems(parent)) {
        if (one->objectName() == name && one->isVisible())
            found << one;
    }
    return found;
}

bool isA(const QQuickItem* item, const char* type)
{
    return QLatin1String(item->metaObject()->className()).startsWith(QLatin1String(type));
}

QQuickItem* shown(const char* type)
{
    QQuickWindow* window = mainWindow();
    QQuickItem* last = nullptr;
    for (QQuickItem* one : allItems(window ? window->contentItem() : nullptr)) {
        if (isA(one, type) && one->isVisible())
            last = one;
    }
    return last;
}

void click(QQuickItem* target)
{
    QVERIFY2(target, "nothing to click");
    QVERIFY2(target->isVisible(), qPrintable(target->objectName() + QStringLiteral(" is hidden")));
    // An item made or moved just now stands where it belongs once the window has laid it out, and
    // on a loaded machine a view may lay its rows out again after they show: the click waits
    // until the item has stood still for a few polls, so that it lands where the item rests.
    QTRY_VERIFY(laidOut(target));
    QRectF last = sceneRect(target);
    QElapsedTimer clock;
    clock.start();
    for (int same = 0; same < 2 && clock.elapsed() < 10000;) {
        QTest::qWait(30);
        const QRectF now = sceneRect(target);
        same = now == last ? same + 1 : 0;
        last = now;
    }
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, last.center().toPoint());
}

} // namespace BelvoShellTest::Run
