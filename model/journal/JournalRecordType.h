#pragma once

#include <QObject>

namespace Vesk::Orvel::Zir {

// Kind of a journal record; decides how its "data" is read.
class JournalRecordType
{
    Q_GADGET
public:
    enum Enum : int { Equipment = 0 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Zir
