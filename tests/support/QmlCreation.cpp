/*
 * Compiles a one-object QML document in an engine built for that call and returns its errors
 * without instantiating the object.
 */
#include "support/QmlCreation.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

namespace BelvoTest {

QString creationError(const QString& element)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import Orvel 1.0\n%1 {}\n").arg(element).toUtf8(), QUrl());
    return component.isError() ? component.errorString() : QString();
}

} // namespace BelvoTest
