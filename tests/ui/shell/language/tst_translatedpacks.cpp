/*
 * Runs every check once per language pack, comparing a freshly created pack object with one
 * English object that is made at the start and shared by all checks. Two sources are combined: the
 * live object tells which text is shown, and the pack's own QML text tells which keys it assigns.
 * One table of rows feeds each check, which fetches the columns it needs. The shell has to be
 * prepared and the English object created before the other checks run, since most of them read
 * their expected texts from it.
 */
#include <QFile>
#include <QLocale>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <memory>

#include "model/ZirEnums.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "PackFixture.h"

// The eight translated packs: each extends English, so what a pack leaves out must show the
// English text, and what it does set must really be its own text with the English placeholders.
class tst_TranslatedPacks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls the function with the _data suffix first and then runs the test once per row,
    // so sharing packRows() puts each check through all eight packs.
    void loadsCleanly_data() { packRows(); }
    void loadsCleanly();
    void helpPages_data() { packRows(); }
    void helpPages();
    void translatesTellingKeys_data() { packRows(); }
    void translatesTellingKeys();
    void untranslatedKeysShowEnglish_data() { packRows(); }
    void untranslatedKeysShowEnglish();
    void familyNames_data() { packRows(); }
    void familyNames();

private:
    static void packRows();
    std::unique_ptr<QObject> create(const QString& code, QStringList* problems = nullptr);
    static QSet<QString> keysAssignedIn(const QString& code);
    QStringList tellingKeys() const;

    // Declared before m_english on purpose: members are destroyed in reverse order, so the English
    // object goes before the engine it was created with.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_english;
};

// Only these texts are the same in every language: skin and cloud brand names.
static const QStringList kBrandKeys = {
    QStringLiteral("applicationSkinFendo"), QStringLiteral("applicationSkinDrin"),
    QStringLiteral("applicationSkinWex"), QStringLiteral("applicationProjectLoadingTypeCloud")};

using Vesk::Orvel::Zir::DuvovodazType;

// The family words are the names of the duvovodaz types, Unknown aside.
static QList<QPair<int, QString>> families()
{
    // Reads the names from the enum's meta object, so a new type joins the checks by itself. It
    // also adds three keys to tellingKeys(), whose expected size then has to change.
    const QMetaEnum type = QMetaEnum::fromType<DuvovodazType::Enum>();
    QList<QPair<int, QString>> words;
    for (int i = 0; i < type.keyCount(); ++i) {
        if (type.value(i) != DuvovodazType::Unknown)
            words.append({type.value(i), QLatin1String(type.key(i))});
    }
    return words;
}

void tst_TranslatedPacks::packRows()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("helpLanguage");
    QTest::addColumn<QString>("belvoHelpLanguage");
    // Exempts a key only from having to differ from English. The pack must still assign it, with a
    // text that is not blank and has the same placeholders and line breaks.
    QTest::addColumn<QStringList>("sameAsEnglish");   // beyond the brand names

    // The two help columns are separate because a pack can have general pages in its own language
    // while its Belvo pages stay English, as here and for ZH.
    QTest::newRow("AR") << "AR" << "ar_AR" << int(QLocale::Arabic) << "ar" << "en" << QStringList();
    QTest::newRow("ES") << "ES" << "es_ES" << int(QLocale::Spanish) << "en" << "en"
                        << QStringList{QStringLiteral("barGasEventExpanded")};
    QTest::newRow("FA") << "FA" << "fa_FA" << int(QLocale::Persian) << "en" << "en" << QStringList();
    QTest::newRow("FI") << "FI" << "fi_FI" << int(QLocale::Finnish) << "en" << "en" << QStringList();
    QTest::newRow("KAZ") << "KAZ" << "kk_KZ" << int(QLocale::Kazakh) << "ru" << "ru" << QStringList();
    QTest::newRow("RU") << "RU" << "ru_RU" << int(QLocale::Russian) << "ru" << "ru" << QStringList();
    QTest::newRow("UZ") << "UZ" << "uz_UZ" << int(QLocale::Uzbek) << "ru" << "ru"
                        << QStringList{QStringLiteral("applicationProjectLoadingTypeIoT")};
    QTest::newRow("ZH") << "ZH" << "zh_ZH" << int(QLocale::Chinese) << "zh" << "en" << QStringList();
}

void tst_TranslatedPacks::initTestCase()
{
    // Comes before any pack is created. If the English object cannot be made, the failure here
    // makes Qt Test skip the remaining checks, which would have nothing to compare with.
    LanguageTest::prepareShell();
    m_english = create(QStringLiteral("EN"));
    QVERIFY(m_english);
}

