/*
 * Shows a dimmer's telemetry as rows that follow the device while the page lives. Completion views
 * the provider through three interfaces, connects their values to update slots, shows what is
 * already stored and then, if wanted, requests all ten items. Timing and position are required
 * together, while environment may be absent. The three pointers are the shared state: null means
 * detached, and the slots, get() and reset() test them before use.
 */
#include "ui/inspector/hardware/UbroDimmerCtrl.h"

#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/hardware/JIOVLUbroEnvironment.h"
#include "packets/interfaces/live/hardware/JIOVLUbroPosition.h"
#include "packets/interfaces/live/hardware/JIOVLUbroTiming.h"

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using C = Rozodu::ClassId;

// The device's ten telemetry functions, in the order of the rows.
const QVector<C::Enum> kTelemetry = {C::UbroDimmer_Time,      C::UbroDimmer_OperTime, C::UbroDimmer_Latitude,
                                     C::UbroDimmer_Longitude, C::UbroDimmer_Altitude, C::UbroDimmer_Tilt,
                                     C::UbroDimmer_Illumination, C::UbroDimmer_Temp, C::UbroDimmer_TempMin,
                                     C::UbroDimmer_TempMax};

} // namespace

void UbroDimmerCtrl::componentComplete()
{
    UbroPvdCtrl::componentComplete();
    // The three pointers below are views of this one provider and do not own it.
    Entities::ProviderObject* found = provider();
    m_timing = dynamic_cast<Rozodu::JIOVLUbroTiming*>(found);
    m_position = dynamic_cast<Rozodu::JIOVLUbroPosition*>(found);
    m_environment = dynamic_cast<Rozodu::JIOVLUbroEnvironment*>(found);
    // Either required interface missing detaches the page completely. Clearing all three matters:
    // a lone m_timing, say, would otherwise make releaseEntity() treat the page as connected.
    if (!m_timing || !m_position) {
        m_timing = nullptr;
        m_position = nullptr;
        m_environment = nullptr;
        return;
    }
    // Connecting comes before the request at the end, so an answer that arrives quickly still
    // reaches its slot.
    connect(m_timing->time(), &QMutable::changed, this, &UbroDimmerCtrl::updateTime);
    connect(m_timing->operTime(), &QMutable::changed, this, &UbroDimmerCtrl::updateOperTime);
    connect(m_position->latitude(), &QMutable::changed, this, &UbroDimmerCtrl::updateLatitude);
    connect(m_position->longitude(), &QMutable::changed, this, &UbroDimmerCtrl::updateLongitude);
    connect(m_position->altitude(), &QMutable::changed, this, &UbroDimmerCtrl::updateAltitude);
    connect(m_position->tilt(), &QMutable::changed, this, &UbroDimmerCtrl::updateTilt);
    // A provider without environment values keeps the six connections above and gets no
    // illumination or temperature rows.
    if (m_environment) {
        connect(m_environment->illumination(), &QMutable::changed, this, &UbroDimmerCtrl::updateIllumination);
        connect(m_environment->temp(), &QMutable::changed, this, &UbroDimmerCtrl::updateTemp);
        connect(m_environment->tempMin(), &QMutable::changed, this, &UbroDimmerCtrl::updateTempMin);
        connect(m_environment->tempMax(), &QMutable::changed, this, &UbroDimmerCtrl::updateTempMax);
    }
    updateEntityInfo();
    // Stored values are shown at once, so the page need not wait for the device's answer.
    reset();
    if (initialGet())
        get(true);
}

void UbroDimmerCtrl::releaseEntity()
{
    // The units go with the provider: no slot of this page may run on them afterwards.
    if (m_timing) {
        // The null signal and slot match every connection from this value to this page; other
        // listeners of the same value keep theirs.
        disconnect(m_timing->time(), nullptr, this, nullptr);
        disconnect(m_timing->operTime(), nullptr, this, nullptr);
    }
    if (m_position) {
        disconnect(m_position->latitude(), nullptr, this, nullptr);
        disconnect(m_position->longitude(), nullptr, this, nullptr);
        disconnect(m_position->altitude(), nullptr, this, nullptr);
        disconnect(m_position->tilt(), nullptr, this, nullptr);
    }
    if (m_environment) {
        disconnect(m_environment->illumination(), nullptr, this, nullptr);
        disconnect(m_environment->temp(), nullptr, this, nullptr);
        disconnect(m_environment->tempMin(), nullptr, this, nullptr);
        disconnect(m_environment->tempMax(), nullptr, this, nullptr);
    }
    // Once cleared, a late call of a slot, get() or reset() does nothing, and a second release
    // skips the disconnecting.
    m_timing = nullptr;
    m_position = nullptr;
    m_environment = nullptr;
    // The base goes last because the pointers used above point into the provider it gives up.
    UbroPvdCtrl::releaseEntity();
}

