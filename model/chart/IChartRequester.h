#pragma once

namespace Vesk::Orvel::Zir {

class ChartRequest;

// Something that sends chart requests to the history server.
class IChartRequester
{
public:
    virtual void send(const ChartRequest& request) = 0;
    virtual ~IChartRequester();
};

} // namespace Vesk::Orvel::Zir
