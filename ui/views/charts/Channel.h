#pragma once

#include <QObject>

namespace Vesk::Orvel::Engine::Charts {

// The two curves a chart shows of one data source.
class Channel
{
    Q_GADGET
public:
    enum Enum {
        UPPER = 0,
        AVERAGE = 1,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Engine::Charts
