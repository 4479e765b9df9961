#pragma once

#include "model/ZirEnums.h"

#include <QObject>

namespace Vesk::Orvel::Engine {

// How the side bar of one duvovodaz type is shown, shared by that side bar, the scene controls
// and the event filters. The root UI owns one per type; only changeState() is a request that the
// root answers (keeping at most one type exclusive), every other setter just stores.
class DuvovodazState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Zir::DuvovodazType::Enum duvovodaz READ duvovodaz CONSTANT)
    Q_PROPERTY(Vesk::Orvel::Engine::DuvovodazState::Enum state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY stateChanged)
    Q_PROPERTY(int layer READ layer WRITE setLayer NOTIFY layerChanged)

public:
    enum Enum : int {
        COLLAPSED = 0,
        EXPANDED = 1,
        MONOPOLY = 2,
    };
    Q_ENUM(Enum)

    explicit DuvovodazState(QObject* parent = nullptr);

    Zir::DuvovodazType::Enum duvovodaz() const { return m_duvovodaz; }
    Enum state() const { return m_state; }
    bool visible() const { return m_visible; }
    int layer() const { return m_layer; }

    // A request from the interface: stores the state and asks the owner to rearrange the others.
    Q_INVOKABLE void changeState(Vesk::Orvel::Engine::DuvovodazState::Enum state);

    void set(Enum state, bool visible);
    void setState(Enum state);
    void setVisible(bool visible);
    void setLayer(int layer);
    // Expanded, visible, layer 3.
    void reset();

    // The type is given once, by the root that owns the state.
    void setDuvovodaz(Zir::DuvovodazType::Enum type) { m_duvovodaz = type; }

signals:
    void stateChanged(Vesk::Orvel::Engine::DuvovodazState* stateObj);
    void layerChanged();
    void changed(Vesk::Orvel::Engine::DuvovodazState* stateObj);

private:
    Zir::DuvovodazType::Enum m_duvovodaz = Zir::DuvovodazType::Unknown;
    Enum m_state = EXPANDED;
    bool m_visible = true;
    int m_layer = 0;
};

} // namespace Vesk::Orvel::Engine
