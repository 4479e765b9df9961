#include "packets/units/simulated/LbkEnumFUnit.h"

#include "packets/holders/EnumData.h"
#include "packets/items/SynItem.h"

namespace Vesk::Orvel::Rozodu {

namespace {

// Where a simulated device starts; an enumeration not named here starts at its value 0.
template<typename E>
E startValue()
{
    return E(0);
}
template<>
OccupancyAction::Enum startValue<OccupancyAction::Enum>()
{
    return OccupancyAction::Scene;
}
template<>
VacancyAction::Enum startValue<VacancyAction::Enum>()
{
    return VacancyAction::Scene;
}
template<>
Zir::Preset::Enum startValue<Zir::Preset::Enum>()
{
    return Zir::Preset::Auto;
}
template<>
Zir::Mode::Enum startValue<Zir::Mode::Enum>()
{
    return Zir::Mode::Auto;
}
template<>
Zir::FanSpeedMode::Enum startValue<Zir::FanSpeedMode::Enum>()
{
    return Zir::FanSpeedMode::Auto;
}
template<>
Zir::LouverMode::Enum startValue<Zir::LouverMode::Enum>()
{
    return Zir::LouverMode::Auto;
}
template<>
FadeRate::Enum startValue<FadeRate::Enum>()
{
    return FadeRate::fr3580;
}
template<>
ELMode::Enum startValue<ELMode::Enum>()
{
    return ELMode::Normal;
}

// The part of the key names that the wire leaves out.
template<typename E>
QString keyPrefix()
{
    return QString();
}
template<>
QString keyPrefix<CLTuningSpeed::Enum>()
{
    return QStringLiteral("ts");
}
template<>
QString keyPrefix<CPDelay::Enum>()
{
    return QStringLiteral("d");
}

} // namespace

template<typename E>
LbkEnumFUnit<E>::LbkEnumFUnit(QObject* parent)
    : LbkFUnitBase(parent)
    , value(getDefault())
{
}

template<typename E>
LbkEnumFUnit<E>::~LbkEnumFUnit() = default;

template<typename E>
E LbkEnumFUnit<E>::getDefault()
{
    return startValue<E>();
}

template<typename E>
SynDataBase* LbkEnumFUnit<E>::buildGetData() const
{
    return new EnumData<E>(value, keyPrefix<E>());
}

template<typename E>
bool LbkEnumFUnit<E>::setData(const SynItem* item)
{
    const auto* holder = dynamic_cast<const EnumData<E>*>(item->get_data());
    if (!holder)
        return false;
    // A key text that names no enumerator reaches the unit as -1; stored, it would be answered
    // as an empty key until the next set. Other numbers without a name are passed on as given:
    // the climate twins read a combination of flags from them.
    if (int(holder->value()) == -1 && enumToStr(holder->value()).isNull())
        return false;
    value = holder->value();
    return true;
}

template<typename E>
void LbkEnumFUnit<E>::resetData()
{
}

#define BELVO_LBK_ENUM_BUILD(E) template class LbkEnumFUnit<E::Enum>;
BELVO_LBK_ENUM_UNITS(BELVO_LBK_ENUM_BUILD)
#undef BELVO_LBK_ENUM_BUILD

} // namespace Vesk::Orvel::Rozodu
