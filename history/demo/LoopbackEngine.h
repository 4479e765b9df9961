#pragma once

#include <QObject>
#include <QTimer>
#include <QUuid>

namespace Vesk::Orvel::Logic::Entities {

// A simulated drive of demo mode: one value that runs between its bounds at a fixed pace towards
// a target, never overshooting it. Signals sent from routeTo carry the command's key, those of a
// tick a null key, so the device can tell its answer to the command from the later progress.
class LoopbackEngine : public QObject
{
    Q_OBJECT
public:
    struct Bounds
    {
        int step;
        int min;
        int max;
        // The tick interval in ms.
        int interval;
        // Every step is reported; otherwise only the end or the stop of a movement.
        bool report;
    };
    // The direction of movement.
    enum State : int { Down = -1, Rest = 0, Up = 1 };
    Q_ENUM(State)

    LoopbackEngine(QObject* parent, const Bounds& bounds, int start);
    ~LoopbackEngine() override;

    // Up or Down: a run to that end position; Rest: a stop once the run has moved.
    void routeTo(const QUuid& key, State state);
    // A run to target, clamped to the bounds.
    void routeTo(const QUuid& key, int target);

    bool isMinimum(int v) const { return v == m_bounds.min; }
    bool isMaximum(int v) const { return v == m_bounds.max; }

    State state() const { return m_state; }
    int value() const { return m_value; }
    int target() const { return m_target; }
    int reported() const { return m_reported; }
    const Bounds& bounds() const { return m_bounds; }

Q_SIGNALS:
    void stateChanged(const QUuid& key, Vesk::Orvel::Logic::Entities::LoopbackEngine::State from,
                      Vesk::Orvel::Logic::Entities::LoopbackEngine::State to, int value);
    void valueChanged(const QUuid& key, int from, int to);

private Q_SLOTS:
    void doRoute();

private:
    void start(const QUuid& key, State direction, int target);
    void finish();

    QTimer m_timer;
    State m_state = Rest;
    const Bounds m_bounds;
    int m_reported;
    int m_value;
    int m_target;
};

// A device with one drive (motion); the device owns the drive.
class EngineFacility
{
public:
    void moveTo(const QUuid& key, LoopbackEngine::State state);

protected:
    LoopbackEngine* m_motion = nullptr;
};

// A device with two drives, motion and rotation (the slats of a blind); the device owns both.
class EngineFacility2
{
public:
    void moveTo(const QUuid& key, LoopbackEngine::State state);
    void rotateTo(const QUuid& key, LoopbackEngine::State state);

protected:
    LoopbackEngine* m_motion = nullptr;
    LoopbackEngine* m_rotation = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities

// The shading groups reach their members' drives through these without knowing the member's class.
Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::EngineFacility, "EngineFacility")
Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::EngineFacility2, "EngineFacility2")
