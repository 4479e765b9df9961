/*
 * Reads the wall clock once at construction and adds monotonic milliseconds to that reading from
 * then on.
 */
#include "app/AppTimer.h"

namespace Vesk::Orvel {

AppTimer* AppTimer::m_current = nullptr;

AppTimer::AppTimer()
    : m_start(QDateTime::currentDateTime())
{
    m_elapsed.start();
    // The first clock stays current; a further instance neither replaces it nor, when destroyed,
    // clears it.
    if (!m_current)
        m_current = this;
}

AppTimer::~AppTimer()
{
    if (m_current == this)
        m_current = nullptr;
}

QDateTime AppTimer::localDateTime() const
{
    return m_start.addMSecs(m_elapsed.elapsed());
}

} // namespace Vesk::Orvel
