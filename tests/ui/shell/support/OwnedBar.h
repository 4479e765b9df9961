#pragma once

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

namespace BelvoShellTest {

// A document made over parent as a page makes its bars with createObject(parent, properties):
// owned by its parent and free to destroy itself, its properties set before it completes.
// Null, with the component's error logged, when it does not load.
inline QQuickItem* makeOwnedBy(QQmlContext* context, const QUrl& url, QQuickItem* parent, const QVariantMap& properties)
{
    QQmlComponent component(context->engine(), url);
    QObject* made = component.beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        qWarning().noquote() << component.errorString();
        delete made;
        return nullptr;
    }
    item->setParent(parent);
    item->setParentItem(parent);
    QQmlEngine::setObjectOwnership(item, QQmlEngine::JavaScriptOwnership);
    component.setInitialProperties(item, properties);
    component.completeCreate();
    return item;
}

} // namespace BelvoShellTest
