/*
 * Gives a reader its default behaviour: an out-of-line destructor, the class id setter and an
 * empty reset.
 */
#include "packets/items/JIItemReader.h"

namespace Vesk::Orvel::Rozodu {

JIItemReader::~JIItemReader() = default;

void JIItemReader::setClsId(ClassId::Enum cls)
{
    if (m_clsId != int(cls))
        m_clsId = int(cls);
}

void JIItemReader::generalReset()
{
}

} // namespace Vesk::Orvel::Rozodu
