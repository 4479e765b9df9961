#include "CameraMove.h"

#include "entities/core/project/Arrangement.h"
#include "ui/shell/root/RootUIControl.h"

#include <QObject>
#include <QVariant>
#include <QtTest>

namespace BelvoShellTest {

namespace {

using Vesk::Orvel::Logic::Entities::Arrangement;

bool moving(const QObject* scene)
{
    return scene->property("animated").toBool();
}

// Where the camera should stand: the current view with its models where they are, so only the
// camera moves.
Arrangement currentView()
{
    Arrangement view;
    const Vesk::Orvel::Engine::RootUIControl* root = Vesk::Orvel::Engine::getRootUI();
    if (!root || !root->currentArrangement(view))
        return Arrangement();
    return view;
}

} // namespace

bool startCameraMove(QObject* scene)
{
    static int lift = 0;
    QObject* animator = scene ? scene->property("animator").value<QObject*>() : nullptr;
    if (!animator)
        return false;
    Arrangement target = currentView();
    // The animator ignores a camera it already holds; the next height is new to it.
    target.aspect.eye += QVector3D(0.0f, 0.0f, 100.0f * float(++lift));
    if (!QMetaObject::invokeMethod(animator, "setArrangement", Qt::DirectConnection,
                                   Q_ARG(Vesk::Orvel::Logic::Entities::Arrangement, target), Q_ARG(bool, true)))
        return false;
    return moving(scene);
}

bool waitCameraStill(QObject* scene, int timeoutMs)
{
    return scene && QTest::qWaitFor([scene] { return !moving(scene); }, timeoutMs);
}

} // namespace BelvoShellTest