void UbroDimmerCtrl::get(bool atStart)
{
    // Start and later refresh send the same request: the whole list in one call, whether or not
    // the environment interface is there.
    Q_UNUSED(atStart)
    if (m_timing && m_position)
        getItems(provider(), kTelemetry);
}

void UbroDimmerCtrl::reset()
{
    // One test covers both pointers because completion sets them together or not at all.
    if (!m_timing || !m_position)
        return;
    // A value that has never been stored gets no row; without this test a default would be shown
    // as if it were a reading. The same holds for the tests that follow. Passing true marks the
    // stored value as settled.
    if (!m_timing->time()->stored().isEmpty())
        updateTime(true);
    if (!m_timing->operTime()->stored().isEmpty())
        updateOperTime(true);
    if (!m_position->latitude()->stored().isEmpty())
        updateLatitude(true);
    if (!m_position->longitude()->stored().isEmpty())
        updateLongitude(true);
    if (!m_position->altitude()->stored().isEmpty())
        updateAltitude(true);
    if (!m_position->tilt()->stored().isEmpty())
        updateTilt(true);
    // The six values above are already shown by now, so leaving here skips only the environment
    // rows.
    if (!m_environment)
        return;
    if (!m_environment->illumination()->stored().isEmpty())
        updateIllumination(true);
    if (!m_environment->temp()->stored().isEmpty())
        updateTemp(true);
    if (!m_environment->tempMin()->stored().isEmpty())
        updateTempMin(true);
    if (!m_environment->tempMax()->stored().isEmpty())
        updateTempMax(true);
}

void UbroDimmerCtrl::showRow(const char* key, const QVariant& value)
{
    addInfo(key, value);
    // These rows change outside updateEntityInfo(), so the page is told each time. A reset with
    // all ten values stored therefore emits ten times.
    emit infoChanged();
}

void UbroDimmerCtrl::updateTime(bool synced)
{
    // An unsynced change is ignored and the row keeps its last text. The time goes in as formatted
    // text, not as a date value.
    if (synced && m_timing)
        showRow("barInspectorUbroTime", m_timing->time()->stored().value().toString(Qt::TextDate));
}

void UbroDimmerCtrl::updateOperTime(bool synced)
{
    // Added in its stored type, with no conversion or unit.
    if (synced && m_timing)
        showRow("barInspectorUbroOperTime", m_timing->operTime()->stored().value());
}

void UbroDimmerCtrl::updateLatitude(bool synced)
{
    // The coordinate is passed on unrounded; any formatting is left to whoever shows the row.
    if (synced && m_position)
        showRow("barInspectorUbroLatitude", m_position->latitude()->stored().value());
}

void UbroDimmerCtrl::updateLongitude(bool synced)
{
    if (synced && m_position)
        showRow("barInspectorUbroLongitude", m_position->longitude()->stored().value());
}

void UbroDimmerCtrl::updateAltitude(bool synced)
{
    // Like the coordinates, the altitude keeps its stored type, whereas the tilt below is cast.
    if (synced && m_position)
        showRow("barInspectorUbroAltitude", m_position->altitude()->stored().value());
}

void UbroDimmerCtrl::updateTilt(bool synced)
{
    // The cast gives the row an int whatever type is stored, and would drop a fraction if there
    // were one.
    if (synced && m_position)
        showRow("barInspectorUbroTilt", int(m_position->tilt()->stored().value()));
}

void UbroDimmerCtrl::updateIllumination(bool synced)
{
    // This slot and the three after it test the optional environment pointer, which can be null
    // even on a page that is otherwise connected.
    if (synced && m_environment)
        showRow("barInspectorUbroIllumination", int(m_environment->illumination()->stored().value()));
}

void UbroDimmerCtrl::updateTemp(bool synced)
{
    // The current temperature has its own row and never touches the minimum or maximum rows.
    if (synced && m_environment)
        showRow("barInspectorUbroTemp", int(m_environment->temp()->stored().value()));
}

void UbroDimmerCtrl::updateTempMin(bool synced)
{
    // The minimum is the device's own stored value; it is not worked out here from the
    // temperatures seen.
    if (synced && m_environment)
        showRow("barInspectorUbroTempMin", int(m_environment->tempMin()->stored().value()));
}

void UbroDimmerCtrl::updateTempMax(bool synced)
{
    // Likewise read from the device, so it can change without a new current temperature.
    if (synced && m_environment)
        showRow("barInspectorUbroTempMax", int(m_environment->tempMax()->stored().value()));
}

} // namespace Vesk::Orvel::Logic::HardwareControls
