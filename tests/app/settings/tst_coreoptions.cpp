#include "app/settings/CoreOptions.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>

using namespace Vesk::Orvel;
using Vesk::Orvel::System::CoreOptions;

namespace {

void wipe()
{
    QFile::remove(CoreOptions::settingsPath());
}

QString fileText()
{
    QFile f(CoreOptions::settingsPath());
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

QByteArray notifyOf(const QObject& o, const char* property)
{
    const QMetaProperty p = o.metaObject()->property(o.metaObject()->indexOfProperty(property));
    return QByteArray("2") + p.notifySignal().methodSignature();
}

QString names(const QJsonArray& list, const char* field)
{
    QStringList out;
    for (const QJsonValue& v : list)
        out << v.toObject().value(QLatin1String(field)).toVariant().toString();
    return out.join(QLatin1Char(','));
}

bool ownerOnly(const QString& path)
{
    const QFile::Permissions p = QFile(path).permissions();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return (p & (QFile::ReadOwner | QFile::WriteOwner)) == (QFile::ReadOwner | QFile::WriteOwner) && !(p & others);
}

} // namespace

class tst_CoreOptions : public QObject
{
    Q_OBJECT

private slots:
    // Every message of the whole suite is kept, so that no secret any test stores shows up in one.
    void initTestCase() { m_suiteLog.reset(new BelvoTest::MessageCapture); }
    void cleanupTestCase();
    void init() { wipe(); }

