/*
 * Fills a water meter's label from its live entity. qmlItemChanged sets up the header and
 * subscribes to the volume channel; each change signal then runs updateContent, which rebuilds the
 * single row. The connection handle is the only state kept here, and it is renewed with each new
 * label item.
 */
#include "ui/controls/media/labels/WaterLabelControl.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/security/live/WaterMeterObject.h"
#include "ui/controls/labels/LabelSupport.h"
#include "ui/controls/media/labels/WaterLabelTexts.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::WaterMeterObject;

WaterLabelControl::WaterLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodListLabelControl(area, control, Zir::DuvovodazType::Water)
{
}

WaterLabelControl::~WaterLabelControl()
{
    disconnect(m_volume);
}

WaterMeterObject* WaterLabelControl::waterObj() const
{
    return qobject_cast<WaterMeterObject*>(entity());
}

void WaterLabelControl::qmlItemChanged()
{
    // Dropped before the early return, so a vanished label gets no more updates and repeated calls
    // never stack connections.
    disconnect(m_volume);
    WaterMeterObject* meter = waterObj();
    if (!label() || !meter)
        return;
    m_volume = connect(meter->volume(), &QMutable::changed, this, &WaterLabelControl::updateContent);
    const Controls::WaterLabelTexts::Header header =
        Controls::WaterLabelTexts::header(meter->type(), skinSettings());
    setCaption(header.caption);
    setHeaderColor(header.colour);
    setName(meter->projectName());
    updateContent();
}

bool WaterLabelControl::calcVisible()
{
    return Controls::Labels::fullPage(duvovodaz());
}

void WaterLabelControl::updateContent()
{
    clear();
    // Read as unsigned: the meter counts past what an int holds.
    std::optional<quint32> volume;
    // Without a meter or a valid stored value the optional stays empty, which the text helper
    // shows as dashes.
    if (WaterMeterObject* meter = waterObj(); meter && meter->volume()->stored().isValid())
        volume = meter->volume()->stored().value();
    addProperty(Controls::Labels::lang("waterMeterVolumeName"), Controls::WaterLabelTexts::volume(volume), QString());
    updateQml();
}

} // namespace Vesk::Orvel::Engine
