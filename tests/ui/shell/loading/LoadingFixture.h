#pragma once

#include <QQmlContext>
#include <QQmlExpression>
#include <QString>
#include <QVariant>
#include <QWindow>
#include <QtTest>

// What the load tests share, whichever engine host runs them.
namespace LoadingTest {

// A value as QML reads it in that context, such as a skin colour or a grid size.
inline QVariant rootValue(QQmlContext* context, const QString& expression)
{
    QQmlExpression read(context, nullptr, expression);
    const QVariant value = read.evaluate();
    if (read.hasError())
        qWarning("%s", qPrintable(read.error().toString()));
    return value;
}

// Keys typed on the window, one after the other; Qt Test types whole texts into widgets only.
inline void typeText(QWindow* window, const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace LoadingTest
