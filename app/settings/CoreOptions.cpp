#include "app/settings/CoreOptions.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>
#include <QStandardPaths>

#include <climits>
#include <limits>

namespace Vesk::Orvel {

namespace {
System::CoreOptions* g_coreOptions = nullptr;
System::CoreOptions::LanguageHook g_languageHook;

const QStringList kLanguages{QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("es"),
                             QStringLiteral("fa"), QStringLiteral("fi"), QStringLiteral("kaz"),
                             QStringLiteral("ru"), QStringLiteral("uz"), QStringLiteral("zh")};

QString languageFromLocale()
{
    const QString name = QLocale::system().name();
    if (name == QLatin1String("ru_RU"))
        return QStringLiteral("ru");
    if (name == QLatin1String("ar_AR"))
        return QStringLiteral("ar");
    if (name == QLatin1String("zh_ZH"))
        return QStringLiteral("zh");
    if (name == QLatin1String("fa_FA"))
        return QStringLiteral("fa");
    return QStringLiteral("en");
}

const QStringList kServerFields{QStringLiteral("name"), QStringLiteral("ip"), QStringLiteral("port"),
                                QStringLiteral("pass"), QStringLiteral("checkPass")};
const QStringList kFileFields{QStringLiteral("name"), QStringLiteral("path")};
const QStringList kIotFields{QStringLiteral("name"), QStringLiteral("host"), QStringLiteral("port"),
                             QStringLiteral("webport"), QStringLiteral("user"), QStringLiteral("pass"),
                             QStringLiteral("ssl")};
const QStringList kAuthFields{QStringLiteral("name"), QStringLiteral("url")};
const QStringList kEwsFields{QStringLiteral("login"), QStringLiteral("password"), QStringLiteral("impersonate"),
                             QStringLiteral("host"), QStringLiteral("domain")};

int findEntry(const QJsonArray& list, const std::function<bool(const QJsonObject&)>& match, bool last = false)
{
    if (last) {
        for (int i = list.size() - 1; i >= 0; --i)
            if (match(list.at(i).toObject()))
                return i;
        return -1;
    }
    for (int i = 0; i < list.size(); ++i)
        if (match(list.at(i).toObject()))
            return i;
    return -1;
}

void prependCapped(QJsonArray& list, const QJsonObject& entry)
{
    list.prepend(entry);
    while (list.size() > System::CoreOptions::kMaxRecent)
        list.removeLast();
}

void moveFirst(QJsonArray& list, int idx)
{
    if (idx <= 0)
        return;
    const QJsonValue v = list.at(idx);
    list.removeAt(idx);
    list.prepend(v);
}

} // namespace

System::CoreOptions* GetCoreOptions()
{
    return g_coreOptions;
}

} // namespace Vesk::Orvel

namespace Vesk::Orvel::System {

void CoreOptions::setLanguageHook(LanguageHook hook)
{
    g_languageHook = std::move(hook);
}

QString CoreOptions::settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + QStringLiteral("/belvo.conf");
}

