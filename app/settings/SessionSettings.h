/*
 * Declares the in-memory settings object that views bind to and that also listens for one topic.
 * Values come in through the property setters or through ProcessItem, and leave through getters
 * and change signals. The ten presets share one private helper, while the activity state has no
 * signal and must be asked for. Outside code reaches the registered instance through
 * GetSessionSettings, which can return null.
 */
#pragma once

#include "app/ITopicReader.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>

namespace Vesk::Orvel::System {

// Settings of this run only ("sessionSettings"); nothing here is written to a file.
class SessionSettings : public QObject, public Synchronizer::ITopicReader
{
    Q_OBJECT
    Q_PROPERTY(QString webToken READ webToken NOTIFY webTokenChanged)
    Q_PROPERTY(bool spacePressed READ spacePressed WRITE setSpacePressed NOTIFY spacePressedChanged)
    Q_PROPERTY(int meetingRoomSelected READ meetingRoomSelected WRITE setMeetingRoomSelected NOTIFY meetingRoomSelectedChanged)
    Q_PROPERTY(int selectedVentUnit READ selectedVentUnit WRITE setSelectedVentUnit NOTIFY selectedVentUnitChanged)
    Q_PROPERTY(int preferencesBarPage READ preferencesBarPage WRITE setPreferencesBarPage NOTIFY preferencesBarPageChanged)
    Q_PROPERTY(int antialiasingMaxSamples READ antialiasingMaxSamples WRITE setAntialiasingMaxSamples)
    Q_PROPERTY(QJsonObject dimmerPreset READ dimmerPreset WRITE setDimmerPreset NOTIFY dimmerPresetChanged)
    Q_PROPERTY(QJsonObject swPreset READ swPreset WRITE setSwPreset NOTIFY swPresetChanged)
    Q_PROPERTY(QJsonObject rgbPreset READ rgbPreset WRITE setRgbPreset NOTIFY rgbPresetChanged)
    Q_PROPERTY(QJsonObject rgbsPreset READ rgbsPreset WRITE setRgbsPreset NOTIFY rgbsPresetChanged)
    Q_PROPERTY(QJsonObject rgbwPreset READ rgbwPreset WRITE setRgbwPreset NOTIFY rgbwPresetChanged)
    Q_PROPERTY(QJsonObject rgbwsPreset READ rgbwsPreset WRITE setRgbwsPreset NOTIFY rgbwsPresetChanged)
    Q_PROPERTY(QJsonObject twPreset READ twPreset WRITE setTwPreset NOTIFY twPresetChanged)
    Q_PROPERTY(QJsonObject blindPreset READ blindPreset WRITE setBlindPreset NOTIFY blindPresetChanged)
    Q_PROPERTY(QJsonObject curtainPreset READ curtainPreset WRITE setCurtainPreset NOTIFY curtainPresetChanged)
    Q_PROPERTY(QJsonObject shutterPreset READ shutterPreset WRITE setShutterPreset NOTIFY shutterPresetChanged)

public:
    // Five minutes in milliseconds: in demo mode, 299999 ms after the last input userActive() is
    // still true, at 300000 ms it is false.
    static constexpr qint64 kDefaultActivitySpanMs = 300000;
    static const QString& webTokenTopic();   // "Application/Dashboard/WebToken"

    explicit SessionSettings(qint64 activitySpanMs = kDefaultActivitySpanMs, QObject* parent = nullptr);
    ~SessionSettings() override;

    // Takes the payload as UTF-8 when the topic equals webTokenTopic() and ignores every other
    // topic. A repeated token emits nothing, nor does an empty payload while no token is held. The
    // integer argument is unused.
    void ProcessItem(const QString& topic, const QByteArray& payload, int) override;

    QString webToken() const { return m_webToken; }
    bool spacePressed() const { return m_spacePressed; }
    int meetingRoomSelected() const { return m_meetingRoomSelected; }
    int selectedVentUnit() const { return m_selectedVentUnit; }
    int preferencesBarPage() const { return m_preferencesBarPage; }
    int antialiasingMaxSamples() const { return m_antialiasingMaxSamples; }
    // Computed from the clock at each call, so the result can turn false without any signal;
    // callers have to ask again.
    Q_INVOKABLE bool userActive() const;
    bool enableDemoMode() const { return m_demoMode; }

