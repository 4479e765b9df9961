#pragma once

#include "ui/shell/support/ItemTree.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

// How the preferences tests find and press the parts of a bar or page in a shown window.
namespace PageLookup {

// The first item of that name under root. Rows a repeater has replaced linger until the
// deferred deletions, and rows and columns place their items when the window next draws: both
// are done before looking.
inline QQuickItem* part(QQuickWindow* window, QQuickItem* root, const QString& name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    window->update();
    drawn.wait(1000);
    QQuickItem* item = BelvoShellTest::findItem(root, name);
    if (!item)
        qWarning("no item %s", qPrintable(name));
    return item;
}

// A click at a point of the item given as fractions of its width and height.
inline void click(QQuickWindow* window, QQuickItem* item, qreal fx = 0.5, qreal fy = 0.5)
{
    QVERIFY(item);
    const QRectF r = BelvoShellTest::sceneRect(item);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPointF(r.x() + r.width() * fx, r.y() + r.height() * fy).toPoint());
}

} // namespace PageLookup