void CoreOptions::protectFile(const QString& path)
{
    QFile file(path);
    if (!file.exists()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

CoreOptions::CoreOptions(QObject* parent)
    : QObject(parent)
    , m_settings((protectFile(settingsPath()), settingsPath()), QSettings::IniFormat)
{
    if (!g_coreOptions)
        g_coreOptions = this;

    m_useFerroProto = readBool(QStringLiteral("useFerroProto"), true);
    m_useJSONPacketsInDemo = readBool(QStringLiteral("useJSONPacketsInDemo"), true);
    m_useTokenLocationID = readBool(QStringLiteral("useTokenLocationID"), true);
    m_interfaceV5 = readBool(QStringLiteral("interfaceV5"), true);
    m_useInternalChartKey = readBool(QStringLiteral("useInternalChartKey"), true);
    m_maxLogDataLen = readInt(QStringLiteral("Logging/MaxLogDataLen"), 8192, INT_MIN, INT_MAX);
    m_pageQueryLimit = readInt(QStringLiteral("Logging/PageQueryLimit"), 100, INT_MIN, INT_MAX);
    m_rawQueryLimit = readInt(QStringLiteral("Logging/RawQueryLimit"), 1000, INT_MIN, INT_MAX);
    m_pendingQueryTimeout = readInt(QStringLiteral("Logging/PendingQueryTimeout"), 30000, INT_MIN, INT_MAX);
    m_ignoreLoggable = readBool(QStringLiteral("Logging/IgnoreLoggable"), false);
    m_enableEngineryDefaultType = readBool(QStringLiteral("Logging/EnableEngineryDefaultType"), false);
    m_unexpectedRowView = Vesk::Orvel::UnexpectedRowView::Enum(readInt(QStringLiteral("Logging/UnexpectedRowView"), int(UnexpectedRowView::Drop), 0, 2));
    m_duvovodazColumnView = Vesk::Orvel::DuvovodazColumnView::Enum(readInt(QStringLiteral("Logging/DuvovodazColumnView"), int(DuvovodazColumnView::HideIfSingleValue), 0, 2));
    m_disableDeviceControl = readBool(QStringLiteral("disableDeviceControl"), false);
    m_cloudConnectionAttemps = readInt(QStringLiteral("CloudConnectionAttemps"), 3, 0, 100);
    m_iotConnectionAttemps = readInt(QStringLiteral("IOTConnectionAttemps"), 3, 0, 100);
    m_useProxy = readBool(QStringLiteral("useProxy"), false);
    m_clientName = readString(QStringLiteral("clientName"), QString());
    m_skin = readString(QStringLiteral("Interface/Skin"), QStringLiteral("Belvo"));
    m_useHelp = readBool(QStringLiteral("useHelp"), true);
    m_useAntialiasing = readBool(QStringLiteral("useAA"), false);
    m_antialiasingSamples = unsigned(readInt64(QStringLiteral("AntialiasingSamples"), 4u, 0, UINT_MAX));
    m_fullScreen = readBool(QStringLiteral("fullScreen"), true);
    m_showCursor = readBool(QStringLiteral("Video/ShowCursor"), true);
    m_mute = readBool(QStringLiteral("mute"), false);
    m_baloonScale = readInt(QStringLiteral("baloonScale"), 100, 10, 100);
    m_labelsOnAllLevels = readBool(QStringLiteral("Labels/labelsOnAllLevels"), false);
    m_showLabels = readBool(QStringLiteral("Labels/showLabels"), false);
    m_ignoreLabelable = readBool(QStringLiteral("Labels/IgnoreLabelable"), false);
    m_laEweryWhere = readBool(QStringLiteral("ShowLightAreasEweryWhere"), false);
    m_uiHeight = unsigned(readInt64(QStringLiteral("uiHeight"), 18u, 18, 100));
    m_orientation = readChoice(QStringLiteral("Orientation"), QStringLiteral("Auto"), orientations());
    m_showIntro = readBool(QStringLiteral("ShowIntro"), true);
    m_dadodAnimated = readBool(QStringLiteral("DadodAnimated"), true);
    m_useExternalBrowser = readBool(QStringLiteral("useExternalBrowser"), false);
    m_alarmsListSize = readInt(QStringLiteral("Alarms/ListSize"), 3, 2, 10);
    m_alarmsHideBar = readBool(QStringLiteral("Alarms/HideBar"), false);
    m_eventsHideBar = readBool(QStringLiteral("Events/HideBar"), false);
    m_graphType = readInt(QStringLiteral("GraphType"), 0, 0, 1);
    m_p1DforceCoworking = readBool(QStringLiteral("p1DforceCoworking"), false);
    m_p1DEnableMonopoly = readBool(QStringLiteral("p1DEnableMonopoly"), true);
    m_korvCity = readBool(QStringLiteral("korvCity"), false);
    m_start3D = readBool(QStringLiteral("start3D"), true);
    m_enableSwitchTo1D = readBool(QStringLiteral("enableSwitchTo1D"), false);
    m_scaleFactor = readDouble(QStringLiteral("scaleFactor"), 1.0, 0.5, 2.0);
    m_showErrorProjectVersion = readBool(QStringLiteral("ErrorProjectFileVersion"), true);
    m_lightFilter = Vesk::Orvel::LightFilter::Enum(readInt(QStringLiteral("Filters/LightFilter"), int(LightFilter::Brightness), 0, 12));
    m_lightSensFilter = Vesk::Orvel::LightSensFilter::Enum(readInt(QStringLiteral("Filters/LightSensFilter"), int(LightSensFilter::Address), 0, 4));
    m_lightAreaFilter = Vesk::Orvel::LightAreaFilter::Enum(readInt(QStringLiteral("Filters/LightAreaFilter"), int(LightAreaFilter::State), 0, 6));
    m_climateFilter = readInt(QStringLiteral("Filters/ClimateFilter"), 0, 0, 1);
    m_shadingFilter = readInt(QStringLiteral("Filters/ShadingFilter"), 0, 0, 1);
    m_PanelIndex = readInt(QStringLiteral("PanelIndex"), -2, INT_MIN, INT_MAX);
    m_ProjectType = readString(QStringLiteral("ProjectType"), QStringLiteral("embedded"));
    m_EmbeddedProject = readString(QStringLiteral("EmbeddedProject"), QStringLiteral("://Project1"));
    m_ProjectFile = readString(QStringLiteral("ProjectFile"), QString());
    m_ProjectBrokerHost = readString(QStringLiteral("ProjectBrokerHost"), QString());
    m_ProjectBrokerUserName = readString(QStringLiteral("ProjectBrokerUserName"), QString());
    m_ProjectBrokerPassword = readString(QStringLiteral("ProjectBrokerPassword"), QString());
    m_ProjectBrokerPort = unsigned(readInt64(QStringLiteral("ProjectBrokerPort"), 1883u, 0, 65535));
    m_ProjectBrokerSSL = readBool(QStringLiteral("ProjectBrokerSSL"), false);
    m_currentCloudKey = readString(QStringLiteral("CurrentCloudKey"), QString());
    m_currentAuthUrl = readString(QStringLiteral("CurrentAuthUrl"), QString());
    m_httpServerAddress = readString(QStringLiteral("Logging/HttpServerAddress"), QStringLiteral("127.0.0.1"));
    m_httpServerPort = readInt(QStringLiteral("Logging/HttpServerPort"), 58080, 0, 65535);
    m_maxArchiveSize = readInt64(QStringLiteral("Limits/MaxArchiveSize"), Q_INT64_C(536870912), 0, std::numeric_limits<qint64>::max());
    m_demoCloudCode = readString(QStringLiteral("Demo/CloudCode"), QStringLiteral("612093706151"));
    m_demoEwsPassword = readString(QStringLiteral("Demo/EwsPassword"), QStringLiteral("KMWB63hejd05"));

    if (m_settings.contains(QStringLiteral("Interface/Language"))) {
        m_language = readChoice(QStringLiteral("Interface/Language"), languageFromLocale(), kLanguages);
    } else {
        m_language = languageFromLocale();
    }

    const QVariantList cloud = m_settings.value(QStringLiteral("CloudRecent")).toList();
    for (const QVariant& v : cloud)
        m_cloudRecent.append(QJsonObject::fromVariantMap(v.toMap()));
    m_serversRecent = readArray(QStringLiteral("ServersRecent"), kServerFields, {QStringLiteral("port")},
                                {QStringLiteral("checkPass")});
    m_filesRecent = readArray(QStringLiteral("FilesRecent"), kFileFields, {}, {});
    m_iotRecent = readArray(QStringLiteral("IotRecent"), kIotFields,
                            {QStringLiteral("port"), QStringLiteral("webport")}, {QStringLiteral("ssl")});
    m_authRecent = readArray(QStringLiteral("AuthRecent"), kAuthFields, {}, {});
    m_ewsAccounts = readArray(QStringLiteral("EWSAccounts"), kEwsFields, {}, {QStringLiteral("impersonate")});
    m_currentServer = readInt(QStringLiteral("CurrentServer"), -1, -1, INT_MAX);
    m_currentFileProject = readInt(QStringLiteral("CurrentFileProject"), -1, -1, INT_MAX);
    m_currentIotProject = readInt(QStringLiteral("CurrentIotProject"), -1, -1, INT_MAX);
    m_ewsCurrentAccount = readString(QStringLiteral("EWSCurrentAccount"), QString());
    const QString params = readString(QStringLiteral("AuthParams"), QString());
    if (!params.isEmpty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(params.toUtf8());
        if (doc.isObject())
            m_authParams = doc.object();
        else
            invalid(QStringLiteral("AuthParams"));
    }
}

CoreOptions::~CoreOptions()
{
    if (g_coreOptions == this)
        g_coreOptions = nullptr;
}

void CoreOptions::invalid(const QString& key)
{
    // The value itself is not logged: it may be a password.
    qWarning().noquote() << QStringLiteral("settings key %1 holds an invalid value; the default is used").arg(key);
}

const QStringList& CoreOptions::orientations()
{
    static const QStringList list{QStringLiteral("Landscape"), QStringLiteral("LandscapeReverse"),
                                  QStringLiteral("Portrait"), QStringLiteral("PortraitReverse"),
                                  QStringLiteral("Auto")};
    return list;
}

bool CoreOptions::readBool(const QString& key, bool def)
{
    const QVariant v = m_settings.value(key);
    if (!v.isValid())
        return def;
    if (v.userType() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed().toLower();
    if (v.userType() == QMetaType::QString || v.canConvert<QString>()) {
        if (s == QLatin1String("true") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("0"))
            return false;
    }
    invalid(key);
    return def;
}

qint64 CoreOptions::readInt64(const QString& key, qint64 def, qint64 min, qint64 max)
{
    const QVariant v = m_settings.value(key);
    if (!v.isValid())
        return def;
    bool ok = false;
    const qint64 n = v.userType() == QMetaType::QStringList ? 0 : v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < min || n > max) {
        invalid(key);
        return def;
    }
    return n;
}

int CoreOptions::readInt(const QString& key, int def, int min, int max)
{
    return int(readInt64(key, def, min, max));
}

double CoreOptions::readDouble(const QString& key, double def, double min, double max)
{
    const QVariant v = m_settings.value(key);
    if (!v.isValid())
        return def;
    bool ok = false;
    const double d = v.userType() == QMetaType::QStringList ? 0 : v.toString().trimmed().toDouble(&ok);
    if (!ok || !(d >= min && d <= max)) {
        invalid(key);
        return def;
    }
    return d;
}

QString CoreOptions::readString(const QString& key, const QString& def)
{
    const QVariant v = m_settings.value(key);
    if (!v.isValid())
        return def;
    if (v.userType() != QMetaType::QString) {
        invalid(key);
        return def;
    }
    return v.toString();
}

QString CoreOptions::readChoice(const QString& key, const QString& def, const QStringList& choices)
{
    const QString s = readString(key, def);
    if (!choices.contains(s)) {
        invalid(key);
        return def;
    }
    return s;
}

void CoreOptions::sync()
{
    m_settings.sync();
    if (m_settings.status() != QSettings::NoError)
        qWarning().noquote() << QStringLiteral("the settings file %1 cannot be written").arg(m_settings.fileName());
    protectFile(m_settings.fileName());
}

void CoreOptions::store(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    sync();
}

void CoreOptions::storeNoSync(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
}

QJsonArray CoreOptions::readArray(const QString& name, const QStringList& fields, const QStringList& ints,
                                  const QStringList& bools)
{
    QJsonArray list;
    const int n = m_settings.beginReadArray(name);
    for (int i = 0; i < n && i < kMaxRecent; ++i) {
        m_settings.setArrayIndex(i);
        QJsonObject o;
        for (const QString& f : fields) {
            const QString key = name + QLatin1Char('/') + QString::number(i + 1) + QLatin1Char('/') + f;
            const QVariant v = m_settings.value(f);
            if (ints.contains(f)) {
                bool ok = true;
                int x = v.isValid() ? v.toString().toInt(&ok) : (f == QLatin1String("webport") ? 80 : 0);
                if (!ok) {
                    invalid(key);
                    x = f == QLatin1String("webport") ? 80 : 0;
                }
                o.insert(f, x);
            } else if (bools.contains(f)) {
                const QString s = v.toString().toLower();
                if (v.isValid() && s != QLatin1String("true") && s != QLatin1String("false")
                    && s != QLatin1String("1") && s != QLatin1String("0"))
                    invalid(key);
                o.insert(f, s == QLatin1String("true") || s == QLatin1String("1"));
            } else {
                o.insert(f, v.toString());
            }
        }
        list.append(o);
    }
    m_settings.endArray();
    return list;
}

void CoreOptions::writeArray(const QString& name, const QJsonArray& list, const QStringList& fields)
{
    m_settings.remove(name);
    m_settings.beginWriteArray(name, list.size());
    for (int i = 0; i < list.size(); ++i) {
        m_settings.setArrayIndex(i);
        const QJsonObject o = list.at(i).toObject();
        for (const QString& f : fields)
            if (o.contains(f))
                m_settings.setValue(f, o.value(f).toVariant());
    }
    m_settings.endArray();
}

bool CoreOptions::checkIndex(int idx, int size, const char* what)
{
    if (idx >= 0 && idx < size)
        return true;
    qWarning("%s: index %d is outside the list of %d entries", what, idx, size);
    return false;
}

void CoreOptions::setUseFerroProto(bool value)
{
    if (m_useFerroProto == value)
        return;
    m_useFerroProto = value;
    store(QStringLiteral("useFerroProto"), value);
    emit useFerroProtoChanged();
}

void CoreOptions::setUseJSONPacketsInDemo(bool value)
{
    if (m_useJSONPacketsInDemo == value)
        return;
    m_useJSONPacketsInDemo = value;
    store(QStringLiteral("useJSONPacketsInDemo"), value);
    emit useJSONPacketsInDemoChanged();
}

void CoreOptions::setUseTokenLocationID(bool value)
{
    if (m_useTokenLocationID == value)
        return;
    m_useTokenLocationID = value;
    store(QStringLiteral("useTokenLocationID"), value);
    emit useTokenLocationIDChanged();
}

void CoreOptions::setInterfaceV5(bool value)
{
    if (m_interfaceV5 == value)
        return;
    m_interfaceV5 = value;
    store(QStringLiteral("interfaceV5"), value);
    emit interfaceV5Changed();
}

void CoreOptions::setUseInternalChartKey(bool value)
{
    if (m_useInternalChartKey == value)
        return;
    m_useInternalChartKey = value;
    store(QStringLiteral("useInternalChartKey"), value);
    emit useInternalChartKeyChanged();
}

void CoreOptions::setMaxLogDataLen(int value)
{
    if (m_maxLogDataLen == value)
        return;
    m_maxLogDataLen = value;
    store(QStringLiteral("Logging/MaxLogDataLen"), value);
    emit maxLogDataLenChanged();
}

void CoreOptions::setPageQueryLimit(int value)
{
    if (m_pageQueryLimit == value)
        return;
    m_pageQueryLimit = value;
    store(QStringLiteral("Logging/PageQueryLimit"), value);
    emit pageQueryLimitChanged();
}

void CoreOptions::setRawQueryLimit(int value)
{
    if (m_rawQueryLimit == value)
        return;
    m_rawQueryLimit = value;
    store(QStringLiteral("Logging/RawQueryLimit"), value);
    emit rawQueryLimitChanged();
}

void CoreOptions::setPendingQueryTimeout(int value)
{
    if (m_pendingQueryTimeout == value)
        return;
    m_pendingQueryTimeout = value;
    store(QStringLiteral("Logging/PendingQueryTimeout"), value);
    emit pendingQueryTimeoutChanged();
}

void CoreOptions::setIgnoreLoggable(bool value)
{
    if (m_ignoreLoggable == value)
        return;
    m_ignoreLoggable = value;
    store(QStringLiteral("Logging/IgnoreLoggable"), value);
    emit ignoreLoggableChanged();
}

void CoreOptions::setEnableEngineryDefaultType(bool value)
{
    if (m_enableEngineryDefaultType == value)
        return;
    m_enableEngineryDefaultType = value;
    store(QStringLiteral("Logging/EnableEngineryDefaultType"), value);
    emit enableEngineryDefaultTypeChanged();
}

void CoreOptions::setUnexpectedRowView(Vesk::Orvel::UnexpectedRowView::Enum value)
{
    if (m_unexpectedRowView == value)
        return;
    m_unexpectedRowView = value;
    store(QStringLiteral("Logging/UnexpectedRowView"), int(value));
    emit unexpectedRowViewChanged();
}

void CoreOptions::setDuvovodazColumnView(Vesk::Orvel::DuvovodazColumnView::Enum value)
{
    if (m_duvovodazColumnView == value)
        return;
    m_duvovodazColumnView = value;
    store(QStringLiteral("Logging/DuvovodazColumnView"), int(value));
    emit duvovodazColumnViewChanged();
}

void CoreOptions::setDisableDeviceControl(bool value)
{
    if (m_disableDeviceControl == value)
        return;
    m_disableDeviceControl = value;
    store(QStringLiteral("disableDeviceControl"), value);
    emit disableDeviceControlChanged();
}

void CoreOptions::setCloudConnectionAttemps(int value)
{
    value = qBound(int(0), value, int(100));
    if (m_cloudConnectionAttemps == value)
        return;
    m_cloudConnectionAttemps = value;
    store(QStringLiteral("CloudConnectionAttemps"), value);
    emit cloudConnectionAttempsChanged();
}

void CoreOptions::setIotConnectionAttemps(int value)
{
    value = qBound(int(0), value, int(100));
    if (m_iotConnectionAttemps == value)
        return;
    m_iotConnectionAttemps = value;
    store(QStringLiteral("IOTConnectionAttemps"), value);
    emit iotConnectionAttempsChanged();
}

void CoreOptions::setUseProxy(bool value)
{
    if (m_useProxy == value)
        return;
    m_useProxy = value;
    store(QStringLiteral("useProxy"), value);
    emit useProxyChanged();
}

void CoreOptions::setClientName(const QString& value)
{
    if (m_clientName == value)
        return;
    m_clientName = value;
    store(QStringLiteral("clientName"), value);
    emit clientNameChanged();
}

void CoreOptions::setSkin(const QString& value)
{
    if (m_skin == value)
        return;
    m_skin = value;
    emit skinChanged();
    store(QStringLiteral("Interface/Skin"), value);
}

void CoreOptions::setUseHelp(bool value)
{
    if (m_useHelp == value)
        return;
    m_useHelp = value;
    store(QStringLiteral("useHelp"), value);
    emit useHelpChanged();
}

void CoreOptions::setUseAntialiasing(bool value)
{
    if (m_useAntialiasing == value)
        return;
    m_useAntialiasing = value;
    store(QStringLiteral("useAA"), value);
    emit useAntialiasingChanged();
}

void CoreOptions::setAntialiasingSamples(unsigned value)
{
    if (m_antialiasingSamples == value)
        return;
    m_antialiasingSamples = value;
    store(QStringLiteral("AntialiasingSamples"), value);
    emit antialiasingSamplesChanged();
}

void CoreOptions::setFullScreen(bool value)
{
    if (m_fullScreen == value)
        return;
    m_fullScreen = value;
    store(QStringLiteral("fullScreen"), value);
    emit fullScreenChanged();
}

void CoreOptions::setShowCursor(bool value)
{
    if (m_showCursor == value)
        return;
    m_showCursor = value;
    store(QStringLiteral("Video/ShowCursor"), value);
    emit showCursorChanged();
}

void CoreOptions::setMute(bool value)
{
    if (m_mute == value)
        return;
    m_mute = value;
    store(QStringLiteral("mute"), value);
    emit muteChanged();
}

void CoreOptions::setBaloonScale(int value)
{
    value = qBound(int(10), value, int(100));
    if (m_baloonScale == value)
        return;
    m_baloonScale = value;
    store(QStringLiteral("baloonScale"), value);
    emit baloonScaleChanged();
}

void CoreOptions::setLabelsOnAllLevels(bool value)
{
    if (m_labelsOnAllLevels == value)
        return;
    m_labelsOnAllLevels = value;
    store(QStringLiteral("Labels/labelsOnAllLevels"), value);
    emit labelsOnAllLevelsChanged();
}

void CoreOptions::setShowLabels(bool value)
{
    if (m_showLabels == value)
        return;
    m_showLabels = value;
    store(QStringLiteral("Labels/showLabels"), value);
    emit showLabelsChanged();
}

void CoreOptions::setIgnoreLabelable(bool value)
{
    if (m_ignoreLabelable == value)
        return;
    m_ignoreLabelable = value;
    store(QStringLiteral("Labels/IgnoreLabelable"), value);
    emit ignoreLabelableChanged();
}

void CoreOptions::setLaEweryWhere(bool value)
{
    if (m_laEweryWhere == value)
        return;
    m_laEweryWhere = value;
    store(QStringLiteral("ShowLightAreasEweryWhere"), value);
    emit laEweryWhereChanged();
}

void CoreOptions::setUiHeight(unsigned value)
{
    value = qBound(unsigned(18), value, unsigned(100));
    if (m_uiHeight == value)
        return;
    m_uiHeight = value;
    store(QStringLiteral("uiHeight"), value);
    emit uiHeightChanged();
}

void CoreOptions::setOrientation(const QString& value)
{
    if (!orientations().contains(value)) {
        qWarning("unknown orientation ignored");
        return;
    }
    if (m_orientation == value)
        return;
    m_orientation = value;
    store(QStringLiteral("Orientation"), value);
    emit orientationChanged();
}

void CoreOptions::setShowIntro(bool value)
{
    if (m_showIntro == value)
        return;
    m_showIntro = value;
    store(QStringLiteral("ShowIntro"), value);
    emit showIntroChanged();
}

void CoreOptions::setDadodAnimated(bool value)
{
    if (m_dadodAnimated == value)
        return;
    m_dadodAnimated = value;
    store(QStringLiteral("DadodAnimated"), value);
    emit dadodAnimatedChanged();
}

void CoreOptions::setUseExternalBrowser(bool value)
{
    if (m_useExternalBrowser == value)
        return;
    m_useExternalBrowser = value;
    store(QStringLiteral("useExternalBrowser"), value);
    emit useExternalBrowserChanged();
}

void CoreOptions::setAlarmsListSize(int value)
{
    value = qBound(int(2), value, int(10));
    if (m_alarmsListSize == value)
        return;
    m_alarmsListSize = value;
    store(QStringLiteral("Alarms/ListSize"), value);
    emit alarmsListSizeChanged();
}

void CoreOptions::setAlarmsHideBar(bool value)
{
    if (m_alarmsHideBar == value)
        return;
    m_alarmsHideBar = value;
    store(QStringLiteral("Alarms/HideBar"), value);
    emit alarmsHideBarChanged();
}

void CoreOptions::setEventsHideBar(bool value)
{
    if (m_eventsHideBar == value)
        return;
    m_eventsHideBar = value;
    store(QStringLiteral("Events/HideBar"), value);
    emit eventsHideBarChanged();
}

void CoreOptions::setGraphType(int value)
{
    value = qBound(int(0), value, int(1));
    if (m_graphType == value)
        return;
    m_graphType = value;
    emit graphTypeChanged();
    store(QStringLiteral("GraphType"), value);
}

void CoreOptions::setP1DforceCoworking(bool value)
{
    if (m_p1DforceCoworking == value)
        return;
    m_p1DforceCoworking = value;
    store(QStringLiteral("p1DforceCoworking"), value);
    emit p1DforceCoworkingChanged();
}

void CoreOptions::setP1DEnableMonopoly(bool value)
{
    if (m_p1DEnableMonopoly == value)
        return;
    m_p1DEnableMonopoly = value;
    store(QStringLiteral("p1DEnableMonopoly"), value);
    emit p1DEnableMonopolyChanged();
}

void CoreOptions::setKorvCity(bool value)
{
    if (m_korvCity == value)
        return;
    m_korvCity = value;
    store(QStringLiteral("korvCity"), value);
    emit korvCityChanged();
}

void CoreOptions::setStart3D(bool value)
{
    if (m_start3D == value)
        return;
    m_start3D = value;
    store(QStringLiteral("start3D"), value);
    emit start3DChanged();
}

void CoreOptions::setEnableSwitchTo1D(bool value)
{
    if (m_enableSwitchTo1D == value)
        return;
    m_enableSwitchTo1D = value;
    store(QStringLiteral("enableSwitchTo1D"), value);
    emit enableSwitchTo1DChanged();
}

void CoreOptions::setScaleFactor(double value)
{
    value = qBound(double(0.5), value, double(2.0));
    if (m_scaleFactor == value)
        return;
    m_scaleFactor = value;
    store(QStringLiteral("scaleFactor"), value);
    emit scaleFactorChanged();
}

void CoreOptions::setShowErrorProjectVersion(bool value)
{
    if (m_showErrorProjectVersion == value)
        return;
    m_showErrorProjectVersion = value;
    store(QStringLiteral("ErrorProjectFileVersion"), value);
    emit showErrorProjectVersionChanged();
}

void CoreOptions::setLightFilter(Vesk::Orvel::LightFilter::Enum value)
{
    if (m_lightFilter == value)
        return;
    m_lightFilter = value;
    store(QStringLiteral("Filters/LightFilter"), int(value));
    emit lightFilterChanged();
}

void CoreOptions::setLightSensFilter(Vesk::Orvel::LightSensFilter::Enum value)
{
    if (m_lightSensFilter == value)
        return;
    m_lightSensFilter = value;
    store(QStringLiteral("Filters/LightSensFilter"), int(value));
    emit lightSensFilterChanged();
}

void CoreOptions::setLightAreaFilter(Vesk::Orvel::LightAreaFilter::Enum value)
{
    if (m_lightAreaFilter == value)
        return;
    m_lightAreaFilter = value;
    store(QStringLiteral("Filters/LightAreaFilter"), int(value));
    emit lightAreaFilterChanged();
}

void CoreOptions::setClimateFilter(int value)
{
    value = qBound(int(0), value, int(1));
    if (m_climateFilter == value)
        return;
    m_climateFilter = value;
    store(QStringLiteral("Filters/ClimateFilter"), value);
    emit climateFilterChanged();
}

void CoreOptions::setShadingFilter(int value)
{
    value = qBound(int(0), value, int(1));
    if (m_shadingFilter == value)
        return;
    m_shadingFilter = value;
    store(QStringLiteral("Filters/ShadingFilter"), value);
    emit shadingFilterChanged();
}

void CoreOptions::setPanelIndex(int value)
{
    if (m_PanelIndex == value)
        return;
    m_PanelIndex = value;
    storeNoSync(QStringLiteral("PanelIndex"), value);
    emit panelIndexChanged();
}

void CoreOptions::setProjectType(const QString& value)
{
    if (m_ProjectType == value)
        return;
    m_ProjectType = value;
    store(QStringLiteral("ProjectType"), value);
    emit projectTypeChanged();
}

void CoreOptions::setEmbeddedProject(const QString& value)
{
    if (m_EmbeddedProject == value)
        return;
    m_EmbeddedProject = value;
    store(QStringLiteral("EmbeddedProject"), value);
    emit embeddedProjectChanged();
}

void CoreOptions::setProjectFile(const QString& value)
{
    if (m_ProjectFile == value)
        return;
    m_ProjectFile = value;
    store(QStringLiteral("ProjectFile"), value);
    emit projectFileChanged();
}

void CoreOptions::setProjectBrokerHost(const QString& value)
{
    if (m_ProjectBrokerHost == value)
        return;
    m_ProjectBrokerHost = value;
    store(QStringLiteral("ProjectBrokerHost"), value);
    emit projectBrokerHostChanged();
}

void CoreOptions::setProjectBrokerUserName(const QString& value)
{
    if (m_ProjectBrokerUserName == value)
        return;
    m_ProjectBrokerUserName = value;
    store(QStringLiteral("ProjectBrokerUserName"), value);
    emit projectBrokerUserNameChanged();
}

void CoreOptions::setProjectBrokerPassword(const QString& value)
{
    if (m_ProjectBrokerPassword == value)
        return;
    m_ProjectBrokerPassword = value;
    store(QStringLiteral("ProjectBrokerPassword"), value);
    emit projectBrokerPasswordChanged();
}

void CoreOptions::setProjectBrokerPort(unsigned value)
{
    value = qBound(unsigned(0), value, unsigned(65535));
    if (m_ProjectBrokerPort == value)
        return;
    m_ProjectBrokerPort = value;
    store(QStringLiteral("ProjectBrokerPort"), value);
    emit projectBrokerPortChanged();
}

void CoreOptions::setCurentCloudKey(const QString& value)
{
    if (m_currentCloudKey == value)
        return;
    m_currentCloudKey = value;
    store(QStringLiteral("CurrentCloudKey"), value);
    emit currentCloudKeyChanged();
}

void CoreOptions::setCurrentAuthUrl(const QString& value)
{
    if (m_currentAuthUrl == value)
        return;
    m_currentAuthUrl = value;
    store(QStringLiteral("CurrentAuthUrl"), value);
    emit currentAuthUrlChanged();
}

void CoreOptions::setLanguage(const QString& value)
{
    if (!kLanguages.contains(value)) {
        qWarning("unknown language code ignored");
        return;
    }
    if (m_language == value)
        return;
    m_language = value;
    emit languageChanged();
    store(QStringLiteral("Interface/Language"), value);
    if (g_languageHook)
        g_languageHook(m_language, m_showKeys);
}

void CoreOptions::setShowKeys(bool value)
{
    if (m_showKeys == value)
        return;
    m_showKeys = value;
    emit showKeysChanged();
    if (g_languageHook)
        g_languageHook(m_language, m_showKeys);
}

void CoreOptions::setDevMode(bool value)
{
    if (m_devMode == value)
        return;
    m_devMode = value;
    if (!value)
        setShowKeys(false);
    emit devModeChanged();
}

void CoreOptions::setProjectSrc(ProjectSrc::Enum value)
{
    if (m_projectSrc == value)
        return;
    m_projectSrc = value;
    emit projectSrcChanged();
}

void CoreOptions::setAuthParams(const QJsonObject& value)
{
    if (m_authParams == value)
        return;
    m_authParams = value;
    store(QStringLiteral("AuthParams"), QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)));
    emit authParamsChanged();
}

