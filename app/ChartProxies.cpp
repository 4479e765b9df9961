/*
 * Wires the signals of the chart and journal proxies to equally signed slots of their parents by
 * walking the meta object at run time, so the constructors need not name a single signal.
 */
#include "app/ChartProxies.h"

#include <QMetaMethod>

#include "app/log/AppLog.h"

namespace Vesk::Orvel::System {

void connectToParentSlots(QObject* proxy)
{
    QObject* parent = proxy->parent();
    const QMetaObject* mo = proxy->metaObject();
    // Starting at methodOffset() leaves out inherited methods, so QObject's own destroyed() is
    // neither connected nor warned about.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod signal = mo->method(i);
        if (signal.methodType() != QMetaMethod::Signal)
            continue;
        // Without a parent the index stays -1, and each signal ends in the warning below.
        const int slotIndex = parent ? parent->metaObject()->indexOfSlot(signal.methodSignature().constData()) : -1;
        if (slotIndex < 0) {
            qCWarning(lcApp, "%s: the parent has no slot %s", mo->className(), signal.methodSignature().constData());
            continue;
        }
        QObject::connect(proxy, signal, parent, parent->metaObject()->method(slotIndex));
    }
}

JsonChartProxy::JsonChartProxy(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<QPair<qreal, bool>>("QPair<qreal,bool>");
    // Inside a constructor metaObject() is that of the class being built, so signals added by a
    // subclass would not be connected here.
    connectToParentSlots(this);
}

CSVChartProxy::CSVChartProxy(QObject* parent)
    : QObject(parent)
{
    connectToParentSlots(this);
}

JsonJournalProxy::JsonJournalProxy(QObject* parent)
    : QObject(parent)
{
    connectToParentSlots(this);
}

JsonJournalProxy::~JsonJournalProxy()
{
    if (parent())
        disconnect(this, nullptr, parent(), nullptr);
}

} // namespace Vesk::Orvel::System
