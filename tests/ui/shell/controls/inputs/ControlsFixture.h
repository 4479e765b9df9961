#pragma once

#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"

#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>
#include <vector>

// Controls made from QML text in the test window of the shell's host; the test keeps them until
// it drops them.
namespace ControlsTest {

inline BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

using BelvoShellTest::findItem;
using BelvoShellTest::sceneRect;

class Controls
{
public:
    // The QML of one object; the controls' folders are imported. An item is placed in the window.
    QObject* make(const QByteArray& qml)
    {
        QQmlComponent component(host());
        component.setData("import QtQuick 2.15\n"
                          "import \"qrc:/Classic/Common/Controls\"\n"
                          "import \"qrc:/Classic/Common/Controls/Filters\"\n"
                          "import \"qrc:/Classic/Common/Controls/Filters/Data\"\n"
                              + qml,
                          QUrl(QStringLiteral("qrc:/controlstest/Control%1.qml").arg(m_objects.size())));
        QObject* object = component.create();
        if (!object) {
            qWarning("%s", qPrintable(component.errorString()));
            return nullptr;
        }
        if (auto* item = qobject_cast<QQuickItem*>(object))
            item->setParentItem(host()->window()->contentItem());
        m_objects.emplace_back(object);
        return object;
    }

    QQuickItem* item(const QByteArray& qml) { return qobject_cast<QQuickItem*>(make(qml)); }

    void clear() { m_objects.clear(); }

private:
    std::vector<std::unique_ptr<QObject>> m_objects;
};

// A property by its QML path ("font.pixelSize", "layer.samples").
inline QVariant read(QObject* object, const QString& path)
{
    return QQmlProperty::read(object, path);
}

inline void click(QQuickItem* item)
{
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, sceneRect(item).center().toPoint());
}

// What makes an input act: "click" on it, or "return" or "enter" while it has the focus.
inline void trigger(QQuickItem* item, const QString& how)
{
    if (how == QLatin1String("click"))
        click(item);
    else
        QTest::keyClick(item->window(), how == QLatin1String("return") ? Qt::Key_Return : Qt::Key_Enter);
}

// The host's test window, shown for pictures; a window that is never shown keeps a content item
// without size, so it gets the window's.
inline void prepareWindow(bool shown)
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    QQuickWindow* window = host()->window();
    QVERIFY(window);
    if (shown) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    } else {
        window->contentItem()->setSize(window->size());
    }
}

// Qt Test types strings into widgets only; a window gets them key by key.
inline void typeText(QWindow* window, const QString& text)
{
    for (QChar ch : text)
        QTest::keyClick(window, ch.toLatin1());
}

} // namespace ControlsTest
