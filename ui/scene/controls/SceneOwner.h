#pragma once

#include <QMetaObject>
#include <QSet>

#include <functional>

class QObject;

namespace Vesk::Orvel::Logic::Entities {
class Arrangement;
class Project;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine {

class DadodControl;

// What the parts of the scene (its controls, subsystem layers, camera and labels) ask of the
// scene item that owns them. The item stands above all its parts, so they reach it through this
// face and never through its class. GUI thread.
class SceneOwner
{
public:
    // The scene item `item` is, or null when it is none (or null itself).
    static SceneOwner* of(const QObject* item);

    virtual void repaint() = 0;
    // Every control of every model, in model order.
    virtual void forEachControl(const std::function<void(DadodControl*)>& call) const = 0;
    // The state (0 collapsed, 1 expanded, 2 monopoly, between them while it moves) and the
    // opacity of the subsystem layer of that type; false when the scene has no such layer.
    virtual bool layerLook(int type, float& state, float& opacity) const = 0;
    virtual QSet<qint32> highlightControls() const = 0;
    // Calls `call` in `receiver`'s context whenever the highlighted set changes.
    virtual QMetaObject::Connection onHighlightChanged(QObject* receiver, std::function<void()> call) = 0;

    // The camera's side: the project shown, its current location and view.
    virtual Logic::Entities::Project* project() const = 0;
    virtual int curLocId() const = 0;
    virtual const Logic::Entities::Arrangement& arrangement() const = 0;
    virtual void setCurrentLocation(int locId) = 0;
    virtual void animatorSetArrangement(const Logic::Entities::Arrangement& arrangement) = 0;
    virtual void setCtrlsOpacity(float value) = 0;
    virtual void calcLVis() = 0;
    // A move between two views of one location has ended.
    virtual void arrangementReached() = 0;

protected:
    ~SceneOwner() = default;
};

} // namespace Vesk::Orvel::Engine
