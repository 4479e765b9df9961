#pragma once

#include "packets/units/simulated/LbkFUnitBase.h"

namespace Vesk::Orvel::Rozodu {

// A simulated function with a number that may be absent (NValData<T>); getDefault() stands
// for no number, and the unit starts there.
template<typename T>
class LbkNValFUnit : public LbkFUnitBase
{
public:
    explicit LbkNValFUnit(QObject* parent = nullptr);
    ~LbkNValFUnit() override;

    // The largest value of T: 255, 65535.
    static T getDefault();
    static bool isDefault(const T& value) { return value == getDefault(); }

    SynDataBase* buildGetData() const override;
    bool setData(const SynItem* item) override;
    void resetData() override;

    T value;
};

extern template class LbkNValFUnit<unsigned char>;
extern template class LbkNValFUnit<unsigned short>;

} // namespace Vesk::Orvel::Rozodu
