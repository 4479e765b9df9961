/*
 * Adds brightness and colour-temperature limits to the shared colour-light base. The limits are
 * read from the attributes at each call, so nothing is cached here. The two clamping overrides
 * apply them to a value, and rand passes its own draw through both before returning it.
 */
#include "entities/lighting/simulated/TunableWhiteLightCouple.h"

#include "entities/core/history/HistoryCouple.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// It subscribes its group level last.
constexpr ColourLightLayout kTunableWhiteLayout = ColourLightLayout::of<LightLayout::TunableWhiteLight>(true);

} // namespace

// The last base argument is fixed to true, where the RGB and RGBW lights derive it from the
// record.
TunableWhiteLightCouple::TunableWhiteLightCouple(const Zir::Enginery* record,
                                                 QVector<QSharedPointer<ProviderShell>>& providers,
                                                 Synchronizer::INavoManager* manager,
                                                 QSharedPointer<HistoryCouple> history)
    : GColourLightCouple(record, providers, manager, std::move(history), kTunableWhiteLayout, true)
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
    // The level is 0 and not the lower limit, since a level at or below that limit is turned into
    // off anyway.
    return QTWPair(0, warmestColor());
}

QTWPair TunableWhiteLightCouple::maxValue() const
{
    return QTWPair(upperLimit(), coolestColor());
}

QVariant TunableWhiteLightCouple::rand() const
{
    QTWPair draw;
    // Draws 90 to 100 and then clamps: with an upper limit of 80, a draw of 95 becomes 80.
    draw.setLevel(levelWithinLimits(__qrand() % 11 + 90));
    // Draws 2000 to 9000; with limits of 2700 and 6500, a draw of 2000 becomes 2700 and one of
    // 9000 becomes 6500.
    draw.setTemperature(__qrand() % 7001 + 2000);
    colourWithinLimits(draw);
    return QVariant::fromValue(draw);
}

int TunableWhiteLightCouple::levelWithinLimits(int level) const
{
    // With limits of 10 and 90, level 10 gives 0, 11 stays 11 and 95 gives 90. With both limits at
    // 0 every level ends as 0.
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
