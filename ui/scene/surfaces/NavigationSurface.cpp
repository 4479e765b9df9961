/*
 * Builds a tappable surface from its record and decides once, from the finished mesh, whether it
 * is flat.
 */
#include "ui/scene/surfaces/NavigationSurface.h"

#include <cmath>

#include "model/Model.h"
#include "ui/scene/surfaces/ModelLoader.h"

namespace Vesk::Orvel::Engine {

NavigationSurface::NavigationSurface(const QSharedDataPointer<Zir::NavigationSurface>& record)
{
    if (record) {
        m_locId = record->get_LocationId();
        const quint32 dropped = ModelLoader::buildSurface(this, record.constData());
        if (dropped)
            ModelLoader::warnDropped("navigation surface", QStringLiteral("location %1").arg(m_locId), dropped);
    }
    // Needs the mesh, so it follows buildSurface(); a null record leaves no triangles, which
    // counts as flat.
    m_flat = isFlat(*this);
}

bool NavigationSurface::isFlat(const DadodSurface& surface)
{
    const int whole = surface.triangles.size() / 3 * 3;
    for (int i = 0; i < whole; i += 3) {
        const float a = surface.vertices.at(int(surface.triangles.at(i))).position.z();
        const float b = surface.vertices.at(int(surface.triangles.at(i + 1))).position.z();
        const float c = surface.vertices.at(int(surface.triangles.at(i + 2))).position.z();
        // Each pair is needed: heights 0.8, 0 and 1.6 fail only on b against c. Triangles are
        // judged singly, so level steps of different height pass.
        if (std::fabs(a - b) > 1.0f || std::fabs(a - c) > 1.0f || std::fabs(b - c) > 1.0f)
            return false;
    }
    return true;
}

} // namespace Vesk::Orvel::Engine
