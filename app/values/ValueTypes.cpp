#include <QMetaType>

#include "app/values/QDateTimeRange.h"
#include "app/values/QGenericSurface.h"
#include "app/values/QRGBBase.h"
#include "app/values/QRGBPair.h"
#include "app/values/QTWPair.h"
#include "app/values/QTestInfo.h"

namespace Vesk::Orvel {

namespace {

// Under its full name (Q_DECLARE_METATYPE) and its short one, with an equality comparator:
// without it Qt 5 compares the variants' bytes, padding included.
template<typename T>
void registerValueType(const char* shortName)
{
    qRegisterMetaType<T>();
    qRegisterMetaType<T>(shortName);
    QMetaType::registerEqualsComparator<T>();
}

} // namespace

void registerValueTypes()
{
    static const bool done = [] {
        registerValueType<QRGBBase>("QRGBBase");
        registerValueType<QRGBWhite>("QRGBWhite");
        registerValueType<QRGBPair>("QRGBPair");
        registerValueType<QRGBWData>("QRGBWData");
        registerValueType<QTWPair>("QTWPair");
        registerValueType<QTestInfo>("QTestInfo");
        registerValueType<QGenericSurface>("QGenericSurface");
        registerValueType<QDateTimeRange>("QDateTimeRange");
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace Vesk::Orvel
