#pragma once

#include <QAbstractAnimation>
#include <QEasingCurve>
#include <QPointer>

#include "entities/core/project/Arrangement.h"

namespace Vesk::Orvel::Logic::Entities {
class ILocation;
}

namespace Vesk::Orvel::Engine {

class SceneOwner;

// Moves the scene's camera between the saved views of a location and from one location to
// another: each step eases from a start to a target arrangement (camera, model positions and
// visibilities) and hands the result to the scene, whose device controls are hidden meanwhile.
// 500 ms, or 1 ms with the option "DadodAnimated" off or animation disabled: even then every
// move runs as an animation, with its begin, end and stopped(). A move started during another
// takes the new start and target from the next step on and keeps the timing. A step places the
// models its start and target list; every other model stands hidden at the origin. GUI thread.
class DadodAnimator : public QAbstractAnimation
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(QEasingCurve::Type curveType READ curveType WRITE setCurveType NOTIFY curveTypeChanged)

public:
    static constexpr int kDurationMs = 500;

    explicit DadodAnimator(QObject* parent);

    int duration() const override { return m_duration; }
    bool running() const { return state() == Running; }
    QEasingCurve::Type curveType() const { return m_curveType; }
    void setCurveType(const QEasingCurve::Type& type);
    void disableAnimation(bool disabled);

    const Logic::Entities::Arrangement& startArrangement() const { return m_start; }
    const Logic::Entities::Arrangement& targetArrangement() const { return m_target; }

signals:
    void runningChanged();
    void stopped();
    void curveTypeChanged();

public slots:
    // To the root UI's current view of the current location.
    void nextArrangement();
    // Back to the root UI's current view of the current location.
    void resetArrangement(bool animated);
    // Nothing when the camera would not move; otherwise at once, or animated.
    void setArrangement(Vesk::Orvel::Logic::Entities::Arrangement arr, bool animated);
    // To the first view of that location, which becomes the scene's location when the move ends.
    void changeLocation(uint locId);

protected slots:
    void begin();
    void end();
    void calcDuration();

protected:
    void updateCurrentTime(int currentTime) override;

private:
    SceneOwner* scene() const;
    // The root UI's current view of the current location; false when there is none.
    bool currentView(Logic::Entities::Arrangement& out) const;
    void run();

    QPointer<Logic::Entities::ILocation> m_startLocation;
    QPointer<Logic::Entities::ILocation> m_targetLocation;
    Logic::Entities::Arrangement m_start;
    Logic::Entities::Arrangement m_target;
    int m_duration = kDurationMs;
    bool m_arrangementStep = false;
    bool m_disabled = false;
    QEasingCurve::Type m_curveType = QEasingCurve::InOutCubic;
};

} // namespace Vesk::Orvel::Engine