void CoreOptions::setEwsCurrentAccount(const QString& value)
{
    if (m_ewsCurrentAccount == value)
        return;
    m_ewsCurrentAccount = value;
    store(QStringLiteral("EWSCurrentAccount"), value);
    emit ewsCurrentAccountChanged(value);
}

int CoreOptions::projectUserLocationId(int projectId, int userId) const
{
    bool ok = false;
    const int id = m_settings.value(QStringLiteral("UserLocations/%1_%2").arg(projectId).arg(userId)).toString().toInt(&ok);
    return ok ? id : -1;
}

void CoreOptions::setProjectUserLocationId(int projectId, int userId, int locationId)
{
    store(QStringLiteral("UserLocations/%1_%2").arg(projectId).arg(userId), locationId);
}

// ---- cloud codes ----

void CoreOptions::writeCloud()
{
    QVariantList list;
    for (const QJsonValue& v : qAsConst(m_cloudRecent))
        list.append(v.toObject().toVariantMap());
    m_settings.setValue(QStringLiteral("CloudRecent"), list);
    sync();
    emit cloudRecentChanged();
}

static auto byKey(const QString& key)
{
    return [key](const QJsonObject& o) { return o.value(QStringLiteral("key")).toString() == key; };
}

void CoreOptions::addCloudProject(const QString& key)
{
    if (findEntry(m_cloudRecent, byKey(key)) >= 0) {
        setCurentCloudKey(key);
        return;
    }
    prependCapped(m_cloudRecent, QJsonObject{{QStringLiteral("name"), QString()}, {QStringLiteral("key"), key}});
    writeCloud();
    setCurentCloudKey(key);
}

