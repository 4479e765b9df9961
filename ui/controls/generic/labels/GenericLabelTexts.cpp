/*
 * Chooses the texts, numbers and colours of the generic balloons. The functions keep no state and
 * work from their arguments, apart from the language texts for untitled button states and the
 * default locale for indicator numbers. The label controls fetch the values, call these functions
 * and put the results into the balloons.
 */
#include "ui/controls/generic/labels/GenericLabelTexts.h"

#include <QLocale>

#include "entities/generic/live/MetricParams.h"
#include "entities/generic/live/ModeParams.h"
#include "packets/holders/NamedValue.h"
#include "ui/controls/labels/LabelSupport.h"

namespace Vesk::Orvel::Engine::Controls::GenericLabelTexts {

QString buttonState(bool on, const QString& onTitle, const QString& offTitle)
{
    if (on)
        return onTitle.isEmpty() ? Labels::lang("genericsEngineryButtonOn") : onTitle;
    return offTitle.isEmpty() ? Labels::lang("genericsEngineryButtonOff") : offTitle;
}

QString selectorTitle(const QString& title, int id)
{
    return title.isEmpty() ? QStringLiteral("id:%1").arg(id) : title;
}

ModeLine selectorMode(const std::vector<Logic::Entities::ModeParams>& modes, const QString& mode,
                      const QColor& subsystemColour)
{
    for (const Logic::Entities::ModeParams& params : modes) {
        if (params.name() != mode)
            continue;
        return {true, params.title().isEmpty() ? params.name() : params.title(),
                params.color().isValid() ? params.color() : subsystemColour};
    }
    // Here found stays false, which tells the caller that no mode matched.
    return {};
}

QString regulatorLevel(double level)
{
    // Gives the fewest digits that read back as the same double, so 21.5 shows as "21.5" and 0.1
    // as "0.1". The decimal sign is a point in any locale.
    return QString::number(level, 'g', QLocale::FloatingPointShortest);
}

std::vector<IndicatorRow> indicatorRows(const std::vector<Logic::Entities::MetricParams>& params,
                                        const QList<Rozodu::NamedValue>& metrics, bool ignoreLabelable,
                                        const QColor& defaultColour)
{
    std::vector<IndicatorRow> rows;
    const QLocale locale;
    for (const Logic::Entities::MetricParams& described : params) {
        if (!ignoreLabelable && !described.labelable())
            continue;
        // The search goes on after a match, so a name that occurs twice among the metrics gives
        // two rows; a description without a metric gives none.
        for (const Rozodu::NamedValue& metric : metrics) {
            if (metric.name() != described.name())
                continue;
            // A number turns into text here: 3.14159 becomes "3.14" where the locale uses a point,
            // and 5 becomes "5.00".
            const QJsonValue value = metric.value().isDouble()
                                         ? QJsonValue(locale.toString(metric.value().toDouble(), 'f', 2))
                                         : metric.value();
            rows.push_back({described.title().isEmpty() ? described.name() : described.title(), value,
                            described.units(), described.color().isValid() ? described.color() : defaultColour});
        }
    }
    return rows;
}

QString chartParam(const QString& title, const QString& units)
{
    if (!title.isEmpty() && !units.isEmpty())
        return QStringLiteral("%1, %2").arg(title, units);
    return title.isEmpty() ? units : title;
}

} // namespace Vesk::Orvel::Engine::Controls::GenericLabelTexts