    void keys_data();
    void keys();
    void emitBeforeWrite_data();
    void emitBeforeWrite();
    void currentServerSyncsSilently();
    void panelIndex();
    void languageHook();
    void languageFromLocale_data();
    void languageFromLocale();
    void devModeClearsShowKeys();
    void cloudList();
    void cloudCap();
    void serverList();
    void fileList();
    void iotList();
    void authList();
    void ewsAccounts();
    void indexesOutsideIgnored();
    void fileModeAndSecrets();
    void secretsInEveryForm();
    void globalInstance();

private:
    QScopedPointer<BelvoTest::MessageCapture> m_suiteLog;
};

void tst_CoreOptions::cleanupTestCase()
{
    const QStringList secrets{"Secret", "secret", "KMWB63hejd05", "otherDemoPw", "pw1", "pw2", "pw3", "urlPw"};
    QVERIFY(m_suiteLog->messages().size() > 0);
    for (const QString& text : m_suiteLog->texts())
        for (const QString& secret : secrets)
            QVERIFY2(!text.contains(secret), qPrintable(text));
    m_suiteLog.reset();
}

void tst_CoreOptions::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("def");
    QTest::addColumn<QVariant>("sample");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("bad");
    QTest::newRow("useFerroProto") << QStringLiteral("useFerroProto") << QByteArray("useFerroProto") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("useJSONPacketsInDemo") << QStringLiteral("useJSONPacketsInDemo") << QByteArray("useJSONPacketsInDemo") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("useTokenLocationID") << QStringLiteral("useTokenLocationID") << QByteArray("useTokenLocationID") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("interfaceV5") << QStringLiteral("interfaceV5") << QByteArray("interfaceV5") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("useInternalChartKey") << QStringLiteral("useInternalChartKey") << QByteArray("useInternalChartKey") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("Logging/MaxLogDataLen") << QStringLiteral("Logging/MaxLogDataLen") << QByteArray("maxLogDataLen") << QVariant::fromValue(8192) << QVariant::fromValue(100) << false << QStringLiteral("x1");
    QTest::newRow("Logging/PageQueryLimit") << QStringLiteral("Logging/PageQueryLimit") << QByteArray("pageQueryLimit") << QVariant::fromValue(100) << QVariant::fromValue(50) << false << QStringLiteral("x1");
    QTest::newRow("Logging/RawQueryLimit") << QStringLiteral("Logging/RawQueryLimit") << QByteArray("rawQueryLimit") << QVariant::fromValue(1000) << QVariant::fromValue(500) << false << QStringLiteral("x1");
    QTest::newRow("Logging/PendingQueryTimeout") << QStringLiteral("Logging/PendingQueryTimeout") << QByteArray("pendingQueryTimeout") << QVariant::fromValue(30000) << QVariant::fromValue(1000) << false << QStringLiteral("x1");
    QTest::newRow("Logging/IgnoreLoggable") << QStringLiteral("Logging/IgnoreLoggable") << QByteArray("ignoreLoggable") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("Logging/EnableEngineryDefaultType") << QStringLiteral("Logging/EnableEngineryDefaultType") << QByteArray("enableEngineryDefaultType") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("Logging/UnexpectedRowView") << QStringLiteral("Logging/UnexpectedRowView") << QByteArray("unexpectedRowView") << QVariant::fromValue(UnexpectedRowView::Drop) << QVariant::fromValue(UnexpectedRowView::Show) << false << QStringLiteral("99");
    QTest::newRow("Logging/DuvovodazColumnView") << QStringLiteral("Logging/DuvovodazColumnView") << QByteArray("duvovodazColumnView") << QVariant::fromValue(DuvovodazColumnView::HideIfSingleValue) << QVariant::fromValue(DuvovodazColumnView::ShowAlways) << false << QStringLiteral("99");
    QTest::newRow("disableDeviceControl") << QStringLiteral("disableDeviceControl") << QByteArray("disableDeviceControl") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("CloudConnectionAttemps") << QStringLiteral("CloudConnectionAttemps") << QByteArray("cloudConnectionAttemps") << QVariant::fromValue(3) << QVariant::fromValue(7) << false << QStringLiteral("x1");
    QTest::newRow("IOTConnectionAttemps") << QStringLiteral("IOTConnectionAttemps") << QByteArray("iotConnectionAttemps") << QVariant::fromValue(3) << QVariant::fromValue(0) << false << QStringLiteral("x1");
    QTest::newRow("useProxy") << QStringLiteral("useProxy") << QByteArray("useProxy") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("clientName") << QStringLiteral("clientName") << QByteArray("clientName") << QVariant::fromValue(QString()) << QVariant::fromValue(QStringLiteral("desk 1")) << false << QStringLiteral("");
    QTest::newRow("Interface/Skin") << QStringLiteral("Interface/Skin") << QByteArray("skin") << QVariant::fromValue(QStringLiteral("Belvo")) << QVariant::fromValue(QStringLiteral("Dark")) << false << QStringLiteral("");
    QTest::newRow("useHelp") << QStringLiteral("useHelp") << QByteArray("useHelp") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("useAA") << QStringLiteral("useAA") << QByteArray("useAntialiasing") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("AntialiasingSamples") << QStringLiteral("AntialiasingSamples") << QByteArray("antialiasingSamples") << QVariant::fromValue(4u) << QVariant::fromValue(8u) << false << QStringLiteral("x1");
    QTest::newRow("fullScreen") << QStringLiteral("fullScreen") << QByteArray("fullScreen") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("Video/ShowCursor") << QStringLiteral("Video/ShowCursor") << QByteArray("showCursor") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("mute") << QStringLiteral("mute") << QByteArray("mute") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("baloonScale") << QStringLiteral("baloonScale") << QByteArray("baloonScale") << QVariant::fromValue(100) << QVariant::fromValue(40) << false << QStringLiteral("x1");
    QTest::newRow("Labels/labelsOnAllLevels") << QStringLiteral("Labels/labelsOnAllLevels") << QByteArray("labelsOnAllLevels") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("Labels/showLabels") << QStringLiteral("Labels/showLabels") << QByteArray("showLabels") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("Labels/IgnoreLabelable") << QStringLiteral("Labels/IgnoreLabelable") << QByteArray("ignoreLabelable") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("ShowLightAreasEweryWhere") << QStringLiteral("ShowLightAreasEweryWhere") << QByteArray("laEweryWhere") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("uiHeight") << QStringLiteral("uiHeight") << QByteArray("uiHeight") << QVariant::fromValue(18u) << QVariant::fromValue(24u) << false << QStringLiteral("x1");
    QTest::newRow("Orientation") << QStringLiteral("Orientation") << QByteArray("orientation") << QVariant::fromValue(QStringLiteral("Auto")) << QVariant::fromValue(QStringLiteral("Portrait")) << false << QStringLiteral("Sideways");
    QTest::newRow("ShowIntro") << QStringLiteral("ShowIntro") << QByteArray("showIntro") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("DadodAnimated") << QStringLiteral("DadodAnimated") << QByteArray("dadodAnimated") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("useExternalBrowser") << QStringLiteral("useExternalBrowser") << QByteArray("useExternalBrowser") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("Alarms/ListSize") << QStringLiteral("Alarms/ListSize") << QByteArray("alarmsListSize") << QVariant::fromValue(3) << QVariant::fromValue(5) << false << QStringLiteral("x1");
    QTest::newRow("Alarms/HideBar") << QStringLiteral("Alarms/HideBar") << QByteArray("alarmsHideBar") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("Events/HideBar") << QStringLiteral("Events/HideBar") << QByteArray("eventsHideBar") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("GraphType") << QStringLiteral("GraphType") << QByteArray("graphType") << QVariant::fromValue(0) << QVariant::fromValue(1) << false << QStringLiteral("x1");
    QTest::newRow("p1DforceCoworking") << QStringLiteral("p1DforceCoworking") << QByteArray("p1DforceCoworking") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("p1DEnableMonopoly") << QStringLiteral("p1DEnableMonopoly") << QByteArray("p1DEnableMonopoly") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("korvCity") << QStringLiteral("korvCity") << QByteArray("korvCity") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("start3D") << QStringLiteral("start3D") << QByteArray("start3D") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("enableSwitchTo1D") << QStringLiteral("enableSwitchTo1D") << QByteArray("enableSwitchTo1D") << QVariant::fromValue(false) << QVariant::fromValue(true) << false << QStringLiteral("maybe");
    QTest::newRow("scaleFactor") << QStringLiteral("scaleFactor") << QByteArray("scaleFactor") << QVariant::fromValue(1.0) << QVariant::fromValue(1.5) << false << QStringLiteral("x1");
    QTest::newRow("ErrorProjectFileVersion") << QStringLiteral("ErrorProjectFileVersion") << QByteArray("showErrorProjectVersion") << QVariant::fromValue(true) << QVariant::fromValue(false) << false << QStringLiteral("maybe");
    QTest::newRow("Filters/LightFilter") << QStringLiteral("Filters/LightFilter") << QByteArray("lightFilter") << QVariant::fromValue(LightFilter::Brightness) << QVariant::fromValue(LightFilter::DaliGroups) << false << QStringLiteral("99");
    QTest::newRow("Filters/LightSensFilter") << QStringLiteral("Filters/LightSensFilter") << QByteArray("lightSensFilter") << QVariant::fromValue(LightSensFilter::Address) << QVariant::fromValue(LightSensFilter::HoldTime) << false << QStringLiteral("99");
    QTest::newRow("Filters/LightAreaFilter") << QStringLiteral("Filters/LightAreaFilter") << QByteArray("lightAreaFilter") << QVariant::fromValue(LightAreaFilter::State) << QVariant::fromValue(LightAreaFilter::Hysteresis) << false << QStringLiteral("99");
    QTest::newRow("Filters/ClimateFilter") << QStringLiteral("Filters/ClimateFilter") << QByteArray("climateFilter") << QVariant::fromValue(0) << QVariant::fromValue(1) << false << QStringLiteral("x1");
    QTest::newRow("Filters/ShadingFilter") << QStringLiteral("Filters/ShadingFilter") << QByteArray("shadingFilter") << QVariant::fromValue(0) << QVariant::fromValue(1) << false << QStringLiteral("x1");
    QTest::newRow("PanelIndex") << QStringLiteral("PanelIndex") << QByteArray("PanelIndex") << QVariant::fromValue(-2) << QVariant::fromValue(3) << false << QStringLiteral("x1");
    QTest::newRow("ProjectType") << QStringLiteral("ProjectType") << QByteArray("ProjectType") << QVariant::fromValue(QStringLiteral("embedded")) << QVariant::fromValue(QStringLiteral("cloud")) << false << QStringLiteral("");
    QTest::newRow("EmbeddedProject") << QStringLiteral("EmbeddedProject") << QByteArray("EmbeddedProject") << QVariant::fromValue(QStringLiteral("://Project1")) << QVariant::fromValue(QStringLiteral("://Project2")) << false << QStringLiteral("");
    QTest::newRow("ProjectFile") << QStringLiteral("ProjectFile") << QByteArray("ProjectFile") << QVariant::fromValue(QString()) << QVariant::fromValue(QStringLiteral("/tmp/a.zip")) << false << QStringLiteral("");
    QTest::newRow("ProjectBrokerHost") << QStringLiteral("ProjectBrokerHost") << QByteArray("ProjectBrokerHost") << QVariant::fromValue(QString()) << QVariant::fromValue(QStringLiteral("127.0.0.1")) << false << QStringLiteral("");
    QTest::newRow("ProjectBrokerUserName") << QStringLiteral("ProjectBrokerUserName") << QByteArray("ProjectBrokerUserName") << QVariant::fromValue(QString()) << QVariant::fromValue(QStringLiteral("operator")) << false << QStringLiteral("");
    QTest::newRow("ProjectBrokerPassword") << QStringLiteral("ProjectBrokerPassword") << QByteArray("ProjectBrokerPassword") << QVariant::fromValue(QString()) << QVariant::fromValue(QStringLiteral("brokerSecret1")) << false << QStringLiteral("");
    QTest::newRow("ProjectBrokerPort") << QStringLiteral("ProjectBrokerPort") << QByteArray("ProjectBrokerPort") << QVariant::fromValue(1883u) << QVariant::fromValue(8883u) << false << QStringLiteral("x1");
    QTest::newRow("ProjectBrokerSSL") << QStringLiteral("ProjectBrokerSSL") << QByteArray("ProjectBrokerSSL") << QVariant::fromValue(false) << QVariant::fromValue(true) << true << QStringLiteral("maybe");
    QTest::newRow("CurrentCloudKey") << QStringLiteral("CurrentCloudKey") << QByteArray("currentCloudKey") << QVariant::fromValue(QString()) << QVariant::fromValue(QStringLiteral("123456789012")) << false << QStringLiteral("");
    QTest::newRow("CurrentAuthUrl") << QStringLiteral("CurrentAuthUrl") << QByteArray("currentAuthUrl") << QVariant::fromValue(QString()) << QVariant::fromValue(QStringLiteral("http://127.0.0.1:1/")) << false << QStringLiteral("");
    QTest::newRow("Logging/HttpServerAddress") << QStringLiteral("Logging/HttpServerAddress") << QByteArray("httpServerAddress") << QVariant::fromValue(QStringLiteral("127.0.0.1")) << QVariant::fromValue(QStringLiteral("0.0.0.0")) << true << QStringLiteral("");
    QTest::newRow("Logging/HttpServerPort") << QStringLiteral("Logging/HttpServerPort") << QByteArray("httpServerPort") << QVariant::fromValue(58080) << QVariant::fromValue(1234) << true << QStringLiteral("x1");
    QTest::newRow("Limits/MaxArchiveSize") << QStringLiteral("Limits/MaxArchiveSize") << QByteArray("maxArchiveSize") << QVariant::fromValue(Q_INT64_C(536870912)) << QVariant::fromValue(Q_INT64_C(1024)) << true << QStringLiteral("x1");
    QTest::newRow("Demo/CloudCode") << QStringLiteral("Demo/CloudCode") << QByteArray("demoCloudCode") << QVariant::fromValue(QStringLiteral("612093706151")) << QVariant::fromValue(QStringLiteral("111111111111")) << true << QStringLiteral("");
    QTest::newRow("Demo/EwsPassword") << QStringLiteral("Demo/EwsPassword") << QByteArray("demoEwsPassword") << QVariant::fromValue(QStringLiteral("KMWB63hejd05")) << QVariant::fromValue(QStringLiteral("otherDemoPw")) << true << QStringLiteral("");
    QTest::newRow("Demo/EwsUrl") << QStringLiteral("Demo/EwsUrl") << QByteArray("demoEwsUrl") << QVariant::fromValue(QStringLiteral("https://mail.demo.invalid/EWS/Exchange.asmx")) << QVariant::fromValue(QStringLiteral("https://127.0.0.1:4443/EWS/Exchange.asmx")) << true << QStringLiteral("");
    QTest::newRow("Support/MakerEmail") << QStringLiteral("Support/MakerEmail") << QByteArray("supportMakerEmail") << QVariant::fromValue(QStringLiteral("support@marwen.example")) << QVariant::fromValue(QStringLiteral("help@maker.test")) << true << QStringLiteral("");
    QTest::newRow("Support/OemEmail") << QStringLiteral("Support/OemEmail") << QByteArray("supportOemEmail") << QVariant::fromValue(QStringLiteral("support@belvo.example")) << QVariant::fromValue(QStringLiteral("desk@customer.test")) << true << QStringLiteral("");
}