void CoreOptions::changeCloudProject(const QString& oldKey, const QString& newKey)
{
    if (findEntry(m_cloudRecent, byKey(newKey)) >= 0) {
        setCurentCloudKey(newKey);
        return;
    }
    const int i = findEntry(m_cloudRecent, byKey(oldKey));
    if (i < 0)
        return;
    QJsonObject o = m_cloudRecent.at(i).toObject();
    o.insert(QStringLiteral("key"), newKey);
    m_cloudRecent.replace(i, o);
    writeCloud();
}

void CoreOptions::delCloudRecent(const QString& key)
{
    const int i = findEntry(m_cloudRecent, byKey(key));
    if (i < 0)
        return;
    m_cloudRecent.removeAt(i);
    writeCloud();
    if (m_currentCloudKey == key) {
        if (m_cloudRecent.isEmpty())
            setCurentCloudKey(QString());
        else
            setCurentCloudKey(m_cloudRecent.at(qMin(i, m_cloudRecent.size() - 1)).toObject().value(QStringLiteral("key")).toString());
    }
}

void CoreOptions::setCloudName(const QString& name, const QString& key)
{
    int i = findEntry(m_cloudRecent, byKey(key), true);
    if (i < 0) {
        addCloudProject(key);
        i = 0;
    }
    QJsonObject o = m_cloudRecent.at(i).toObject();
    o.insert(QStringLiteral("name"), name);
    m_cloudRecent.replace(i, o);
    moveFirst(m_cloudRecent, i);
    writeCloud();
    setCurentCloudKey(key);
}

