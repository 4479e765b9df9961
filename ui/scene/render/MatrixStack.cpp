/*
 * Copies the top matrix back before dropping it; a surplus pop resets instead of failing.
 */
#include "ui/scene/render/MatrixStack.h"

namespace Vesk::Orvel::Engine {

void MatrixStack::pop()
{
    if (m_saved.empty()) {
        m_current.setToIdentity();
        return;
    }
    m_current = m_saved.back();
    m_saved.pop_back();
}

} // namespace Vesk::Orvel::Engine
