#pragma once

#include "entities/core/base/StatusControl.h"

#include <QByteArray>
#include <QPointer>

namespace Vesk::Orvel::Logic::Entities {
class ScenarioObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The status-bar icon of a scenario: lit exactly while the scenario was last reported on; a tap
// asks to switch it and the icon waits for the report. Its picture is the scenario's icon
// number, its caption the scenario's text.
class ScenarioStatusControl : public StatusControl
{
    Q_OBJECT
public:
    explicit ScenarioStatusControl(Logic::Entities::ScenarioObject* scenario, QObject* parent = nullptr);
    ~ScenarioStatusControl() override;

    // "StatusBarIco07.svg" for icon 7: the number two wide with a leading zero.
    static QString logoOf(unsigned int iconId);

public slots:
    // Each declared again so that the bar's calls by name reach these: a tap must not light the
    // icon, nor a closing bar put it out, as the base's would.
    void clicked();
    void closed();
    void attach() override;
    void detach() override;
    void scenarioChanged(const QObject* sender, const QByteArray& detail);

private:
    QPointer<Logic::Entities::ScenarioObject> m_scenario;
};

} // namespace Vesk::Orvel::Engine::Controls
