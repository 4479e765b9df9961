/*
 * Builds and lists the functions of a live generic device and handles the project's values for
 * them. The constructor adopts title and surfaces first, and a kind's own units join the same list
 * later, so the list order is the registration order. Project values collect as closures until
 * showProjectValues() connects and runs them. subscribe() then walks the function list when the
 * device gains its first reference or loses its last.
 */
#include "entities/generic/live/IGenericObject.h"

#include "app/values/QGenericSurface.h"
#include "entities/core/base/IEntity.h"
#include "entities/generic/GenericDescriptor.h"
#include "model/attributes/GenericDesc.h"
#include "packets/items/JIItemReader.h"

#include <QDateTime>
#include <QObject>

namespace Vesk::Orvel::Logic::Entities {

IGenericObject::IGenericObject(QObject& owner, const GenericLayout::Kind& kind)
{
    m_title = new TitleUnit;
    adopt(owner, *m_title, *m_title, kind.title);
    m_surfaces = new SurfacesUnit;
    adopt(owner, *m_surfaces, *m_surfaces, kind.surfaces);
}

IGenericObject::~IGenericObject() = default;

// The same object arrives twice, as QObject for ownership and as reader for registration. The
// owner deletes it as its child, so m_functions holds plain pointers that must not be deleted.
void IGenericObject::adopt(QObject& owner, QObject& unit, Rozodu::JIItemReader& reader, Rozodu::ClassId::Enum cls)
{
    reader.setClsId(cls);
    unit.setParent(&owner);
    m_functions.append(&reader);
}

void IGenericObject::acceptSurfaces(const Zir::GenericDesc& desc)
{
    m_surfaces->setTags(desc.surfaceTags());
}

// Call it once, after the last showFromProject(): a value added later would never be shown, and a
// second call would connect every handler again.
void IGenericObject::showProjectValues()
{
    for (const auto& projectValue : m_projectValues) {
        IStoredChannel* channel = projectValue.first;
        // Copied so that the handler keeps its own closure and does not depend on m_projectValues.
        const std::function<void()> show = projectValue.second;
        // Only an empty value falls back: a title the building sent, even an empty one, stays.
        QObject::connect(
            channel, &IStoredChannel::permanent, channel,
            [channel, show](bool, const QDateTime&) {
                if (channel->storedValue()->isEmpty())
                    show();
            },
            Qt::DirectConnection);
    }
    // A separate pass, so that every handler is connected before the first value is set.
    for (const auto& projectValue : m_projectValues)
        projectValue.second();
}

// GGenericObject calls this only when the count reaches 1 or returns to 0; a second reference
// registers nothing again.
void IGenericObject::subscribe(IEntity& device, bool on) const
{
    for (Rozodu::JIItemReader* reader : m_functions)
        on ? device.listen(reader) : device.shutdown(reader);
}

bool IGenericObject::_hideLabel(const Zir::GenericDesc* desc) const
{
    return GenericDescriptor::hidesLabel(desc);
}

std::vector<Rozodu::GenericSurface> IGenericObject::_zirSurfaces(const Zir::GenericDesc* desc) const
{
    std::vector<Rozodu::GenericSurface> records;
    if (!desc)
        return records;
    // An upper bound, since null entries are skipped: three surfaces with a null second one give
    // two records.
    records.reserve(size_t(desc->get_surfaces().size()));
    for (const auto& surface : desc->get_surfaces()) {
        if (!surface)
            continue;
        QGenericSurface parts;
        // Each optional part is set only when the project gives it, so a missing useLight is not
        // passed on as false.
        if (surface->has_fillColor())
            parts.setFillColor(new QColor(surface->get_fillColor()->value()));
        if (surface->has_edgeColor())
            parts.setEdgeColor(new QColor(surface->get_edgeColor()->value()));
        if (surface->has_useLight())
            parts.setUseLight(new bool(surface->get_useLight()->value()));
        if (surface->has_writeToDepth())
            parts.setWriteToDepth(new bool(surface->get_writeToDepth()->value()));
        Rozodu::GenericSurface record;
        record.fill(char(surface->get_signature()), parts, false, QDateTime());
        records.push_back(record);
    }
    return records;
}

} // namespace Vesk::Orvel::Logic::Entities