void tst_CoreOptions::keys()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, def);
    QFETCH(QVariant, sample);
    QFETCH(bool, readOnly);
    QFETCH(QString, bad);

    {
        CoreOptions o;
        QVERIFY2(o.metaObject()->indexOfProperty(property) >= 0, property.constData());
        QCOMPARE(o.property(property), def);
        if (!readOnly) {
            QSignalSpy spy(&o, notifyOf(o, property).constData());
            QVERIFY(o.setProperty(property, sample));
            QCOMPARE(spy.count(), 1);
            QVERIFY(o.setProperty(property, sample));
            QCOMPARE(spy.count(), 1);
            QCOMPARE(o.property(property), sample);
        }
    }
    if (readOnly) {
        QSettings s(CoreOptions::settingsPath(), QSettings::IniFormat);
        s.setValue(key, sample);
    }
    {
        CoreOptions fresh;
        QCOMPARE(fresh.property(property), sample);
    }
    if (!bad.isEmpty()) {
        {
            QSettings s(CoreOptions::settingsPath(), QSettings::IniFormat);
            s.setValue(key, bad);
        }
        BelvoTest::MessageCapture cap;
        CoreOptions fresh;
        QCOMPARE(fresh.property(property), def);
        QCOMPARE(cap.texts(QtWarningMsg).filter(key).size(), 1);
    }
}

