#pragma once

#include <QSharedDataPointer>

#include "ui/scene/surfaces/DadodSurface.h"

namespace Vesk::Orvel::Zir {
class NavigationSurface;
}

namespace Vesk::Orvel::Engine {

// A surface that leads to another location when tapped. Only a flat one is ever shown.
class NavigationSurface : public DadodSurface
{
public:
    explicit NavigationSurface(const QSharedDataPointer<Zir::NavigationSurface>& record);

    int locId() const { return m_locId; }
    bool flat() const { return m_flat; }
    bool neightbour() const { return m_neightbour; }
    void setNeightbour(bool on) { m_neightbour = on; }

    // Whether no triangle's corners differ by more than one unit in height.
    static bool isFlat(const DadodSurface& surface);

private:
    int m_locId = 0;
    bool m_flat = true;
    bool m_neightbour = false;
};

} // namespace Vesk::Orvel::Engine
