#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>

#include "model/ZirEnums.h"

namespace Vesk::Orvel::Engine {

class SceneOwner;
class DadodControl;
class DuvovodazState;

// The scene's layer of one duvovodaz type. It follows the root UI's side-bar state of that type
// (collapsed, expanded, monopoly, and whether the bar shows) and turns each change into a 250 ms
// linear move of a fractional state and an opacity, asking the type's controls at every 10 ms
// step to recompute their subject opacity.
//
// A change during a move starts another 10 ms timer from the values reached; every timer works
// from the same clock and ends itself at its first tick from 250 ms on. GUI thread.
class DuvovodazControl : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 250;
    static constexpr int kStepMs = 10;

    DuvovodazControl(QObject* parent, Zir::DuvovodazType::Enum type);

    Zir::DuvovodazType::Enum duvovodaz() const { return m_type; }
    float startState() const { return m_startState; }
    float state() const { return m_state; }
    float endState() const { return m_endState; }
    float opacity() const { return m_opacity; }
    // Whether a move is under way.
    bool moving() const { return m_timers > 0; }

    // Marks every control of the type changed.
    void repaint();
    // Lets every control of the type recompute its subject opacity.
    void updatenginery();

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void stateChanged(Vesk::Orvel::Engine::DuvovodazState* stateObj);

private:
    SceneOwner* scene() const;
    // Every control of the layer's type.
    void forEachControl(const std::function<void(DadodControl*)>& call) const;

    Zir::DuvovodazType::Enum m_type;
    float m_startState = 0.0f;
    float m_endState = 0.0f;
    float m_startOpacity = 0.0f;
    float m_endOpacity = 0.0f;
    float m_state = 0.0f;
    float m_opacity = 0.0f;
    QElapsedTimer m_clock;
    int m_timers = 0;
};

} // namespace Vesk::Orvel::Engine