void tst_CoreOptions::emitBeforeWrite_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("skin") << QByteArray("skin") << QStringLiteral("Interface/Skin") << QVariant(QStringLiteral("Dark"));
    QTest::newRow("language") << QByteArray("language") << QStringLiteral("Interface/Language") << QVariant(QStringLiteral("fi"));
    QTest::newRow("graphType") << QByteArray("graphType") << QStringLiteral("GraphType") << QVariant(1);
}

void tst_CoreOptions::emitBeforeWrite()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    CoreOptions o;
    bool seen = false;
    bool inFileAtSignal = true;
    const int idx = o.metaObject()->indexOfProperty(property);
    const QMetaMethod notify = o.metaObject()->property(idx).notifySignal();
    QObject probe;
    QSignalSpy spy(&o, (QByteArray("2") + notify.methodSignature()).constData());
    auto check = [&] {
        seen = true;
        inFileAtSignal = fileText().contains(key.section(QLatin1Char('/'), -1) + QLatin1Char('='));
    };
    if (property == "skin")
        connect(&o, &CoreOptions::skinChanged, &probe, check);
    else if (property == "language")
        connect(&o, &CoreOptions::languageChanged, &probe, check);
    else
        connect(&o, &CoreOptions::graphTypeChanged, &probe, check);
    QVERIFY(o.setProperty(property, value));
    QVERIFY(seen);
    QVERIFY(!inFileAtSignal);
    QVERIFY(fileText().contains(key.section(QLatin1Char('/'), -1) + QLatin1Char('=')));
}

