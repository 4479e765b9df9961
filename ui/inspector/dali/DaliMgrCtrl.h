#pragma once

#include "ui/inspector/hardware/ManagerCtrl.h"
#include "ui/shell/modal/ModalBar.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>

namespace Vesk::Orvel::Rozodu {
class JIOVLDaliManager;
class JIOVLDiscovery;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::Entities {
class ProviderShell;
}

namespace Vesk::Orvel::Logic::HardwareControls {

// The commissioning of one DALI, Vintra or controller DALI manager, behind the inspector's
// manager page and the lighting side bar's binding page: bus runs (scan, construct, extend) and
// state requests over the manager's bus unit, the progress bar that shows a run's devices and,
// once the state has come, which provider stands for each; and the configurator's address and
// group with the blink of the lighting provider bound at that address.
//
//   idle --busSave--> running (bar open; progress, found and state shown) --bar closed--> idle
//
// A busSave while running reuses the bar and its rows. The control keeps no scan: the
// manager's mediator takes the state into the session's store.
class DaliMgrCtrl : public ManagerCtrl
{
    Q_OBJECT
    Q_PROPERTY(bool discovery READ discovery WRITE setDiscovery NOTIFY discoveryChanged)
    Q_PROPERTY(int daliAddress READ daliAddress WRITE setDaliAddress NOTIFY daliAddressChanged)
    Q_PROPERTY(QString daliAddressES READ daliAddressES NOTIFY expanderStatesChanged)
    Q_PROPERTY(int daliGroup READ daliGroup WRITE setDaliGroup NOTIFY daliGroupChanged)
    Q_PROPERTY(QString daliGroupES READ daliGroupES NOTIFY expanderStatesChanged)

public:
    explicit DaliMgrCtrl(QQuickItem* parent = nullptr);
    ~DaliMgrCtrl() override;

    bool discovery() const { return m_discovery; }
    void setDiscovery(bool on);
    int daliAddress() const;
    void setDaliAddress(int address);
    int daliGroup() const;
    void setDaliGroup(int group);
    QString daliAddressES() const;
    QString daliGroupES() const;

    // The open progress bar; null in idle.
    Engine::ModalBar* progressBar() const { return m_bar.data(); }
    // The lighting provider bound at the configurator's address; null when none is.
    Entities::ProviderShell* selectedProvider() const { return m_selected.data(); }

    // A run of the command (scan 0, construct 1, extend 2) over the scope (both generations 0,
    // DALI 1, DALI-2 2); values out of range go to the nearest. `flag` is the intersect setting
    // of a construct or an extend. A run re-addresses a real bus: it needs Editor.
    Q_INVOKABLE void busSave(int command, int scope, bool flag);
    // Asks for the bus state; a read, it needs no right.
    Q_INVOKABLE void busGet();

signals:
    void discoveryChanged();
    void daliAddressChanged();
    void daliGroupChanged();
    // The binding page's to emit, once it has changed the configurator's mode.
    void expanderStatesChanged();

protected slots:
    // The bus topic and poll rate by manager type, then the manager's rows.
    void updateEntityInfo() override;

private slots:
    void onBusState(bool settled);
    void onBusFound(bool settled);
    void onBusProgress(bool settled);
    void openInspectorBar(int providerId);
    void closedProgressBar();

protected:
    void componentComplete() override;

private:
    void selectLtProvider(int address);
    void showState();
    void showFound();
    void showProgress();

    bool m_discovery = false;
    QPointer<Engine::ModalBar> m_bar;
    Rozodu::JIOVLDaliManager* m_dali = nullptr;
    QSharedPointer<Entities::ProviderShell> m_selected;
    Rozodu::JIOVLDiscovery* m_selectedDiscovery = nullptr;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
