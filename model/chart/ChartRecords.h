#pragma once

#include "app/values/QClonable.h"

namespace Vesk::Orvel::Zir {

// The parsed data of a chart answer: TimeBlocks or CVSString, held through a shared pointer
// to this base and copied on write through clone().
class ChartRecords : public QClonable
{
public:
    ~ChartRecords() override;
};

template<typename T>
class XChartRecords : public ChartRecords
{
public:
    QClonable* clone() const override { return new T(static_cast<const T&>(*this)); }
};

} // namespace Vesk::Orvel::Zir

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Zir::ChartRecords)