void tst_CoreOptions::currentServerSyncsSilently()
{
    CoreOptions o;
    o.addServerProject(QStringLiteral("127.0.0.1"), 1, QString(), QStringLiteral("a"), false);
    QSignalSpy spy(&o, &CoreOptions::serversRecentChanged);
    QFile::remove(CoreOptions::settingsPath());
    o.setCurentServer(0);   // unchanged value still writes the file
    QCOMPARE(spy.count(), 0);
    QVERIFY(fileText().contains(QStringLiteral("CurrentServer=0")));
}

void tst_CoreOptions::panelIndex()
{
    {
        CoreOptions o;
        QCOMPARE(o.PanelIndex(), -2);
        QSignalSpy spy(&o, &CoreOptions::panelIndexChanged);
        o.setPanelIndex(4);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!fileText().contains(QStringLiteral("PanelIndex")));   // no sync of its own
    }
    CoreOptions fresh;   // QSettings writes pending values when it goes away
    QCOMPARE(fresh.PanelIndex(), 4);
}

void tst_CoreOptions::languageHook()
{
    QStringList calls;
    CoreOptions::setLanguageHook([&calls](const QString& code, bool keys) {
        calls << QStringLiteral("%1 %2 %3").arg(code).arg(keys).arg(fileText().contains(QStringLiteral("Language=") + code));
    });
    CoreOptions o;
    o.setLanguage(QStringLiteral("es"));
    o.setShowKeys(true);
    o.setLanguage(QStringLiteral("es"));
    CoreOptions::setLanguageHook(nullptr);
    QCOMPARE(calls, QStringList({QStringLiteral("es 0 1"), QStringLiteral("es 1 1")}));
}

void tst_CoreOptions::languageFromLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::newRow("ru") << QStringLiteral("ru_RU.UTF-8") << QStringLiteral("ru");
    QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("en");
}

void tst_CoreOptions::languageFromLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    if (qEnvironmentVariableIsSet("BELVO_LANGUAGE_CHILD"))
        QSKIP("child run");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("BELVO_LANGUAGE_CHILD"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("printLanguage")});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.readAllStandardOutput().contains(("LANGUAGE=" + code).toUtf8()), qPrintable(locale));
}

void tst_CoreOptions::devModeClearsShowKeys()
{
    CoreOptions o;
    o.setDevMode(true);
    o.setShowKeys(true);
    QSignalSpy keys(&o, &CoreOptions::showKeysChanged);
    QSignalSpy dev(&o, &CoreOptions::devModeChanged);
    o.setDevMode(false);
    QVERIFY(!o.showKeys());
    QCOMPARE(keys.count(), 1);
    QCOMPARE(dev.count(), 1);
}

void tst_CoreOptions::cloudList()
{
    CoreOptions o;
    o.addCloudProject(QStringLiteral("111111111111"));
    o.addCloudProject(QStringLiteral("222222222222"));
    QCOMPARE(names(o.cloudRecent(), "key"), QStringLiteral("222222222222,111111111111"));
    o.addCloudProject(QStringLiteral("111111111111"));   // present: current only
    QCOMPARE(names(o.cloudRecent(), "key"), QStringLiteral("222222222222,111111111111"));
    QCOMPARE(o.currentCloudKey(), QStringLiteral("111111111111"));
    o.setCloudName(QStringLiteral("home"), QStringLiteral("111111111111"));
    QCOMPARE(names(o.cloudRecent(), "name"), QStringLiteral("home,"));
    o.changeCloudProject(QStringLiteral("111111111111"), QStringLiteral("333333333333"));
    QCOMPARE(names(o.cloudRecent(), "key"), QStringLiteral("333333333333,222222222222"));
    QCOMPARE(names(o.cloudRecent(), "name"), QStringLiteral("home,"));
    o.changeCloudProject(QStringLiteral("x"), QStringLiteral("222222222222"));   // new exists: current only
    QCOMPARE(o.currentCloudKey(), QStringLiteral("222222222222"));
    o.delCloudRecent(QStringLiteral("222222222222"));   // was current and last: the new last
    QCOMPARE(o.currentCloudKey(), QStringLiteral("333333333333"));
    o.setCloudName(QStringLiteral("new"), QStringLiteral("444444444444"));   // absent: added, named
    QCOMPARE(names(o.cloudRecent(), "key"), QStringLiteral("444444444444,333333333333"));
    QCOMPARE(names(o.cloudRecent(), "name"), QStringLiteral("new,home"));
    o.delCloudRecent(QStringLiteral("444444444444"));
    QCOMPARE(o.currentCloudKey(), QStringLiteral("333333333333"));
    o.delCloudRecent(QStringLiteral("333333333333"));
    QCOMPARE(o.currentCloudKey(), QString());
    o.addCloudProject(QStringLiteral("555555555555"));
    CoreOptions fresh;
    QCOMPARE(fresh.cloudRecent(), o.cloudRecent());
}

