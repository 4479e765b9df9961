/*
 * A tap only asks the scenario to switch; the icon changes when the scenario's stateChanged signal
 * comes back to scenarioChanged.
 */
#include "ui/controls/status/ScenarioStatusControl.h"

#include "entities/security/live/ScenarioObject.h"

namespace Vesk::Orvel::Engine::Controls {

ScenarioStatusControl::ScenarioStatusControl(Logic::Entities::ScenarioObject* scenario, QObject* parent)
    : StatusControl(parent)
    , m_scenario(scenario)
{
    // Without a scenario the icon stays without picture, caption and connection.
    if (!scenario)
        return;
    setLogo(logoOf(scenario->iconId()));
    setLabel(scenario->text());
    connect(scenario, &Logic::Entities::ScenarioObject::stateChanged, this, &ScenarioStatusControl::scenarioChanged);
}

ScenarioStatusControl::~ScenarioStatusControl() = default;

QString ScenarioStatusControl::logoOf(unsigned int iconId)
{
    // The width is a minimum: 7 gives "07", 12 stays "12" and 123 stays "123".
    return QStringLiteral("StatusBarIco%1.svg").arg(double(iconId), 2, 'g', -1, QLatin1Char('0'));
}

void ScenarioStatusControl::clicked()
{
    if (m_scenario)
        m_scenario->switchState();
}

void ScenarioStatusControl::closed()
{
}

void ScenarioStatusControl::attach()
{
}

void ScenarioStatusControl::detach()
{
}

void ScenarioStatusControl::scenarioChanged(const QObject*, const QByteArray&)
{
    // The signal's arguments are ignored; the state is read from the scenario itself.
    if (m_scenario)
        setActive(m_scenario->getState());
}

} // namespace Vesk::Orvel::Engine::Controls
