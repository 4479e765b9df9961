#pragma once

#include "ui/shell/modal/ModalFixture.h"

#include <QtTest>

// What the tests of the requesting bars share: the bars' paths and a click on a named item.
namespace BarsTest {

inline QString barPath(const char* relative)
{
    return QStringLiteral("Classic/Common/Bars/ModalBars/Centered/") + QLatin1String(relative);
}

inline QQuickItem* item(QQuickItem* bar, const QString& name)
{
    QQuickItem* found = ModalTest::findItem(bar, name);
    if (!found)
        qWarning("no item %s", qPrintable(name));
    return found;
}

inline void click(QQuickItem* target)
{
    QTest::mouseClick(target->window(), Qt::LeftButton, {}, ModalTest::sceneRect(target).center().toPoint());
}

// A window that is not shown never polishes, so a list view makes its entries only when asked.
inline void layOut(QQuickItem* list)
{
    QVERIFY(list);
    QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
}

} // namespace BarsTest
