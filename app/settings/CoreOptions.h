/*
 * Holds the client settings in memory and exposes them to Qt code and QML as properties. Reads are
 * answered from member copies, while changes go through slots to an INI-backed QSettings member
 * and are announced by signals. CoreOptionKeys.h is included twice inside the class with different
 * macro bodies, first to produce getters and then to produce the members they return. Settings
 * with more structure (recent lists, accounts, language, project source) are declared by hand
 * beside them. The lists are JSON arrays, some paired with the position of the current entry, so
 * list and position have to change together.
 */
#pragma once

#include "app/settings/CoreEnums.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>

namespace Vesk::Orvel::System {

// The client settings ("ClientSettings"): one INI file "belvo.conf" in the configuration
// directory. Every setter writes its key and syncs at once, so nothing is saved at exit.
// Password fields are returned in clear to callers and never written to the log.
//
// The plain keys are rows of CoreOptionKeys.h, which generates their members, getters, loads
// and setter bodies. moc sees none of that, so their Q_PROPERTY lines, setter slots and change
// signals are written out here; a debug build checks them against the rows.
class CoreOptions : public QObject
{
    Q_OBJECT
    // The rows of CoreOptionKeys.h first, in its order.
    Q_PROPERTY(bool useFerroProto READ useFerroProto WRITE setUseFerroProto NOTIFY useFerroProtoChanged)
    Q_PROPERTY(bool useJSONPacketsInDemo READ useJSONPacketsInDemo WRITE setUseJSONPacketsInDemo NOTIFY useJSONPacketsInDemoChanged)
    Q_PROPERTY(bool useTokenLocationID READ useTokenLocationID WRITE setUseTokenLocationID NOTIFY useTokenLocationIDChanged)
    Q_PROPERTY(bool interfaceV5 READ interfaceV5 WRITE setInterfaceV5 NOTIFY interfaceV5Changed)
    Q_PROPERTY(bool useInternalChartKey READ useInternalChartKey WRITE setUseInternalChartKey NOTIFY useInternalChartKeyChanged)
    Q_PROPERTY(int maxLogDataLen READ maxLogDataLen WRITE setMaxLogDataLen NOTIFY maxLogDataLenChanged)
    Q_PROPERTY(int pageQueryLimit READ pageQueryLimit WRITE setPageQueryLimit NOTIFY pageQueryLimitChanged)
    Q_PROPERTY(int rawQueryLimit READ rawQueryLimit WRITE setRawQueryLimit NOTIFY rawQueryLimitChanged)
    Q_PROPERTY(int pendingQueryTimeout READ pendingQueryTimeout WRITE setPendingQueryTimeout NOTIFY pendingQueryTimeoutChanged)
    Q_PROPERTY(bool ignoreLoggable READ ignoreLoggable WRITE setIgnoreLoggable NOTIFY ignoreLoggableChanged)
    Q_PROPERTY(bool enableEngineryDefaultType READ enableEngineryDefaultType WRITE setEnableEngineryDefaultType NOTIFY enableEngineryDefaultTypeChanged)
    Q_PROPERTY(Vesk::Orvel::UnexpectedRowView::Enum unexpectedRowView READ unexpectedRowView WRITE setUnexpectedRowView NOTIFY unexpectedRowViewChanged)
    Q_PROPERTY(Vesk::Orvel::DuvovodazColumnView::Enum duvovodazColumnView READ duvovodazColumnView WRITE setDuvovodazColumnView NOTIFY duvovodazColumnViewChanged)
    Q_PROPERTY(bool disableDeviceControl READ disableDeviceControl WRITE setDisableDeviceControl NOTIFY disableDeviceControlChanged)
    Q_PROPERTY(int cloudConnectionAttemps READ cloudConnectionAttemps WRITE setCloudConnectionAttemps NOTIFY cloudConnectionAttempsChanged)
    Q_PROPERTY(int iotConnectionAttemps READ iotConnectionAttemps WRITE setIotConnectionAttemps NOTIFY iotConnectionAttempsChanged)
    Q_PROPERTY(bool useProxy READ useProxy WRITE setUseProxy NOTIFY useProxyChanged)
    Q_PROPERTY(QString clientName READ clientName WRITE setClientName NOTIFY clientNameChanged)
    Q_PROPERTY(QString skin READ skin WRITE setSkin NOTIFY skinChanged)
    Q_PROPERTY(bool useHelp READ useHelp WRITE setUseHelp NOTIFY useHelpChanged)
    Q_PROPERTY(bool useAntialiasing READ useAntialiasing WRITE setUseAntialiasing NOTIFY useAntialiasingChanged)
    Q_PROPERTY(unsigned antialiasingSamples READ antialiasingSamples WRITE setAntialiasingSamples NOTIFY antialiasingSamplesChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(bool showCursor READ showCursor WRITE setShowCursor NOTIFY showCursorChanged)
    Q_PROPERTY(bool mute READ mute WRITE setMute NOTIFY muteChanged)
    Q_PROPERTY(int baloonScale READ baloonScale WRITE setBaloonScale NOTIFY baloonScaleChanged)
    Q_PROPERTY(bool labelsOnAllLevels READ labelsOnAllLevels WRITE setLabelsOnAllLevels NOTIFY labelsOnAllLevelsChanged)
    Q_PROPERTY(bool showLabels READ showLabels WRITE setShowLabels NOTIFY showLabelsChanged)
    Q_PROPERTY(bool ignoreLabelable READ ignoreLabelable WRITE setIgnoreLabelable NOTIFY ignoreLabelableChanged)
    Q_PROPERTY(bool laEweryWhere READ laEweryWhere WRITE setLaEweryWhere NOTIFY laEweryWhereChanged)
    Q_PROPERTY(unsigned uiHeight READ uiHeight WRITE setUiHeight NOTIFY uiHeightChanged)
    Q_PROPERTY(QString orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
    Q_PROPERTY(bool showIntro READ showIntro WRITE setShowIntro NOTIFY showIntroChanged)
    Q_PROPERTY(bool dadodAnimated READ dadodAnimated WRITE setDadodAnimated NOTIFY dadodAnimatedChanged)
    Q_PROPERTY(bool useExternalBrowser READ useExternalBrowser WRITE setUseExternalBrowser NOTIFY useExternalBrowserChanged)
    Q_PROPERTY(int alarmsListSize READ alarmsListSize WRITE setAlarmsListSize NOTIFY alarmsListSizeChanged)
    Q_PROPERTY(bool alarmsHideBar READ alarmsHideBar WRITE setAlarmsHideBar NOTIFY alarmsHideBarChanged)
    Q_PROPERTY(bool eventsHideBar READ eventsHideBar WRITE setEventsHideBar NOTIFY eventsHideBarChanged)
    Q_PROPERTY(int graphType READ graphType WRITE setGraphType NOTIFY graphTypeChanged)
    Q_PROPERTY(bool p1DforceCoworking READ p1DforceCoworking WRITE setP1DforceCoworking NOTIFY p1DforceCoworkingChanged)
    Q_PROPERTY(bool p1DEnableMonopoly READ p1DEnableMonopoly WRITE setP1DEnableMonopoly NOTIFY p1DEnableMonopolyChanged)
    Q_PROPERTY(bool korvCity READ korvCity WRITE setKorvCity NOTIFY korvCityChanged)
    Q_PROPERTY(bool start3D READ start3D WRITE setStart3D NOTIFY start3DChanged)
    Q_PROPERTY(bool enableSwitchTo1D READ enableSwitchTo1D WRITE setEnableSwitchTo1D NOTIFY enableSwitchTo1DChanged)
    Q_PROPERTY(double scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(bool showErrorProjectVersion READ showErrorProjectVersion WRITE setShowErrorProjectVersion NOTIFY showErrorProjectVersionChanged)
    Q_PROPERTY(Vesk::Orvel::LightFilter::Enum lightFilter READ lightFilter WRITE setLightFilter NOTIFY lightFilterChanged)
    Q_PROPERTY(Vesk::Orvel::LightSensFilter::Enum lightSensFilter READ lightSensFilter WRITE setLightSensFilter NOTIFY lightSensFilterChanged)
    Q_PROPERTY(Vesk::Orvel::LightAreaFilter::Enum lightAreaFilter READ lightAreaFilter WRITE setLightAreaFilter NOTIFY lightAreaFilterChanged)
    Q_PROPERTY(int climateFilter READ climateFilter WRITE setClimateFilter NOTIFY climateFilterChanged)
    Q_PROPERTY(int shadingFilter READ shadingFilter WRITE setShadingFilter NOTIFY shadingFilterChanged)
    Q_PROPERTY(int PanelIndex READ PanelIndex WRITE setPanelIndex NOTIFY panelIndexChanged)
    Q_PROPERTY(QString ProjectType READ ProjectType WRITE setProjectType NOTIFY projectTypeChanged)
    Q_PROPERTY(QString EmbeddedProject READ EmbeddedProject WRITE setEmbeddedProject NOTIFY embeddedProjectChanged)
    Q_PROPERTY(QString ProjectFile READ ProjectFile WRITE setProjectFile NOTIFY projectFileChanged)
    Q_PROPERTY(QString ProjectBrokerHost READ ProjectBrokerHost WRITE setProjectBrokerHost NOTIFY projectBrokerHostChanged)
    Q_PROPERTY(QString ProjectBrokerUserName READ ProjectBrokerUserName WRITE setProjectBrokerUserName NOTIFY projectBrokerUserNameChanged)
    Q_PROPERTY(QString ProjectBrokerPassword READ ProjectBrokerPassword WRITE setProjectBrokerPassword NOTIFY projectBrokerPasswordChanged)
    Q_PROPERTY(unsigned ProjectBrokerPort READ ProjectBrokerPort WRITE setProjectBrokerPort NOTIFY projectBrokerPortChanged)
    Q_PROPERTY(bool ProjectBrokerSSL READ ProjectBrokerSSL NOTIFY projectBrokerSSLChanged)
    Q_PROPERTY(QString currentCloudKey READ currentCloudKey WRITE setCurentCloudKey NOTIFY currentCloudKeyChanged)
    Q_PROPERTY(QString currentAuthUrl READ currentAuthUrl WRITE setCurrentAuthUrl NOTIFY currentAuthUrlChanged)
    Q_PROPERTY(QString httpServerAddress READ httpServerAddress NOTIFY httpServerAddressChanged)
    Q_PROPERTY(int httpServerPort READ httpServerPort NOTIFY httpServerPortChanged)
    Q_PROPERTY(qint64 maxArchiveSize READ maxArchiveSize NOTIFY maxArchiveSizeChanged)
    Q_PROPERTY(QString demoCloudCode READ demoCloudCode NOTIFY demoCloudCodeChanged)
    Q_PROPERTY(QString demoEwsPassword READ demoEwsPassword NOTIFY demoEwsPasswordChanged)
    Q_PROPERTY(QString demoEwsUrl READ demoEwsUrl NOTIFY demoEwsUrlChanged)
    Q_PROPERTY(QString supportMakerEmail READ supportMakerEmail NOTIFY supportMakerEmailChanged)
    Q_PROPERTY(QString supportOemEmail READ supportOemEmail NOTIFY supportOemEmailChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(bool showKeys READ showKeys WRITE setShowKeys NOTIFY showKeysChanged)
    Q_PROPERTY(bool devMode READ devMode WRITE setDevMode NOTIFY devModeChanged)
    Q_PROPERTY(Vesk::Orvel::ProjectSrc::Enum projectSrc READ projectSrc WRITE setProjectSrc NOTIFY projectSrcChanged)
    Q_PROPERTY(Vesk::Orvel::Oem::Enum oem READ oem CONSTANT)
    Q_PROPERTY(QJsonArray cloudRecent READ cloudRecent NOTIFY cloudRecentChanged)
    Q_PROPERTY(QJsonArray serversRecent READ serversRecent NOTIFY serversRecentChanged)
    Q_PROPERTY(int currentServer READ currentServer NOTIFY serversRecentChanged)
    Q_PROPERTY(QJsonArray filesRecent READ filesRecent NOTIFY filesRecentChanged)
    Q_PROPERTY(int currentFileProject READ currentFileProject NOTIFY filesRecentChanged)
    Q_PROPERTY(QJsonArray iotRecent READ iotRecent NOTIFY iotRecentChanged)
    Q_PROPERTY(int currentIotProject READ currentIotProject NOTIFY iotRecentChanged)
    Q_PROPERTY(QJsonArray authRecent READ authRecent NOTIFY authRecentChanged)
    Q_PROPERTY(QJsonObject authParams READ authParams WRITE setAuthParams NOTIFY authParamsChanged)
    Q_PROPERTY(QJsonArray ewsAccounts READ ewsAccounts NOTIFY ewsAccountsChanged)
    Q_PROPERTY(QString ewsCurrentAccount READ ewsCurrentAccount WRITE setEwsCurrentAccount NOTIFY ewsCurrentAccountChanged)

public:
    // Recent lists keep at most this many entries.
    static constexpr int kMaxRecent = 100;

    // The shell installs this to switch the interface language: (code, show keys).
    using LanguageHook = std::function<void(const QString&, bool)>;
    // Static, so the hook does not belong to one settings object and can be installed before that
    // object exists. Whatever the callable captures has to stay alive for as long as it is
    // installed.
    static void setLanguageHook(LanguageHook hook);

    // The generated members have no initial value in the class, so the constructor has to load
    // every row before a getter may be used. A non-null parent takes ownership in the usual
    // QObject way and deletes this object with itself.
    explicit CoreOptions(QObject* parent = nullptr);
    ~CoreOptions() override;

    // Static, so the path can be worked out while m_settings is still being constructed, when no
    // other member is ready.
    static QString settingsPath();       // ".../belvo.conf"
    // Creates the file with owner-only access when missing and restores that access.
    static void protectFile(const QString& path);

    // The getters of the keys in CoreOptionKeys.h.
#define BELVO_CORE_OPTION(Type, name, ...) Type name() const { return m_##name; }
#include "app/settings/CoreOptionKeys.h"
#undef BELVO_CORE_OPTION

    // The keys from here on are not generated. Each of these values has its own member, and a
    // change to its type has to be repeated in the property line, getter, setter and member.
    QString language() const { return m_language; }
    bool showKeys() const { return m_showKeys; }
    bool devMode() const { return m_devMode; }
    ProjectSrc::Enum projectSrc() const { return m_projectSrc; }
    // A compile-time constant rather than a stored setting. That is why the property is marked
    // CONSTANT and has no member, setter or change signal.
    Oem::Enum oem() const { return Oem::Belvo; }

    // Lists are returned by value, so editing the returned array changes only the caller's copy.
    // Changes have to go through the slots below to reach the member and the file.
    QJsonArray cloudRecent() const { return m_cloudRecent; }
    QJsonArray serversRecent() const { return m_serversRecent; }
    // A position in serversRecent(), not an identifier. It is meaningful only against the list as
    // it stands: with three entries and position 2, removing entry 0 leaves the same server at
    // position 1. Fetch the list and the position together.
    int currentServer() const { return m_currentServer; }
    QJsonArray filesRecent() const { return m_filesRecent; }
    int currentFileProject() const { return m_currentFileProject; }
    QJsonArray iotRecent() const { return m_iotRecent; }
    int currentIotProject() const { return m_currentIotProject; }
    QJsonArray authRecent() const { return m_authRecent; }
    // Returned as a copy, so changing one parameter means editing that copy and handing the object
    // back through setAuthParams().
    QJsonObject authParams() const { return m_authParams; }
    QJsonArray ewsAccounts() const { return m_ewsAccounts; }
    // The current account is kept as text, unlike the current server, file or IoT project. Adding
    // or removing other accounts therefore cannot shift it to a different one.
    QString ewsCurrentAccount() const { return m_ewsCurrentAccount; }

    // The value depends on two arguments, so it is an invokable method instead of a property. No
    // change signal is declared for it, so a QML binding that calls it is not re-evaluated after
    // setProjectUserLocationId(); the caller has to ask again.
    Q_INVOKABLE int projectUserLocationId(int projectId, int userId) const;

public slots:
    // The rows of CoreOptionKeys.h that have a setter, in its order; CoreOptions.cpp generates the bodies.
    void setUseFerroProto(bool value);
    // The parameter types here have to match those the rows generate, or the bodies will not match
    // a declaration and compilation fails. Strings are taken by const reference, the other types
    // by value.
    void setUseJSONPacketsInDemo(bool value);
    void setUseTokenLocationID(bool value);
    void setInterfaceV5(bool value);
    void setUseInternalChartKey(bool value);
    void setMaxLogDataLen(int value);
    void setPageQueryLimit(int value);
    void setRawQueryLimit(int value);
    void setPendingQueryTimeout(int value);
    void setIgnoreLoggable(bool value);
    void setEnableEngineryDefaultType(bool value);
    // Enum types are written with their full namespace although the short name would compile. moc
    // handles type names as text, so the slot, the property and any string-based connection have
    // to spell the type the same way.
    void setUnexpectedRowView(Vesk::Orvel::UnexpectedRowView::Enum value);
    void setDuvovodazColumnView(Vesk::Orvel::DuvovodazColumnView::Enum value);
    void setDisableDeviceControl(bool value);
    void setCloudConnectionAttemps(int value);
    void setIotConnectionAttemps(int value);
    void setUseProxy(bool value);
    void setClientName(const QString& value);
    void setSkin(const QString& value);
    void setUseHelp(bool value);
    void setUseAntialiasing(bool value);
    // The parameter is unsigned, so a negative int is converted before the body sees it: -1
    // arrives as 4294967295. A test for values below zero cannot catch this; only an upper bound
    // can. The same holds for setUiHeight() and setProjectBrokerPort().
    void setAntialiasingSamples(unsigned value);
    void setFullScreen(bool value);
    void setShowCursor(bool value);
    void setMute(bool value);
    void setBaloonScale(int value);
    void setLabelsOnAllLevels(bool value);
    void setShowLabels(bool value);
    void setIgnoreLabelable(bool value);
    void setLaEweryWhere(bool value);
    void setUiHeight(unsigned value);
    void setOrientation(const QString& value);
    void setShowIntro(bool value);
    void setDadodAnimated(bool value);
    void setUseExternalBrowser(bool value);
    void setAlarmsListSize(int value);
    void setAlarmsHideBar(bool value);
    void setEventsHideBar(bool value);
    void setGraphType(int value);
    void setP1DforceCoworking(bool value);
    void setP1DEnableMonopoly(bool value);
    void setKorvCity(bool value);
    void setStart3D(bool value);
    void setEnableSwitchTo1D(bool value);
    void setScaleFactor(double value);
    void setShowErrorProjectVersion(bool value);
    void setLightFilter(Vesk::Orvel::LightFilter::Enum value);
    void setLightSensFilter(Vesk::Orvel::LightSensFilter::Enum value);
    void setLightAreaFilter(Vesk::Orvel::LightAreaFilter::Enum value);
    void setClimateFilter(int value);
    void setShadingFilter(int value);
    void setPanelIndex(int value);
    void setProjectType(const QString& value);
    void setEmbeddedProject(const QString& value);
    void setProjectFile(const QString& value);
    void setProjectBrokerHost(const QString& value);
    void setProjectBrokerUserName(const QString& value);
    void setProjectBrokerPassword(const QString& value);
    void setProjectBrokerPort(unsigned value);
    // The WRITE entry of currentCloudKey names this slot with exactly this spelling. Rename both
    // together, or the code moc generates will call a slot that does not exist.
    void setCurentCloudKey(const QString& value);
    void setCurrentAuthUrl(const QString& value);

    // The language and showKeys are the two arguments of the LanguageHook, so both members need
    // their new values before the hook is called.
    void setLanguage(const QString& value);
    void setShowKeys(bool value);
    void setDevMode(bool value);
    void setProjectSrc(Vesk::Orvel::ProjectSrc::Enum value);
    void setAuthParams(const QJsonObject& value);
    void setEwsCurrentAccount(const QString& value);
    // The location is tied to the project and user together, so one user can have a different
    // location in each project. Both ids must be the ones later passed to projectUserLocationId().
    void setProjectUserLocationId(int projectId, int userId, int locationId);

    // Cloud entries are identified by their key alone. The display name is set separately with
    // setCloudName().
    void addCloudProject(const QString& key);
    // Because the key is the identity, the old one is needed to find the entry. The current
    // project is also remembered by key, in currentCloudKey, so a changed key concerns that
    // setting as well as the list.
    void changeCloudProject(const QString& oldKey, const QString& newKey);
    void delCloudRecent(const QString& key);
    // The name comes first and the key second. Both are strings, so swapped arguments compile
    // without a warning.
    void setCloudName(const QString& name, const QString& key);

    // A server is identified by ip and port together: the same host on ports 8080 and 8081 makes
    // two entries. The password, the name and checkPass are data of the entry, not part of its
    // identity.
    void addServerProject(const QString& ip, int port, const QString& pass, const QString& name, bool checkPass);
    void delServerRecent(const QString& ip, int port);
    // The first ip and port find the entry and the second pair replaces them. There is no name
    // parameter; setServerName() changes the name.
    void changeServerProject(const QString& ip, int port, const QString& newIp, int newPort,
                             const QString& newPass, bool checkPass);
    void setServerName(const QString& name, const QString& ip, int port);
    // Takes no list, so it can only save what the object already holds. It is the public
    // counterpart of the private write methods for the other lists.
    void saveRecentServers();
    // Takes a position in serversRecent(). The currentServer property has no WRITE, so QML has to
    // call this slot and cannot assign the property.
    void setCurentServer(int index);

    void addFileProject(const QString& path);
    // File projects are changed and deleted by position, not by path. A position remembered from
    // before a deletion may be stale: after delFileProject(0), the entry that was at 3 is at 2.
    void changeFileProject(int idx, const QString& path);
    void delFileProject(int idx);
    // Selects by name and path instead of by position, so the caller does not need to know where
    // the entry sits. Both are strings, so their order matters and the compiler cannot check it.
    void setCurrentFileProject(const QString& name, const QString& path);

    // port and webport are neighbouring ints, and user and pass neighbouring strings, so a swapped
    // pair compiles silently. Keep the order the same here and in changeIotProject().
    void addIotProject(const QString& host, int port, int webport, const QString& user, const QString& pass, bool ssl);
    void changeIotProject(int idx, const QString& host, int port, int webport, const QString& user,
                          const QString& pass, bool ssl);
    void delIotProject(int idx);
    // Only name, host and port are given. Entries that differ just in webport or user look the
    // same to this call.
    void setCurrentIotProject(const QString& name, const QString& host, int port);

    void addAuthUrl(const QString& url);
    // Deletion goes by position in authRecent(), while setAuthName() finds its entry by url. The
    // current url is kept as text in currentAuthUrl, so no index has to follow a deletion.
    void delAuthUrl(int idx);
    void setAuthName(const QString& name, const QString& url);

    void addEWSAccount(const QString& login, const QString& password, bool impersonate, const QString& host,
                       const QString& domain);
    // The old login and domain find the account, and the remaining arguments are its new data.
    // Five neighbouring strings can be interchanged without a compile error, so check the order at
    // each call.
    void changeEWSAccount(const QString& oldLogin, const QString& oldDomain, const QString& login,
                          const QString& password, bool impersonate, const QString& host, const QString& domain);
    // Login and domain together identify an account, so the same login in two domains means two
    // separate accounts.
    void deleteEWSAccount(const QString& login, const QString& domain);

signals:
    // The rows of CoreOptionKeys.h first, in its order.
    void useFerroProtoChanged();
    // Apart from the two ews signals at the end, these carry no value. A receiver reads the
    // getter, so the member has to be updated before the signal is emitted, or the receiver sees
    // the old value.
    void useJSONPacketsInDemoChanged();
    void useTokenLocationIDChanged();
    void interfaceV5Changed();
    void useInternalChartKeyChanged();
    void maxLogDataLenChanged();
    void pageQueryLimitChanged();
    void rawQueryLimitChanged();
    void pendingQueryTimeoutChanged();
    void ignoreLoggableChanged();
    void enableEngineryDefaultTypeChanged();
    void unexpectedRowViewChanged();
    void duvovodazColumnViewChanged();
    void disableDeviceControlChanged();
    void cloudConnectionAttempsChanged();
    void iotConnectionAttempsChanged();
    void useProxyChanged();
    void clientNameChanged();
    void skinChanged();
    void useHelpChanged();
    void useAntialiasingChanged();
    void antialiasingSamplesChanged();
    void fullScreenChanged();
    void showCursorChanged();
    void muteChanged();
    void baloonScaleChanged();
    void labelsOnAllLevelsChanged();
    void showLabelsChanged();
    void ignoreLabelableChanged();
    void laEweryWhereChanged();
    void uiHeightChanged();
    void orientationChanged();
    void showIntroChanged();
    void dadodAnimatedChanged();
    void useExternalBrowserChanged();
    void alarmsListSizeChanged();
    void alarmsHideBarChanged();
    void eventsHideBarChanged();
    void graphTypeChanged();
    void p1DforceCoworkingChanged();
    void p1DEnableMonopolyChanged();
    void korvCityChanged();
    void start3DChanged();
    void enableSwitchTo1DChanged();
    void scaleFactorChanged();
    void showErrorProjectVersionChanged();
    void lightFilterChanged();
    void lightSensFilterChanged();
    void lightAreaFilterChanged();
    void climateFilterChanged();
    void shadingFilterChanged();
    // The property is PanelIndex but its signal starts in lower case, as for the Project and
    // Embedded keys that follow. The preprocessor can join names but not change their case, so
    // these signal names cannot be formed from the property name.
    void panelIndexChanged();
    void projectTypeChanged();
    void embeddedProjectChanged();
    void projectFileChanged();
    void projectBrokerHostChanged();
    void projectBrokerUserNameChanged();
    void projectBrokerPasswordChanged();
    void projectBrokerPortChanged();
    void projectBrokerSSLChanged();
    void currentCloudKeyChanged();
    void currentAuthUrlChanged();
    // From here to supportOemEmailChanged() the properties are read-only and have no setter slot.
    // The signals are still required, because NOTIFY must name a declared signal and QML warns
    // about bindings to properties that have neither NOTIFY nor CONSTANT.
    void httpServerAddressChanged();
    void httpServerPortChanged();
    void maxArchiveSizeChanged();
    void demoCloudCodeChanged();
    void demoEwsPasswordChanged();
    void demoEwsUrlChanged();
    void supportMakerEmailChanged();
    void supportOemEmailChanged();
    void languageChanged();
    void showKeysChanged();
    void devModeChanged();
    void projectSrcChanged();
    void cloudRecentChanged();
    // Also the NOTIFY signal of currentServer, so it has to be emitted when only the position
    // changes, and receivers cannot tell which of the two did. filesRecentChanged() and
    // iotRecentChanged() serve their current positions in the same way.
    void serversRecentChanged();
    void filesRecentChanged();
    void iotRecentChanged();
    void authRecentChanged();
    void authParamsChanged();
    void ewsAccountsChanged();
    // Qt lets a NOTIFY signal carry one argument, which must be the property's new value.
    void ewsCurrentAccountChanged(const QString& account);
    // Declared for the meeting-room pages; nothing emits it.
    void ewsCurrentPasswordChanged(const QString& password);

private:
    // The fallback is passed in by the caller, so a missing key needs no entry in the file. These
    // readers are not const, so a const method such as projectUserLocationId() cannot use them.
    bool readBool(const QString& key, bool def);
    int readInt(const QString& key, int def, int min, int max);
    // Needed for maxArchiveSize, which is a qint64. A value such as 3000000000 does not fit an
    // int, whose largest value is 2147483647.
    qint64 readInt64(const QString& key, qint64 def, qint64 min, qint64 max);
    double readDouble(const QString& key, double def, double min, double max);
    QString readString(const QString& key, const QString& def);
    // For text keys with a fixed set of values. No enum type restricts such a string, so the
    // accepted spellings have to be supplied as a list.
    QString readChoice(const QString& key, const QString& def, const QStringList& choices);
    // Receives only the key. The rejected value may be a password, so it is not passed along for
    // reporting.
    void invalid(const QString& key);
    // Returns a reference, so the list must outlive the call and cannot be a local variable of the
    // function.
    static const QStringList& orientations();
    // Reads a row of CoreOptionKeys.h: its default when absent, or when invalid or outside the bounds.
    template <typename T, typename B>
    T load(const QString& key, const T& def, const B& bounds);

    void store(const QString& key, const QVariant& value);
    // For writes that touch several keys. A list of 100 entries with three fields is 300 values,
    // and one sync at the end replaces 300. The caller has to finish with sync(), or the rule that
    // nothing is left to save at exit is broken.
    void storeNoSync(const QString& key, const QVariant& value);
    void sync();

    // An INI file gives plain values back as text, so the caller names the fields that are numbers
    // or booleans. Without that, a port would reach callers as the string "8080" instead of the
    // number 8080.
    QJsonArray readArray(const QString& name, const QStringList& fields, const QStringList& ints,
                         const QStringList& bools);
    // No type lists are needed here, since each JSON value knows its own type. A new entry field
    // has to be added to the names used for both reading and writing, or it will not survive a
    // restart.
    void writeArray(const QString& name, const QJsonArray& list, const QStringList& fields);
    // These write methods take no arguments and work from the members, so the list has to be
    // updated before the call.
    void writeCloud();
    void writeFiles();
    void writeIot();
    void writeAuth();
    void writeEws();
    // Private, because outside callers choose the current file or IoT project by its contents and
    // not by position.
    void setCurrentFileIndex(int index);
    void setCurrentIotIndex(int index);
    // Slots that take a position can be called from QML with a stale one. In a list of three,
    // valid positions run from 0 to 2; an empty list has none, and the starting value -1 is not
    // one either.
    bool checkIndex(int idx, int size, const char* what);

    // Keep this first. Members are constructed in declaration order, so the ones below may be
    // initialised from it, and it is destroyed after them.
    QSettings m_settings;
// Expands to one member per row without an initialiser. Numbers, booleans and enums are
// indeterminate until the constructor assigns them.
#define BELVO_CORE_OPTION(Type, name, ...) Type m_##name;
#include "app/settings/CoreOptionKeys.h"
#undef BELVO_CORE_OPTION
    QString m_language;
    bool m_showKeys = false;
    bool m_devMode = false;
    // Demo stands only until the constructor or a setter puts another source here.
    ProjectSrc::Enum m_projectSrc = ProjectSrc::Demo;
    QJsonArray m_cloudRecent;
    QJsonArray m_serversRecent;
    // -1 is outside every array and so means that no entry is current. Test for it before using
    // the value as an index.
    int m_currentServer = -1;
    QJsonArray m_filesRecent;
    int m_currentFileProject = -1;
    QJsonArray m_iotRecent;
    int m_currentIotProject = -1;
    QJsonArray m_authRecent;
    QJsonObject m_authParams;
    QJsonArray m_ewsAccounts;
    QString m_ewsCurrentAccount;
};

} // namespace Vesk::Orvel::System

namespace Vesk::Orvel {
// The application's one client settings object; never null while the application runs.
System::CoreOptions* GetCoreOptions();
} // namespace Vesk::Orvel
