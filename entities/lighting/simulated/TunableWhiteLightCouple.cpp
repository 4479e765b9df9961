#include "entities/lighting/simulated/TunableWhiteLightCouple.h"

#include "entities/core/history/HistoryCouple.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using R = Rozodu::ClassId;

const ColourLightLayout kLayout{R::TunableWhiteLight_On, R::TunableWhiteLight_BrightnessLevel,
                                R::TunableWhiteLight_GroupLevel, R::TunableWhiteLight_Temperature,
                                /*on*/ 0, /*off*/ 1, /*level*/ 3, /*group level*/ 9, /*temperature*/ 5,
                                /*group on*/ 7, /*group off*/ 8,
                                /*on state*/ 2, /*level state*/ 4, /*temperature state*/ 6,
                                /*group level last*/ true};

} // namespace

TunableWhiteLightCouple::TunableWhiteLightCouple(const Zir::Enginery* record,
                                                 QVector<QSharedPointer<ProviderShell>>& providers,
                                                 Synchronizer::INavoManager* manager,
                                                 QSharedPointer<HistoryCouple> history)
    : GColourLightCouple(record, providers, manager, std::move(history), kLayout, true)
{
    start(manager);
}

TunableWhiteLightCouple::~TunableWhiteLightCouple() = default;

int TunableWhiteLightCouple::lowerLimit() const
{
    return attributes() ? int(attributes()->get_lowerLimit()) : 0;
}

int TunableWhiteLightCouple::upperLimit() const
{
    return attributes() ? int(attributes()->get_upperLimit()) : 0;
}

int TunableWhiteLightCouple::warmestColor() const
{
    return attributes() ? int(attributes()->get_warmestColor()) : 0;
}

int TunableWhiteLightCouple::coolestColor() const
{
    return attributes() ? int(attributes()->get_coolestColor()) : 0;
}

QTWPair TunableWhiteLightCouple::minValue() const
{
    return QTWPair(0, warmestColor());
}

QTWPair TunableWhiteLightCouple::maxValue() const
{
    return QTWPair(upperLimit(), coolestColor());
}

QVariant TunableWhiteLightCouple::rand() const
{
    QTWPair draw;
    draw.setLevel(levelWithinLimits(__qrand() % 11 + 90));
    draw.setTemperature(__qrand() % 7001 + 2000);
    colourWithinLimits(draw);
    return QVariant::fromValue(draw);
}

int TunableWhiteLightCouple::levelWithinLimits(int level) const
{
    if (level <= lowerLimit())
        return 0;
    return level > upperLimit() ? upperLimit() : level;
}

void TunableWhiteLightCouple::colourWithinLimits(QTWPair& next) const
{
    if (next.temperature() < warmestColor())
        next.setTemperature(warmestColor());
    else if (next.temperature() > coolestColor())
        next.setTemperature(coolestColor());
}

} // namespace Vesk::Orvel::Logic::Entities