void tst_CoreOptions::cloudCap()
{
    CoreOptions o;
    for (int i = 0; i < 101; ++i)
        o.addCloudProject(QString::number(100000000000LL + i));
    QCOMPARE(o.cloudRecent().size(), 100);
    QCOMPARE(o.cloudRecent().first().toObject().value(QLatin1String("key")).toString(), QStringLiteral("100000000100"));
    QCOMPARE(o.cloudRecent().last().toObject().value(QLatin1String("key")).toString(), QStringLiteral("100000000001"));
    for (int i = 0; i < 101; ++i)
        o.addFileProject(QStringLiteral("/p/%1").arg(i));
    QCOMPARE(o.filesRecent().size(), 100);
    QCOMPARE(CoreOptions().filesRecent().size(), 100);
}

void tst_CoreOptions::serverList()
{
    const QString ip = QStringLiteral("127.0.0.1");
    CoreOptions o;
    QCOMPARE(o.currentServer(), -1);
    o.addServerProject(ip, 1, QStringLiteral("p1"), QStringLiteral("a"), true);
    o.addServerProject(ip, 2, QStringLiteral("p2"), QStringLiteral("b"), false);
    QCOMPARE(names(o.serversRecent(), "port"), QStringLiteral("2,1"));
    QCOMPARE(o.currentServer(), 0);
    o.addServerProject(ip, 1, QStringLiteral("p3"), QStringLiteral("c"), false);   // replaced in place
    QCOMPARE(names(o.serversRecent(), "name"), QStringLiteral("b,c"));
    QCOMPARE(o.currentServer(), 1);
    o.changeServerProject(ip, 1, ip, 3, QStringLiteral("p4"), true);
    QCOMPARE(names(o.serversRecent(), "port"), QStringLiteral("2,3"));
    QCOMPARE(names(o.serversRecent(), "name"), QStringLiteral("b,c"));
    o.setServerName(QStringLiteral("z"), ip, 3);
    QCOMPARE(names(o.serversRecent(), "name"), QStringLiteral("z,b"));
    QCOMPARE(o.currentServer(), 0);
    {
        CoreOptions fresh;
        QCOMPARE(fresh.serversRecent(), o.serversRecent());
        QCOMPARE(fresh.serversRecent().at(0).toObject().value(QLatin1String("checkPass")), QJsonValue(true));
        QCOMPARE(fresh.serversRecent().at(0).toObject().value(QLatin1String("pass")), QJsonValue(QStringLiteral("p4")));
    }
    o.delServerRecent(ip, 9);   // no match
    QCOMPARE(o.serversRecent().size(), 2);
    o.delServerRecent(ip, 3);
    QCOMPARE(o.currentServer(), 0);
    o.delServerRecent(ip, 2);
    QCOMPARE(o.currentServer(), -1);
}

void tst_CoreOptions::fileList()
{
    CoreOptions o;
    o.addFileProject(QStringLiteral("/a"));
    QCOMPARE(o.currentFileProject(), -1);   // limited to the last valid index, never raised
    o.setCurrentFileProject(QStringLiteral("A"), QStringLiteral("/a"));
    QCOMPARE(o.currentFileProject(), 0);
    o.addFileProject(QStringLiteral("/b"));
    o.addFileProject(QStringLiteral("/c"));
    QCOMPARE(names(o.filesRecent(), "path"), QStringLiteral("/c,/b,/a"));
    QCOMPARE(o.currentFileProject(), 0);   // numeric index kept while entries shift
    o.addFileProject(QStringLiteral("/a"));   // present: named, moved first
    QCOMPARE(names(o.filesRecent(), "path"), QStringLiteral("/a,/c,/b"));
    QCOMPARE(names(o.filesRecent(), "name"), QStringLiteral("A,,"));
    o.changeFileProject(2, QStringLiteral("/d"));
    QCOMPARE(names(o.filesRecent(), "path"), QStringLiteral("/a,/c,/d"));
    o.setCurrentFileProject(QStringLiteral("D"), QStringLiteral("/d"));
    QCOMPARE(o.currentFileProject(), 0);
    o.delFileProject(1);
    QCOMPARE(o.currentFileProject(), 0);
    o.delFileProject(0);
    QCOMPARE(o.currentFileProject(), -1);
    QCOMPARE(names(o.filesRecent(), "path"), QStringLiteral("/c"));
    QCOMPARE(CoreOptions().filesRecent(), o.filesRecent());
}

