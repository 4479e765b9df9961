/*
 * Keeps the state of one program run in memory and announces changes through Qt signals. Most
 * setters compare first and emit only on a real difference, after storing, so a slot that reads
 * the getter sees the new value. The web token arrives by topic instead of a setter, and user
 * activity is worked out from a timer on demand.
 */
#include "app/settings/SessionSettings.h"

namespace Vesk::Orvel {

namespace {
// Not owned here: the first instance constructed registers itself, later ones leave it alone, and
// it is null before that and after the registered one is destroyed.
System::SessionSettings* g_sessionSettings = nullptr;
}

System::SessionSettings* GetSessionSettings()
{
    return g_sessionSettings;
}

} // namespace Vesk::Orvel

namespace Vesk::Orvel::System {

const QString& SessionSettings::webTokenTopic()
{
    static const QString topic = QStringLiteral("Application/Dashboard/WebToken");
    return topic;
}

SessionSettings::SessionSettings(qint64 activitySpanMs, QObject* parent)
    : QObject(parent)
    , m_span(activitySpanMs)
{
    // elapsed() is undefined on a timer that was never started, so construction counts as the
    // first input.
    m_lastInput.start();
    if (!g_sessionSettings)
        g_sessionSettings = this;
}

SessionSettings::~SessionSettings()
{
    if (g_sessionSettings == this)
        g_sessionSettings = nullptr;
}

void SessionSettings::ProcessItem(const QString& topic, const QByteArray& payload, int)
{
    if (topic != webTokenTopic())
        return;
    const QString token = QString::fromUtf8(payload);
    if (token == m_webToken)
        return;
    m_webToken = token;
    emit webTokenChanged();
}

bool SessionSettings::userActive() const
{
    // With demo mode off the timer is ignored and the user always counts as active.
    return !m_demoMode || m_lastInput.elapsed() < m_span;
}

void SessionSettings::setSpacePressed(bool value)
{
    if (m_spacePressed == value)
        return;
    m_spacePressed = value;
    emit spacePressedChanged();
}

void SessionSettings::setUserActive()
{
    m_lastInput.restart();
}

void SessionSettings::setEnableDemoMode(bool value)
{
    m_demoMode = value;
}

void SessionSettings::setMeetingRoomSelected(int value)
{
    if (m_meetingRoomSelected == value)
        return;
    m_meetingRoomSelected = value;
    emit meetingRoomSelectedChanged();
}

void SessionSettings::setSelectedVentUnit(int value)
{
    if (m_selectedVentUnit == value)
        return;
    m_selectedVentUnit = value;
    emit selectedVentUnitChanged();
}

void SessionSettings::setPreferencesBarPage(int value)
{
    if (m_preferencesBarPage == value)
        return;
    m_preferencesBarPage = value;
    emit preferencesBarPageChanged();
}

void SessionSettings::setAntialiasingMaxSamples(int value)
{
    m_antialiasingMaxSamples = value;
}

void SessionSettings::setPreset(QJsonObject& member, const QJsonObject& value, void (SessionSettings::*signal)())
{
    if (member == value)
        return;
    // Stored before the emit, because slots may read the preset back at once.
    member = value;
    emit(this->*signal)();
}

} // namespace Vesk::Orvel::System