// ---- application servers ----

static auto byIpPort(const QString& ip, int port)
{
    return [ip, port](const QJsonObject& o) {
        return o.value(QStringLiteral("ip")).toString() == ip && o.value(QStringLiteral("port")).toInt() == port;
    };
}

void CoreOptions::saveRecentServers()
{
    writeArray(QStringLiteral("ServersRecent"), m_serversRecent, kServerFields);
    sync();
    emit serversRecentChanged();
}

void CoreOptions::setCurentServer(int index)
{
    if (index != -1 && !checkIndex(index, m_serversRecent.size(), "setCurentServer"))
        return;
    m_currentServer = index;
    store(QStringLiteral("CurrentServer"), index);
}

void CoreOptions::addServerProject(const QString& ip, int port, const QString& pass, const QString& name, bool checkPass)
{
    const QJsonObject entry{{QStringLiteral("ip"), ip}, {QStringLiteral("port"), port},
                            {QStringLiteral("pass"), pass}, {QStringLiteral("checkPass"), checkPass},
                            {QStringLiteral("name"), name}};
    const int i = findEntry(m_serversRecent, byIpPort(ip, port));
    if (i >= 0) {
        m_serversRecent.replace(i, entry);
        m_currentServer = i;
    } else {
        prependCapped(m_serversRecent, entry);
        m_currentServer = 0;
    }
    m_settings.setValue(QStringLiteral("CurrentServer"), m_currentServer);
    saveRecentServers();
}