std::unique_ptr<QObject> tst_TranslatedPacks::create(const QString& code, QStringList* problems)
{
    // Opened before the pack is created so that messages raised while it loads are caught, and
    // read before it goes out of scope. Callers that pass no list just get the pack.
    BelvoTest::MessageCapture capture;
    std::unique_ptr<QObject> pack = LanguageTest::createPack(m_engine, code);
    if (problems) {
        problems->append(capture.texts(QtWarningMsg));
        problems->append(capture.texts(QtCriticalMsg));
    }
    return pack;
}

// The keys a pack sets itself, read from its own file rather than from the object, where an
// inherited English text and an assigned one look alike.
QSet<QString> tst_TranslatedPacks::keysAssignedIn(const QString& code)
{
    QFile file(QStringLiteral(":/Classic/Language/%1.qml").arg(code));
    // An unreadable file gives an empty set, which does not pass unnoticed:
    // translatesTellingKeys() then fails on its first key as left to English.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // Matches a line that starts with one word and a colon. A line such as mailTitle: "x" yields
    // mailTitle, while property string mailTitle: "x" yields nothing, because more words stand
    // before the colon.
    static const QRegularExpression assignment(QStringLiteral("^\\s*(\\w+)\\s*:"),
                                               QRegularExpression::MultilineOption);
    QSet<QString> keys;
    for (auto it = assignment.globalMatch(text); it.hasNext();)
        keys.insert(it.next().captured(1));
    return keys;
}

QStringList tst_TranslatedPacks::tellingKeys() const
{
    static const QStringList prefixes = {
        QStringLiteral("applicationMode"), QStringLiteral("applicationDev"),
        QStringLiteral("applicationMessage"), QStringLiteral("applicationError"),
        QStringLiteral("applicationWarning"), QStringLiteral("mail"),
        QStringLiteral("commonOnOff"), QStringLiteral("barEvents"),
        QStringLiteral("applicationSkin"), QStringLiteral("applicationProjectLoadingType"),
        QStringLiteral("applicationProjectEmbeddedProject")};
    QStringList keys;
    const QMetaObject* meta = m_english->metaObject();
    // Starts after QObject's own properties, such as objectName, and goes on through the inherited
    // QML ones.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        for (const QString& prefix : prefixes) {
            if (name.startsWith(prefix)) {
                keys << name;
                // One match is enough. Without this, prefixes that came to overlap would list a
                // key twice and upset the expected count.
                break;
            }
        }
    }
    // These keys are composed, not searched for, so one that is absent from a pack is still
    // demanded of it. The 48 expected keys are 16 families times three states.
    for (const auto& family : families()) {
        for (const char* state : {"Expanded", "Collapsed", "Exclusive"})
            keys << QStringLiteral("bar%1Event%2").arg(family.second, QLatin1String(state));
    }
    return keys;
}

void tst_TranslatedPacks::loadsCleanly()
{
    QFETCH(QString, code);
    QFETCH(QString, locale);
    QFETCH(int, language);

    QStringList problems;
    const auto pack = create(code, &problems);
    QVERIFY(pack);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(pack->property("locale").toString(), locale);
    // A misspelt code would quietly fall back to the C locale for dates and numbers.
    QCOMPARE(int(QLocale(locale).language()), language);
}

void tst_TranslatedPacks::helpPages()
{
    QFETCH(QString, code);
    QFETCH(QString, helpLanguage);
    QFETCH(QString, belvoHelpLanguage);

    // The first word goes into the property name, the second into the page's file name, and they
    // can differ: for AR, barHelpTabSidebarsUrl must be qrc:/help/ar/Panels.qml.
    static const QList<QPair<const char*, const char*>> pages = {
        {"Information", "Info"}, {"Navigation", "Nav"}, {"Sidebars", "Panels"},
        {"Lighting", "Lighting"}, {"Climate", "Climate"}, {"Security", "Security"},
        {"Alerts", "Alerts"}, {"Cameras", "Cameras"}, {"Doorphones", "Doorphones"},
        {"Shutters", "Shutters"}, {"Preferences", "Settings"}};
    static const QList<QPair<const char*, const char*>> belvoPages = {
        {"Information", "Info_belvo"}, {"Sidebars", "Panels_belvo"}, {"Lighting", "Lighting_belvo"}};

    const auto pack = create(code);
    QVERIFY(pack);
    // QCOMPARE returns from the lambda only, so a mismatch in the first list is recorded and the
    // second list is still checked. The comparison covers the URL text, not whether the page
    // exists.
    auto check = [&](const QList<QPair<const char*, const char*>>& list, const char* suffix,
                     const QString& language) {
        for (const auto& page : list) {
            const QByteArray key = QByteArray("barHelpTab") + page.first + suffix;
            QCOMPARE(pack->property(key).toString(),
                     QStringLiteral("qrc:/help/%1/%2.qml").arg(language, QLatin1String(page.second)));
        }
    };
    check(pages, "Url", helpLanguage);
    check(belvoPages, "BelvoUrl", belvoHelpLanguage);
}