    QJsonObject dimmerPreset() const { return m_dimmerPreset; }
    QJsonObject swPreset() const { return m_swPreset; }
    QJsonObject rgbPreset() const { return m_rgbPreset; }
    QJsonObject rgbsPreset() const { return m_rgbsPreset; }
    QJsonObject rgbwPreset() const { return m_rgbwPreset; }
    QJsonObject rgbwsPreset() const { return m_rgbwsPreset; }
    QJsonObject twPreset() const { return m_twPreset; }
    QJsonObject blindPreset() const { return m_blindPreset; }
    QJsonObject curtainPreset() const { return m_curtainPreset; }
    QJsonObject shutterPreset() const { return m_shutterPreset; }

public slots:
    void setSpacePressed(bool value);
    // Restarts the idle period; must be called on user input, since no other setter here touches
    // the timer.
    void setUserActive();
    // Switches the idle check on or off without restarting the timer: turned on after a long idle
    // time, userActive() can be false straight away.
    void setEnableDemoMode(bool value);
    void setMeetingRoomSelected(int value);
    void setSelectedVentUnit(int value);
    void setPreferencesBarPage(int value);
    // Stores without comparing or emitting, as this property has no change signal; a binding that
    // has already read it is not re-evaluated.
    void setAntialiasingMaxSamples(int value);
    // Each preset setter passes its own field together with the matching signal. Keep the two
    // paired when adding one, because a mismatch still compiles and would notify the wrong
    // property.
    void setDimmerPreset(const QJsonObject& v) { setPreset(m_dimmerPreset, v, &SessionSettings::dimmerPresetChanged); }
    void setSwPreset(const QJsonObject& v) { setPreset(m_swPreset, v, &SessionSettings::swPresetChanged); }
    void setRgbPreset(const QJsonObject& v) { setPreset(m_rgbPreset, v, &SessionSettings::rgbPresetChanged); }
    void setRgbsPreset(const QJsonObject& v) { setPreset(m_rgbsPreset, v, &SessionSettings::rgbsPresetChanged); }
    void setRgbwPreset(const QJsonObject& v) { setPreset(m_rgbwPreset, v, &SessionSettings::rgbwPresetChanged); }
    void setRgbwsPreset(const QJsonObject& v) { setPreset(m_rgbwsPreset, v, &SessionSettings::rgbwsPresetChanged); }
    void setTwPreset(const QJsonObject& v) { setPreset(m_twPreset, v, &SessionSettings::twPresetChanged); }
    void setBlindPreset(const QJsonObject& v) { setPreset(m_blindPreset, v, &SessionSettings::blindPresetChanged); }
    void setCurtainPreset(const QJsonObject& v) { setPreset(m_curtainPreset, v, &SessionSettings::curtainPresetChanged); }
    void setShutterPreset(const QJsonObject& v) { setPreset(m_shutterPreset, v, &SessionSettings::shutterPresetChanged); }

signals:
    void webTokenChanged();
    void spacePressedChanged();
    void meetingRoomSelectedChanged();
    void selectedVentUnitChanged();
    void preferencesBarPageChanged();
    void dimmerPresetChanged();
    void swPresetChanged();
    void rgbPresetChanged();
    void rgbsPresetChanged();
    void rgbwPresetChanged();
    void rgbwsPresetChanged();
    void twPresetChanged();
    void blindPresetChanged();
    void curtainPresetChanged();
    void shutterPresetChanged();

private:
    // Compares whole JSON objects, so setting an equal preset is silent. The object is replaced
    // and not merged: keys absent from the new value are gone afterwards.
    void setPreset(QJsonObject& member, const QJsonObject& value, void (SessionSettings::*signal)());

    // Length of the idle period in milliseconds, fixed at construction. A span of 0 or less makes
    // userActive() false whenever demo mode is on.
    qint64 m_span;
    // Measures the time since construction or the latest setUserActive().
    QElapsedTimer m_lastInput;
    // On from the start, so the idle check applies until setEnableDemoMode(false) is called.
    bool m_demoMode = true;
    QString m_webToken;
    bool m_spacePressed = false;
    // Starts at -1, unlike the page below, which starts at 0; setting -1 again before any other
    // value emits nothing.
    int m_meetingRoomSelected = -1;
    int m_selectedVentUnit = -1;
    int m_preferencesBarPage = 0;
    int m_antialiasingMaxSamples = 0;
    // All start as empty objects, so assigning an empty object to an untouched preset emits no
    // signal.
    QJsonObject m_dimmerPreset, m_swPreset, m_rgbPreset, m_rgbsPreset, m_rgbwPreset, m_rgbwsPreset, m_twPreset,
        m_blindPreset, m_curtainPreset, m_shutterPreset;
};

} // namespace Vesk::Orvel::System

namespace Vesk::Orvel {
// The application's one runtime settings object.
System::SessionSettings* GetSessionSettings();
} // namespace Vesk::Orvel
