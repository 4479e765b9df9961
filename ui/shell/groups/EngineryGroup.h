#pragma once

#include "entities/core/shells/DuvovodazShell.h"
#include "model/ZirEnums.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>

namespace Vesk::Orvel::Engine {

class DuvovodazState;
class OrvelUI;
class RootUIControl;

// The item of one building subsystem's side bar: its duvovodaz type, the edge of the scene it
// sits on, and the subsystem of that type in the root UI's current location, which it follows
// as the project and the location change.
//
// The subsystem belongs to the project's registry, which the session releases only after the
// root has been told that the project goes, so the bar lets go of it first. GUI thread only.
class EngineryGroup : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Zir::DuvovodazType::Enum duvovodaz READ duvovodaz WRITE setDuvovodaz NOTIFY duvovodazChanged)
    Q_PROPERTY(Side side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::DuvovodazShell* subgShell READ subgShell NOTIFY subgShellChanged)

public:
    enum Side : int {
        Left = 0,
        Right = 1,
    };
    Q_ENUM(Side)

    explicit EngineryGroup(QQuickItem* parent = nullptr);
    ~EngineryGroup() override;

    Zir::DuvovodazType::Enum duvovodaz() const { return m_duvovodaz; }
    void setDuvovodaz(Zir::DuvovodazType::Enum type);
    Side side() const { return m_side; }
    void setSide(Side side);
    Logic::Entities::DuvovodazShell* subgShell() const { return m_subgShell.data(); }

    // The root UI's state of this bar's type; null for Unknown or without a root UI.
    DuvovodazState* stateObject() const;

    // The QML file of a type's side bar (see SideBarSources.h), for the manager that lays the bars out.
    Q_INVOKABLE QUrl sideBarFile(int type) const;
    // The QML file of the legend a family registered for its type, empty for none.
    Q_INVOKABLE QUrl legendFile(int type) const;
    // The chart bar a family registered for its type's side bar, empty for none.
    Q_INVOKABLE QString graphBarName(int type) const;

signals:
    void duvovodazChanged();
    void subgShellChanged();
    void sideChanged();
    void activeChanged();

protected:
    void componentComplete() override;

private slots:
    void updateDuvovodazObject();

private:
    void followRoot();
    void setSubgShell(Logic::Entities::DuvovodazShell* shell);

    Zir::DuvovodazType::Enum m_duvovodaz = Zir::DuvovodazType::Unknown;
    Side m_side = Left;
    QPointer<RootUIControl> m_root;
    QPointer<Logic::Entities::DuvovodazShell> m_subgShell;
};

// The grid cell the interface is drawn in: the engine host's grid, else the "ui" of the item's
// QML context; 0 without either.
qreal gridCell(const QQuickItem* item);

} // namespace Vesk::Orvel::Engine