// Sorted because a translation may reorder its arguments: "%2 of %1" and "%1: %2" both give %1,
// %2. Repeats are kept, so using %1 twice where English has it once counts as a difference.
static QStringList placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

void tst_TranslatedPacks::translatesTellingKeys()
{
    QFETCH(QString, code);
    QFETCH(QStringList, sameAsEnglish);

    const QStringList keys = tellingKeys();
    // 66 telling keys of English and 48 family-bar keys: a shorter list would test less.
    QCOMPARE(keys.size(), 66 + 48);
    const auto pack = create(code);
    QVERIFY(pack);
    const QSet<QString> assigned = keysAssignedIn(code);
    for (const QString& key : keys) {
        const QByteArray name = key.toLatin1();
        const QString english = m_english->property(name).toString();
        const QString text = pack->property(name).toString();
        // Asked of brand names too: their text may equal the English one, but the pack has to set
        // it itself. Only the file can show this, as the object returns the same string either
        // way.
        QVERIFY2(assigned.contains(key), qPrintable(key + " is left to English"));
        QVERIFY2(!text.trimmed().isEmpty(), qPrintable(key));
        if (!kBrandKeys.contains(key) && !sameAsEnglish.contains(key))
            QVERIFY2(text != english, qPrintable(key + " still reads \"" + english + '"'));
        QCOMPARE(placeholders(text), placeholders(english));
        // Line breaks are counted, not located, so a translation may break at other words but must
        // keep the same number of lines.
        QCOMPARE(text.count(QLatin1Char('\n')), english.count(QLatin1Char('\n')));
    }
}

void tst_TranslatedPacks::untranslatedKeysShowEnglish()
{
    QFETCH(QString, code);

    const auto pack = create(code);
    QVERIFY(pack);
    const QSet<QString> assigned = keysAssignedIn(code);
    const QMetaObject* meta = pack->metaObject();
    int inherited = 0;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Leaves out what is not a string, such as the family name map, and what the pack sets
        // itself. Only inherited texts reach the comparison.
        if (property.userType() != QMetaType::QString || assigned.contains(QLatin1String(property.name())))
            continue;
        ++inherited;
        // The English side is looked up by name, because the index i belongs to the pack's meta
        // object.
        QCOMPARE(property.read(pack.get()).toString(), m_english->property(property.name()).toString());
    }
    // Most of the key set stays English by design; none inherited would mean the pack does not
    // extend English at all.
    QVERIFY2(inherited > 800, qPrintable(QString::number(inherited)));
}

// The pack's own map of family names, which the side bars show, says what its family bars say.
void tst_TranslatedPacks::familyNames()
{
    QFETCH(QString, code);

    const auto pack = create(code);
    QVERIFY(pack);
    const QJSValue map = pack->property("subgineries").value<QJSValue>();
    const QJSValue englishMap = m_english->property("subgineries").value<QJSValue>();
    // Calls the map's own get function from C++. The map is passed as the instance because a
    // JavaScript Map's get works on its this value.
    auto name = [](const QJSValue& of, int type) {
        QJSValue get = of.property(QStringLiteral("get"));
        return get.callWithInstance(of, {QJSValue(type)}).toString();
    };
    // The map has an entry for Unknown as well, so its size is one more than families() returns.
    // Together with the loop below, this rules out both missing and surplus entries.
    QCOMPARE(map.property(QStringLiteral("size")).toInt(), QMetaEnum::fromType<DuvovodazType::Enum>().keyCount());
    for (const auto& family : families()) {
        const QByteArray shown = QStringLiteral("bar%1EventExpanded").arg(family.second).toLatin1();
        QCOMPARE(name(map, family.first), pack->property(shown).toString());
    }
    // Unknown is left out of families() and so has no bar text to be compared with. Being filled
    // in and different from the English word is what can be checked instead.
    const QString unknown = name(map, DuvovodazType::Unknown);
    QVERIFY(!unknown.isEmpty());
    QVERIFY2(unknown != name(englishMap, DuvovodazType::Unknown), qPrintable(unknown));
}

BELVO_TEST_MAIN(tst_TranslatedPacks)
#include "tst_translatedpacks.moc"