void CoreOptions::delServerRecent(const QString& ip, int port)
{
    const int i = findEntry(m_serversRecent, byIpPort(ip, port));
    if (i < 0)
        return;
    m_serversRecent.removeAt(i);
    m_currentServer = m_serversRecent.isEmpty() ? -1 : 0;
    m_settings.setValue(QStringLiteral("CurrentServer"), m_currentServer);
    saveRecentServers();
}

void CoreOptions::changeServerProject(const QString& ip, int port, const QString& newIp, int newPort,
                                      const QString& newPass, bool checkPass)
{
    const int i = findEntry(m_serversRecent, byIpPort(ip, port));
    if (i < 0)
        return;
    QJsonObject o = m_serversRecent.at(i).toObject();
    o.insert(QStringLiteral("ip"), newIp);
    o.insert(QStringLiteral("port"), newPort);
    o.insert(QStringLiteral("pass"), newPass);
    o.insert(QStringLiteral("checkPass"), checkPass);
    m_serversRecent.replace(i, o);
    saveRecentServers();
}

void CoreOptions::setServerName(const QString& name, const QString& ip, int port)
{
    const int i = findEntry(m_serversRecent, byIpPort(ip, port), true);
    if (i < 0)
        return;
    QJsonObject o = m_serversRecent.at(i).toObject();
    o.insert(QStringLiteral("name"), name);
    m_serversRecent.replace(i, o);
    moveFirst(m_serversRecent, i);
    m_currentServer = 0;
    m_settings.setValue(QStringLiteral("CurrentServer"), m_currentServer);
    saveRecentServers();
}

