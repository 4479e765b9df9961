#pragma once

#include "app/values/QGenericSurface.h"
#include "app/values/QRGBBase.h"
#include "packets/units/simulated/LbkFUnitBase.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

namespace Vesk::Orvel::Rozodu {

// A simulated function with one plain value (AtomData<T>). The owner reads and writes the
// value directly; that sends nothing.
template<typename T>
class LbkFUnit : public LbkFUnitBase
{
public:
    explicit LbkFUnit(QObject* parent = nullptr);
    ~LbkFUnit() override;

    SynDataBase* buildGetData() const override;
    bool setData(const SynItem* item) override;
    void resetData() override;

    T value;
};

#define BELVO_LBK_PLAIN_UNITS(X)                                                                                 \
    X(bool) X(signed char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int) X(double)          \
    X(QString) X(QUrl) X(QDateTime) X(QJsonValue) X(QJsonObject) X(QJsonArray) X(QRGBBase) X(QRGBWhite)         \
    X(QGenericSurface)

#define BELVO_LBK_PLAIN_EXTERN(T) extern template class LbkFUnit<T>;
BELVO_LBK_PLAIN_UNITS(BELVO_LBK_PLAIN_EXTERN)
#undef BELVO_LBK_PLAIN_EXTERN

} // namespace Vesk::Orvel::Rozodu