void tst_CoreOptions::iotList()
{
    CoreOptions o;
    o.addIotProject(QStringLiteral("h1"), 1883, 80, QStringLiteral("u1"), QStringLiteral("s1"), false);
    o.addIotProject(QStringLiteral("h2"), 1883, 81, QStringLiteral("u2"), QStringLiteral("s2"), true);
    QCOMPARE(names(o.iotRecent(), "host"), QStringLiteral("h2,h1"));
    QCOMPARE(o.currentIotProject(), 0);
    o.addIotProject(QStringLiteral("h1"), 1883, 99, QStringLiteral("other"), QStringLiteral("other"), true);
    QCOMPARE(o.currentIotProject(), 1);
    QCOMPARE(names(o.iotRecent(), "user"), QStringLiteral("u2,u1"));   // credentials untouched
    QCOMPARE(names(o.iotRecent(), "pass"), QStringLiteral("s2,s1"));
    o.changeIotProject(1, QStringLiteral("h3"), 1884, 8080, QStringLiteral("u3"), QStringLiteral("s3"), true);
    QCOMPARE(o.iotRecent().at(1).toObject().value(QLatin1String("ssl")), QJsonValue(true));
    o.setCurrentIotProject(QStringLiteral("third"), QStringLiteral("h3"), 1884);
    QCOMPARE(names(o.iotRecent(), "host"), QStringLiteral("h3,h2"));
    QCOMPARE(o.currentIotProject(), 0);
    {
        CoreOptions fresh;
        QCOMPARE(fresh.iotRecent(), o.iotRecent());
        QCOMPARE(fresh.currentIotProject(), 0);
    }
    o.setCurrentIotProject(QStringLiteral("two"), QStringLiteral("h2"), 1883);   // current 0 = h2, h3 at 1
    o.delIotProject(1);
    QCOMPARE(o.currentIotProject(), 0);
    o.delIotProject(0);
    QCOMPARE(o.currentIotProject(), -1);
}

void tst_CoreOptions::authList()
{
    CoreOptions o;
    o.addAuthUrl(QStringLiteral("http://127.0.0.1:1"));
    o.addAuthUrl(QStringLiteral("http://127.0.0.1:2"));
    o.addAuthUrl(QStringLiteral("http://127.0.0.1:1"));
    QCOMPARE(names(o.authRecent(), "url"), QStringLiteral("http://127.0.0.1:1,http://127.0.0.1:2"));
    o.setAuthName(QStringLiteral("two"), QStringLiteral("http://127.0.0.1:2"));
    QCOMPARE(names(o.authRecent(), "name"), QStringLiteral("two,"));
    o.delAuthUrl(1);
    QCOMPARE(names(o.authRecent(), "url"), QStringLiteral("http://127.0.0.1:2"));
    QCOMPARE(CoreOptions().authRecent(), o.authRecent());
    const QJsonObject params{{QStringLiteral("id"), 7}};
    o.setAuthParams(params);
    QCOMPARE(CoreOptions().authParams(), params);
    o.setProjectUserLocationId(3, 4, 5);
    QCOMPARE(CoreOptions().projectUserLocationId(3, 4), 5);
    QCOMPARE(o.projectUserLocationId(3, 5), -1);
}

void tst_CoreOptions::ewsAccounts()
{
    CoreOptions o;
    QSignalSpy spy(&o, &CoreOptions::ewsAccountsChanged);
    o.addEWSAccount(QStringLiteral("a"), QStringLiteral("pw1"), false, QStringLiteral("h"), QStringLiteral("d"));
    BelvoTest::MessageCapture cap;
    o.addEWSAccount(QStringLiteral("a"), QStringLiteral("pw2"), true, QStringLiteral("h2"), QStringLiteral("d"));
    QCOMPARE(cap.count(QtWarningMsg, QStringLiteral("ews account already exist")), 1);
    QCOMPARE(o.ewsAccounts().size(), 1);
    QCOMPARE(spy.count(), 1);
    o.addEWSAccount(QStringLiteral("a"), QStringLiteral("pw2"), true, QStringLiteral("h2"), QStringLiteral("e"));
    o.changeEWSAccount(QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("pw3"), true,
                       QStringLiteral("h3"), QStringLiteral("d"));
    QCOMPARE(names(o.ewsAccounts(), "login"), QStringLiteral("b,a"));
    QCOMPARE(CoreOptions().ewsAccounts(), o.ewsAccounts());
    o.deleteEWSAccount(QStringLiteral("b"), QStringLiteral("d"));
    QCOMPARE(names(o.ewsAccounts(), "domain"), QStringLiteral("e"));
    QCOMPARE(spy.count(), 4);
    QSignalSpy cur(&o, &CoreOptions::ewsCurrentAccountChanged);
    o.setEwsCurrentAccount(QStringLiteral("a@e"));
    QCOMPARE(cur.count(), 1);
    QCOMPARE(cur.at(0).at(0).toString(), QStringLiteral("a@e"));
}

