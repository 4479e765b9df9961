#pragma once

#include "ui/shell/support/ItemTree.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

// How the preferences tests find and press the parts of a bar or page in a shown window.
namespace PageLookup {

// Rows and columns place their items when the window next draws, and rows a repeater has
// replaced linger until the deferred deletions: after a change, both are let happen.
inline void settle(QQuickWindow* window)
{
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    window->update();
    drawn.wait(1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The first item of that name under root, replaced rows left out.
inline QQuickItem* part(QQuickWindow* window, QQuickItem* root, const QString& name)
{
    Q_UNUSED(window)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickItem* item = BelvoShellTest::findItem(root, name);
    if (!item)
        qWarning("no item %s", qPrintable(name));
    return item;
}

// A click at a point of the item given as fractions of its width and height; what it changes
// is laid out before the next look.
inline void click(QQuickWindow* window, QQuickItem* item, qreal fx = 0.5, qreal fy = 0.5)
{
    QVERIFY(item);
    // A page rebuilds its action buttons when its selection changes.
    QTRY_VERIFY(BelvoShellTest::laidOut(item));
    const QRectF r = BelvoShellTest::sceneRect(item);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPointF(r.x() + r.width() * fx, r.y() + r.height() * fy).toPoint());
    settle(window);
}

// The same click with no wait for a drawn frame: what it changes shows when the test next waits
// on a condition (or grabs the window), which draws one frame for a run of clicks.
inline void tap(QQuickWindow* window, QQuickItem* item, qreal fx = 0.5, qreal fy = 0.5)
{
    QVERIFY(item);
    // A page rebuilds its action buttons when its selection changes.
    QTRY_VERIFY(BelvoShellTest::laidOut(item));
    const QRectF r = BelvoShellTest::sceneRect(item);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPointF(r.x() + r.width() * fx, r.y() + r.height() * fy).toPoint());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace PageLookup