// ---- project files ----

void CoreOptions::writeFiles()
{
    writeArray(QStringLiteral("FilesRecent"), m_filesRecent, kFileFields);
    m_settings.setValue(QStringLiteral("CurrentFileProject"), m_currentFileProject);
    sync();
    emit filesRecentChanged();
}

void CoreOptions::setCurrentFileIndex(int index)
{
    m_currentFileProject = index;
}

static auto byPath(const QString& path)
{
    return [path](const QJsonObject& o) { return o.value(QStringLiteral("path")).toString() == path; };
}

void CoreOptions::addFileProject(const QString& path)
{
    const int i = findEntry(m_filesRecent, byPath(path));
    if (i >= 0) {
        setCurrentFileProject(m_filesRecent.at(i).toObject().value(QStringLiteral("name")).toString(), path);
        return;
    }
    prependCapped(m_filesRecent, QJsonObject{{QStringLiteral("name"), QString()}, {QStringLiteral("path"), path}});
    setCurrentFileIndex(qMin(m_currentFileProject, m_filesRecent.size() - 1));
    writeFiles();
}

void CoreOptions::changeFileProject(int idx, const QString& path)
{
    if (!checkIndex(idx, m_filesRecent.size(), "changeFileProject"))
        return;
    QJsonObject o = m_filesRecent.at(idx).toObject();
    o.insert(QStringLiteral("path"), path);
    m_filesRecent.replace(idx, o);
    writeFiles();
}

void CoreOptions::delFileProject(int idx)
{
    if (!checkIndex(idx, m_filesRecent.size(), "delFileProject"))
        return;
    m_filesRecent.removeAt(idx);
    if (m_currentFileProject >= idx)
        setCurrentFileIndex(m_currentFileProject - 1);
    if (m_currentFileProject >= m_filesRecent.size())
        setCurrentFileIndex(m_filesRecent.size() - 1);
    writeFiles();
}

void CoreOptions::setCurrentFileProject(const QString& name, const QString& path)
{
    const int i = findEntry(m_filesRecent, byPath(path));
    if (i < 0)
        return;
    QJsonObject o = m_filesRecent.at(i).toObject();
    o.insert(QStringLiteral("name"), name);
    m_filesRecent.replace(i, o);
    moveFirst(m_filesRecent, i);
    setCurrentFileIndex(0);
    writeFiles();
}

// ---- brokers ----