void tst_CoreOptions::indexesOutsideIgnored()
{
    CoreOptions o;
    o.addFileProject(QStringLiteral("/a"));
    o.addIotProject(QStringLiteral("h"), 1, 80, QString(), QString(), false);
    o.addAuthUrl(QStringLiteral("u"));
    BelvoTest::MessageCapture cap;
    o.changeFileProject(5, QStringLiteral("/x"));
    o.delFileProject(-1);
    o.changeIotProject(1, QStringLiteral("x"), 1, 1, QString(), QString(), false);
    o.delIotProject(3);
    o.delAuthUrl(1);
    o.setCurentServer(4);
    QCOMPARE(cap.texts(QtWarningMsg).size(), 6);
    QCOMPARE(names(o.filesRecent(), "path"), QStringLiteral("/a"));
    QCOMPARE(o.iotRecent().size(), 1);
    QCOMPARE(o.authRecent().size(), 1);
}

void tst_CoreOptions::fileModeAndSecrets()
{
    BelvoTest::MessageCapture cap;
    CoreOptions o;
    QVERIFY(ownerOnly(CoreOptions::settingsPath()));
    for (int i = 0; i < 20; ++i)
        o.setProjectBrokerPassword(QStringLiteral("brokerSecret%1").arg(i));
    o.addServerProject(QStringLiteral("127.0.0.1"), 5, QStringLiteral("serverSecret"), QString(), true);
    o.addIotProject(QStringLiteral("h"), 1, 80, QStringLiteral("u"), QStringLiteral("iotSecret"), false);
    o.addEWSAccount(QStringLiteral("l"), QStringLiteral("ewsSecret"), false, QString(), QString());
    o.addEWSAccount(QStringLiteral("l"), QStringLiteral("ewsSecret"), false, QString(), QString());
    QVERIFY(ownerOnly(CoreOptions::settingsPath()));
    QCOMPARE(o.ProjectBrokerPassword(), QStringLiteral("brokerSecret19"));
    QCOMPARE(o.demoEwsPassword(), QStringLiteral("KMWB63hejd05"));
    {
        QSettings s(CoreOptions::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("ProjectBrokerPort"), QStringLiteral("brokerSecretPort"));
    }
    CoreOptions fresh;
    QVERIFY(!cap.contains(QStringLiteral("Secret")));
    QVERIFY(!cap.contains(QStringLiteral("KMWB63hejd05")));
}

// Secrets in URLs, in the authorisation parameters and as ill-typed stored values: kept in
// their form, and the warnings about them name the key only.
void tst_CoreOptions::secretsInEveryForm()
{
    {
        CoreOptions o;
        o.addAuthUrl(QStringLiteral("http://user:urlPw@127.0.0.1:9/auth"));
        o.setCurrentAuthUrl(QStringLiteral("http://user:urlPw@127.0.0.1:9/auth"));
        o.setProjectBrokerHost(QStringLiteral("mqtt://user:urlPw@127.0.0.1:1"));
        const QJsonObject params{{QStringLiteral("pass"), QStringLiteral("authParamsSecret")}};
        o.setAuthParams(params);
        QCOMPARE(CoreOptions().authParams(), params);
        QCOMPARE(CoreOptions().currentAuthUrl(), QStringLiteral("http://user:urlPw@127.0.0.1:9/auth"));
    }
    {
        QSettings s(CoreOptions::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("ProjectBrokerPassword"), QStringList{"listSecret", "x"});
        s.setValue(QStringLiteral("Demo/EwsPassword"), 12345);
        s.beginWriteArray(QStringLiteral("IotRecent"));
        s.setArrayIndex(0);
        s.setValue(QStringLiteral("pass"), QStringLiteral("iotFileSecret"));
        s.setValue(QStringLiteral("port"), QStringLiteral("portSecret"));
        s.endArray();
    }
    BelvoTest::MessageCapture cap;
    CoreOptions fresh;
    QCOMPARE(fresh.ProjectBrokerPassword(), QString());
    QCOMPARE(names(fresh.iotRecent(), "pass"), QStringLiteral("iotFileSecret"));
    QVERIFY(cap.texts(QtWarningMsg).size() >= 3);
    QVERIFY(!cap.contains(QStringLiteral("Secret")));
    QVERIFY(!cap.contains(QStringLiteral("12345")));
}

void tst_CoreOptions::globalInstance()
{
    QVERIFY(!GetCoreOptions());
    {
        CoreOptions first;
        CoreOptions second;
        QCOMPARE(GetCoreOptions(), &first);
    }
    QVERIFY(!GetCoreOptions());
}

// A child run prints the language the locale gives.
int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "printLanguage") == 0) {
        BelvoTest::testHome();
        QCoreApplication app(argc, argv);
        CoreOptions o;
        std::printf("LANGUAGE=%s\n", qPrintable(o.language()));
        return 0;
    }
    BelvoTest::testHome();
    QApplication app(argc, argv);
    tst_CoreOptions tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_coreoptions.moc"
