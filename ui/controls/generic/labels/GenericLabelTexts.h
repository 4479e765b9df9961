#pragma once

#include <QColor>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <vector>

namespace Vesk::Orvel::Rozodu {
class NamedValue;
}

namespace Vesk::Orvel::Logic::Entities {
class MetricParams;
class ModeParams;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine::Controls::GenericLabelTexts {

// A button's state line: the state's own title, else the pack's "Button On" or "Button Off".
QString buttonState(bool on, const QString& onTitle, const QString& offTitle);

// A selector's first line: its title, else its id.
QString selectorTitle(const QString& title, int id);

// A selector's second line for the current mode: the first description of that name, its title
// or else its name, in its colour or else the subsystem's. No description of that name: none.
struct ModeLine
{
    bool found = false;
    QString text;
    QColor colour;
};
ModeLine selectorMode(const std::vector<Logic::Entities::ModeParams>& modes, const QString& mode,
                      const QColor& subsystemColour);

// A regulator's level as the number it is, not rounded to a fixed count of digits.
QString regulatorLevel(double level);

// The indicator's rows: per description in order, each current value of its name, when the
// description is labelable or labelable is ignored. A number shows with two decimals in the
// default locale, any other value as it is.
struct IndicatorRow
{
    QString title;
    QJsonValue value;
    QString units;
    QColor colour;
};
std::vector<IndicatorRow> indicatorRows(const std::vector<Logic::Entities::MetricParams>& params,
                                        const QList<Rozodu::NamedValue>& metrics, bool ignoreLabelable,
                                        const QColor& defaultColour);

// The chart's parameter text of a metric: "title, units", or whichever of them is given.
QString chartParam(const QString& title, const QString& units);

} // namespace Vesk::Orvel::Engine::Controls::GenericLabelTexts