void CoreOptions::writeIot()
{
    writeArray(QStringLiteral("IotRecent"), m_iotRecent, kIotFields);
    m_settings.setValue(QStringLiteral("CurrentIotProject"), m_currentIotProject);
    sync();
    emit iotRecentChanged();
}

void CoreOptions::setCurrentIotIndex(int index)
{
    m_currentIotProject = index;
}

static auto byHostPort(const QString& host, int port)
{
    return [host, port](const QJsonObject& o) {
        return o.value(QStringLiteral("host")).toString() == host && o.value(QStringLiteral("port")).toInt() == port;
    };
}

void CoreOptions::addIotProject(const QString& host, int port, int webport, const QString& user,
                                const QString& pass, bool ssl)
{
    const int i = findEntry(m_iotRecent, byHostPort(host, port));
    if (i >= 0) {
        setCurrentIotIndex(i);
        store(QStringLiteral("CurrentIotProject"), i);
        emit iotRecentChanged();
        return;
    }
    prependCapped(m_iotRecent, QJsonObject{{QStringLiteral("name"), QString()}, {QStringLiteral("host"), host},
                                           {QStringLiteral("port"), port}, {QStringLiteral("webport"), webport},
                                           {QStringLiteral("user"), user}, {QStringLiteral("pass"), pass},
                                           {QStringLiteral("ssl"), ssl}});
    setCurrentIotIndex(0);
    writeIot();
}

void CoreOptions::changeIotProject(int idx, const QString& host, int port, int webport, const QString& user,
                                   const QString& pass, bool ssl)
{
    if (!checkIndex(idx, m_iotRecent.size(), "changeIotProject"))
        return;
    QJsonObject o = m_iotRecent.at(idx).toObject();
    o.insert(QStringLiteral("host"), host);
    o.insert(QStringLiteral("port"), port);
    o.insert(QStringLiteral("webport"), webport);
    o.insert(QStringLiteral("user"), user);
    o.insert(QStringLiteral("pass"), pass);
    o.insert(QStringLiteral("ssl"), ssl);
    m_iotRecent.replace(idx, o);
    writeIot();
}

void CoreOptions::delIotProject(int idx)
{
    if (!checkIndex(idx, m_iotRecent.size(), "delIotProject"))
        return;
    m_iotRecent.removeAt(idx);
    if (idx < m_currentIotProject)
        setCurrentIotIndex(m_currentIotProject - 1);
    if (m_currentIotProject >= m_iotRecent.size())
        setCurrentIotIndex(m_iotRecent.size() - 1);
    writeIot();
}

void CoreOptions::setCurrentIotProject(const QString& name, const QString& host, int port)
{
    const int i = findEntry(m_iotRecent, byHostPort(host, port));
    if (i < 0)
        return;
    QJsonObject o = m_iotRecent.at(i).toObject();
    o.insert(QStringLiteral("name"), name);
    m_iotRecent.replace(i, o);
    moveFirst(m_iotRecent, i);
    setCurrentIotIndex(0);
    writeIot();
}

// ---- sign-in servers ----

void CoreOptions::writeAuth()
{
    writeArray(QStringLiteral("AuthRecent"), m_authRecent, kAuthFields);
    sync();
    emit authRecentChanged();
}

static auto byUrl(const QString& url)
{
    return [url](const QJsonObject& o) { return o.value(QStringLiteral("url")).toString() == url; };
}

void CoreOptions::addAuthUrl(const QString& url)
{
    const int i = findEntry(m_authRecent, byUrl(url));
    if (i >= 0)
        moveFirst(m_authRecent, i);
    else
        prependCapped(m_authRecent, QJsonObject{{QStringLiteral("url"), url}});
    writeAuth();
}

void CoreOptions::delAuthUrl(int idx)
{
    if (!checkIndex(idx, m_authRecent.size(), "delAuthUrl"))
        return;
    m_authRecent.removeAt(idx);
    writeAuth();
}

void CoreOptions::setAuthName(const QString& name, const QString& url)
{
    const int i = findEntry(m_authRecent, byUrl(url));
    if (i < 0)
        return;
    QJsonObject o = m_authRecent.at(i).toObject();
    o.insert(QStringLiteral("name"), name);
    m_authRecent.replace(i, o);
    moveFirst(m_authRecent, i);
    writeAuth();
}

// ---- meeting-room accounts ----

void CoreOptions::writeEws()
{
    writeArray(QStringLiteral("EWSAccounts"), m_ewsAccounts, kEwsFields);
    sync();
    emit ewsAccountsChanged();
}

static auto byAccount(const QString& login, const QString& domain)
{
    return [login, domain](const QJsonObject& o) {
        return o.value(QStringLiteral("login")).toString() == login
            && o.value(QStringLiteral("domain")).toString() == domain;
    };
}

static QJsonObject account(const QString& login, const QString& password, bool impersonate, const QString& host,
                           const QString& domain)
{
    return QJsonObject{{QStringLiteral("login"), login}, {QStringLiteral("password"), password},
                       {QStringLiteral("impersonate"), impersonate}, {QStringLiteral("host"), host},
                       {QStringLiteral("domain"), domain}};
}

void CoreOptions::addEWSAccount(const QString& login, const QString& password, bool impersonate,
                                const QString& host, const QString& domain)
{
    if (findEntry(m_ewsAccounts, byAccount(login, domain)) >= 0) {
        qWarning("ews account already exist");
        return;
    }
    m_ewsAccounts.append(account(login, password, impersonate, host, domain));
    writeEws();
}

void CoreOptions::changeEWSAccount(const QString& oldLogin, const QString& oldDomain, const QString& login,
                                   const QString& password, bool impersonate, const QString& host,
                                   const QString& domain)
{
    const int i = findEntry(m_ewsAccounts, byAccount(oldLogin, oldDomain));
    if (i < 0)
        return;
    m_ewsAccounts.replace(i, account(login, password, impersonate, host, domain));
    writeEws();
}

void CoreOptions::deleteEWSAccount(const QString& login, const QString& domain)
{
    const int i = findEntry(m_ewsAccounts, byAccount(login, domain));
    if (i < 0)
        return;
    m_ewsAccounts.removeAt(i);
    writeEws();
}

} // namespace Vesk::Orvel::System
