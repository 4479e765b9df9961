#pragma once

#include "support/MessageCapture.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtTest>

#include <memory>

// Controls made from a few lines of QML in the test main window (1920 x 1080, c = 54, i = 6)
// and driven with the window's own mouse and key events.
namespace ControlTest {

inline BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

using BelvoShellTest::findItem;
using BelvoShellTest::sceneRect;

constexpr qreal kC = 54;
constexpr qreal kI = 6;
// The square of the buttons: two cells and the gap between them.
constexpr qreal kKey = 2 * kC + kI;

inline QQuickWindow* window()
{
    return host()->window();
}

// The offscreen platform never shows the window; its content takes the window's size as a
// shown window's would.
inline void prepareWindow()
{
    window()->contentItem()->setSize(window()->size());
}

// The QML of a control with the shell's control folders imported, placed at the window's
// origin on top of the root UI.
class ControlMaker
{
public:
    QQuickItem* make(const QByteArray& qml, QString* errors = nullptr)
    {
        QQmlComponent component(host());
        component.setData("import QtQuick 2.15\n"
                          "import \"qrc:/Classic/Common/Controls\"\n"
                          "import \"qrc:/Classic/Common/Controls/Buttons\"\n"
                          "import \"qrc:/Classic/Common/Controls/RoundButtons\"\n" + qml,
                          QUrl(QStringLiteral("qrc:/controltest/Control%1.qml").arg(m_items.size())));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (errors)
            *errors = component.errorString();
        if (!item)
            return nullptr;
        item->setParentItem(window()->contentItem());
        item->setZ(1000);
        m_items.emplace_back(item);
        return item;
    }

    void clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<QQuickItem>> m_items;
};

inline QPoint centre(const QQuickItem* item)
{
    return sceneRect(item).center().toPoint();
}

inline void click(const QQuickItem* item)
{
    QTest::mouseClick(window(), Qt::LeftButton, {}, centre(item));
}

inline QQuickItem* child(QQuickItem* root, const QString& name)
{
    QQuickItem* item = findItem(root, name);
    if (!item)
        qWarning().noquote() << "no item" << name;
    return item;
}

// The address of an Image item as text.
inline QString source(const QQuickItem* image)
{
    return image->property("source").toUrl().toString();
}

} // namespace ControlTest
