#pragma once

#include "ui/shell/controls/inputs/ControlsFixture.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/Pixels.h"
#include "support/Shots.h"

#include <QImage>

// Trees made from QML text in the shown window of the shell's host, by the controls' fixture;
// a scene's text names its own tree folders. Pictures are read against a black ground.
namespace TreeTest {

using ControlsTest::findItem;
using ControlsTest::host;
using ControlsTest::sceneRect;

// The imports a scene adds to the controls': the module and the tree folders.
inline QByteArray treeImports()
{
    return "import Orvel 1.0\n"
           "import \"qrc:/Classic/Common/Controls/TreeV2\"\n"
           "import \"qrc:/Classic/Common/Controls/Tree\"\n";
}

class Scene
{
public:
    QQuickItem* item(const QByteArray& qml) { return m_controls.item(treeImports() + qml); }
    void clear() { m_controls.clear(); }

private:
    ControlsTest::Controls m_controls;
};

inline void showWindow()
{
    ControlsTest::prepareWindow(true);
}

inline qreal cell()
{
    return host()->grid()->c();
}

inline qreal gap()
{
    return host()->grid()->i();
}

inline QColor skinColour(const char* path)
{
    return QQmlProperty::read(host()->skin(), QString::fromLatin1(path)).value<QColor>();
}

// The window as drawn now, saved in the build folder under `name`.
inline QImage picture(const QString& name)
{
    QQuickWindow* window = host()->window();
    window->update();
    QTest::qWait(50);
    QImage image = window->grabWindow();
    BelvoTest::saveShot(image, QStringLiteral("%1.png").arg(name));
    return image;
}

// How many pixels of `rect` lie within `tolerance` of `colour`.
inline int pixelsNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance = 40)
{
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (qAbs(p.red() - colour.red()) <= tolerance && qAbs(p.green() - colour.green()) <= tolerance
                && qAbs(p.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace TreeTest
