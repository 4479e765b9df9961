/*
 * Tests how MessageController loads a language pack for a code, publishes it to QML as "Langpack"
 * with "currentLocale", and resolves text keys through it. Each test builds its own QQmlEngine and
 * controller, calls setLanguage and then compares three views of the result: the controller, the
 * engine's root context and the process-wide default QLocale. The last test drives the controller
 * through CoreOptions instead of calling setLanguage directly. Because the default locale is
 * shared by all tests, it is reset before each one.
 */
#include "app/settings/CoreOptions.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "ui/shell/language/MessageController.h"

#include "PackFixture.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>

using Vesk::Orvel::Engine::MessageController;
using Vesk::Orvel::System::CoreOptions;

namespace {

// Gives nullptr both when the property was never set and when it holds a null pack; tests that
// care about the difference also check isValid() on the property.
QObject* publishedPack(QQmlEngine& engine)
{
    return engine.rootContext()->contextProperty(QStringLiteral("Langpack")).value<QObject*>();
}

QLocale publishedLocale(QQmlEngine& engine)
{
    return engine.rootContext()->contextProperty(QStringLiteral("currentLocale")).value<QLocale>();
}

} // namespace

class TestMessageController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LanguageTest::prepareShell(); }
    // Runs before every test function and every data row. The setLanguage rows without a pack
    // expect de_DE afterwards, which shows that the failed load left the default locale alone.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("de_DE"))); }

    void keysBeforeAnyPack()
    {
        QQmlEngine engine;
        MessageController controller(&engine);
        QCOMPARE(controller.langString("applicationModeDemo"), QStringLiteral("applicationModeDemo"));
        QCOMPARE(controller.langString("noSuchKey"), QStringLiteral("noSuchKey"));
        // Before the first setLanguage the property does not exist at all, whereas after a failed
        // load it exists and holds null.
        QVERIFY(!engine.rootContext()->contextProperty(QStringLiteral("Langpack")).isValid());
    }

    void setLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("showKeys");
        QTest::addColumn<QString>("packLocale");  // the published pack's own locale; empty: no pack
        QTest::addColumn<QString>("demoText");    // langString("applicationModeDemo"); empty: not checked
        QTest::addColumn<QString>("locale");      // the default locale and "currentLocale"

        // The pack reports its locale string as written, but en_EN is not a locale Qt knows, so
        // QLocale may settle on another territory. The expected name is therefore computed through
        // QLocale rather than spelled out; the zh row does the same.
        QTest::newRow("en") << "en" << false << "en_EN" << "Demo mode on" << QLocale(QStringLiteral("en_EN")).name();
        QTest::newRow("code in upper case") << "EN" << false << "en_EN" << "Demo mode on" << QLocale(QStringLiteral("en_EN")).name();
        QTest::newRow("en, keys") << "en" << true << "en_EN" << "applicationModeDemo" << QLocale(QStringLiteral("en_EN")).name();
        QTest::newRow("kaz") << "kaz" << false << "kk_KZ" << "" << "kk_KZ";
        // With keys shown, the two locales part: the published pack reports en_EN, while the
        // default locale still comes from the chosen language, ru_RU.
        QTest::newRow("ru, keys") << "ru" << true << "en_EN" << "applicationModeDemo" << "ru_RU";
        QTest::newRow("zh") << "zh" << false << "zh_ZH" << "" << QLocale(QStringLiteral("zh_ZH")).name();
        QTest::newRow("no pack") << "xx" << false << "" << "applicationModeDemo" << "de_DE";
        // Showing keys publishes a pack even for an unknown code, but with no language object to
        // supply a locale the default stays de_DE.
        QTest::newRow("no pack, keys") << "xx" << true << "en_EN" << "applicationModeDemo" << "de_DE";
    }

    void setLanguage()
    {
        QFETCH(QString, code);
        QFETCH(bool, showKeys);
        QFETCH(QString, packLocale);
        QFETCH(QString, demoText);
        QFETCH(QString, locale);

        QQmlEngine engine;
        MessageController controller(&engine);
        controller.setLanguage(code, showKeys);

        QObject* pack = publishedPack(engine);
        QCOMPARE(pack, controller.pack());
        QCOMPARE(pack ? pack->property("locale").toString() : QString(), packLocale);
        if (!demoText.isEmpty())
            QCOMPARE(controller.langString("applicationModeDemo"), demoText);
        QCOMPARE(QLocale().name(), locale);
        QCOMPARE(publishedLocale(engine).name(), locale);
        // An unknown key gives an empty string once a pack is loaded; only without a pack does the
        // key itself come back.
        QCOMPARE(controller.langString("noSuchKey"), pack ? QString() : QStringLiteral("noSuchKey"));
    }

    void translatedTextsAndFallbacks()
    {
        QQmlEngine engine;
        MessageController controller(&engine);
        controller.setLanguage(QStringLiteral("zh"), false);
        auto english = LanguageTest::createPack(engine, QStringLiteral("EN"));
        QVERIFY(english);
        // Chinese sets the mode texts; a key that Chinese leaves out shows the English text.
        QVERIFY(controller.langString("applicationModeDemo") != english->property("applicationModeDemo").toString());
        // The literal pins the text, so the comparison below cannot pass merely because both sides
        // are empty.
        QCOMPARE(controller.langString("engineryDuctFanConverterAmperageValue"), QStringLiteral("%1 A"));
        QCOMPARE(controller.langString("engineryDuctFanConverterAmperageValue"),
                 english->property("engineryDuctFanConverterAmperageValue").toString());
    }

    void missingPackIsLoggedAndKeysResolveToThemselves()
    {
        QQmlEngine engine;
        MessageController controller(&engine);
        // A working pack comes first, so the failed load has something to clear.
        controller.setLanguage(QStringLiteral("en"), false);
        // Set after the English load, which changed the default itself; fi_FI differs from both en
        // and the de_DE of init(), so any later change would show.
        QLocale::setDefault(QLocale(QStringLiteral("fi_FI")));

        BelvoTest::MessageCapture capture;
        controller.setLanguage(QStringLiteral("xx"), false);

        bool logged = false;
        // The code is upper-cased to form the file name: "xx" leads to XX.qml.
        for (const BelvoTest::CapturedMessage& m : capture.messages())
            logged = logged || (m.type == QtDebugMsg && m.text.contains(QLatin1String("qrc:/Classic/Language/XX.qml")));
        QVERIFY2(logged, qPrintable(capture.texts().join(QLatin1Char('\n'))));
        QVERIFY(capture.texts(QtWarningMsg).isEmpty());

        QVERIFY(engine.rootContext()->contextProperty(QStringLiteral("Langpack")).isValid());
        QCOMPARE(publishedPack(engine), nullptr);
        QCOMPARE(controller.pack(), nullptr);
        QCOMPARE(controller.langString("applicationModeDemo"), QStringLiteral("applicationModeDemo"));
        QCOMPARE(QLocale().name(), QStringLiteral("fi_FI"));
        QCOMPARE(publishedLocale(engine).name(), QStringLiteral("fi_FI"));
    }

    void secondLoadReplacesThePack()
    {
        QQmlEngine engine;
        MessageController controller(&engine);
        controller.setLanguage(QStringLiteral("en"), false);
        QPointer<QObject> first = controller.pack();
        QVERIFY(first);

        // When the old pack goes, QML must already see the new one.
        QObject* publishedAtDeletion = first.data();
        // The handler runs while the old pack is being destroyed and records what QML would see
        // then. The variable starts as the old pack, so the later comparison also fails if the
        // signal never fires.
        QObject::connect(first.data(), &QObject::destroyed, [&] { publishedAtDeletion = publishedPack(engine); });
        controller.setLanguage(QStringLiteral("en"), false);
        QPointer<QObject> second = controller.pack();

        QVERIFY(second);
        QVERIFY(second != first);
        // No events are processed in between, so the old pack must be gone by the time setLanguage
        // returns.
        QVERIFY(first.isNull());
        QCOMPARE(publishedPack(engine), second.data());
        QCOMPARE(publishedAtDeletion, second.data());
        QCOMPARE(controller.langString("applicationModeDemo"), QStringLiteral("Demo mode on"));
    }

    void showKeysDeletesTheLanguageObjectLater()
    {
        QQmlEngine engine;
        MessageController controller(&engine);
        controller.setLanguage(QStringLiteral("ru"), true);

        QList<QPointer<QObject>> russian;
        for (QObject* child : engine.findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The pack that shows keys reports en_EN, so this picks out only the Russian object
            // that supplied the locale.
            if (child->property("locale").toString() == QLatin1String("ru_RU"))
                russian << child;
        }
        QCOMPARE(russian.size(), 1);
        // A deferred deletion waits for an event loop, and none runs here, so the pending delete
        // events are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(russian.first().isNull());
        QCOMPARE(controller.langString("applicationModeDemo"), QStringLiteral("applicationModeDemo"));
    }

    void settingsSwitchThePack()
    {
        // Declared outside the inner block so that the settings outlive the controller.
        CoreOptions options;
        QQmlEngine engine;
        {
            MessageController controller(&engine);
            MessageController::m_current = &controller;
            options.setShowKeys(false);
            options.setLanguage(QStringLiteral("es"));
            // Going through "es" first makes "en" a real change, whatever language was set before.
            options.setLanguage(QStringLiteral("en"));
            QCOMPARE(controller.langString("applicationModeDemo"), QStringLiteral("Demo mode on"));

            // No setLanguage call follows: changing this setting alone must swap the pack.
            options.setShowKeys(true);
            QCOMPARE(controller.langString("applicationModeDemo"), QStringLiteral("applicationModeDemo"));
            QCOMPARE(publishedPack(engine), controller.pack());

            // Only the nine languages reach the controller from the settings.
            QTest::ignoreMessage(QtWarningMsg, "unknown language code ignored");
            // The settings refuse the code, so "en" and its pack stay; the same code given
            // straight to the controller would clear the pack.
            options.setLanguage(QStringLiteral("xx"));
            QCOMPARE(options.language(), QStringLiteral("en"));
            QVERIFY(controller.pack());

            options.setShowKeys(false);
            QCOMPARE(controller.langString("applicationModeDemo"), QStringLiteral("Demo mode on"));
        }
        // The controller is gone: its hook and m_current went with it.
        QCOMPARE(MessageController::m_current, nullptr);
        // A hook left behind would now call into a destroyed controller.
        options.setShowKeys(true);
        options.setShowKeys(false);
    }
};

BELVO_TEST_MAIN(TestMessageController)
#include "tst_messagecontroller.moc"
