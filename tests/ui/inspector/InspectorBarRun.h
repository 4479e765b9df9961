#pragma once

// The inspector bar as the program's window shows it, for the tests that drive it there: the bar,
// its inspector item, the page its loader holds, its visible tabs, and a call in the engine host.
#include "ui/shell/support/RunLookup.h"

#include "ui/inspector/bar/EntityInspector.h"
#include "ui/shell/engine/VeskView.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QStringList>
#include <QtTest>

namespace InspectorBarRun {

inline QQuickItem* bar()
{
    return BelvoShellTest::Run::shownBar(QStringLiteral("inspectorBar"));
}

inline Vesk::Orvel::Logic::Bars::EntityInspector* inspector()
{
    using Vesk::Orvel::Logic::Bars::EntityInspector;
    return bar() ? qobject_cast<EntityInspector*>(BelvoShellTest::Run::child(bar(), QStringLiteral("entityInspector")))
                 : nullptr;
}

inline QQuickItem* page()
{
    QQuickItem* loader = bar() ? BelvoShellTest::Run::child(bar(), QStringLiteral("entityLoader")) : nullptr;
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

// The texts of the visible tabs of the header, in order.
inline QStringList tabs()
{
    QStringList out;
    QQuickItem* header = BelvoShellTest::Run::child(bar(), QStringLiteral("tabHeader"));
    for (QQuickItem* item : header ? header->childItems() : QList<QQuickItem*>())
        if (item->objectName().startsWith(QLatin1String("tab_")) && item->isVisible())
            out << item->objectName().mid(4);
    return out;
}

inline void run(const QString& expression)
{
    QQmlExpression call(BelvoShellTest::Run::host()->rootContext(), nullptr, expression);
    call.evaluate();
    QVERIFY2(!call.hasError(), qPrintable(call.error().toString()));
}

} // namespace InspectorBarRun
