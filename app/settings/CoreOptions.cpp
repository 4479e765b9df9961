/*
 * Loads the client settings from an INI file into members, and writes each change back. The
 * constructor secures the file, then fills the members through type-checked readers that fall back
 * to a default with a warning. The rows of CoreOptionKeys.h are expanded several times here: for a
 * debug check, for the loads and for the setters. The recent lists live as JSON arrays in memory;
 * their methods find an entry, edit the array, then call a write helper that stores the list,
 * syncs and signals. The first instance built is also reachable through GetCoreOptions().
 */
#include "app/settings/CoreOptions.h"

#include "app/json/JsonText.h"
#include "app/log/AppLog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QStandardPaths>

#include <climits>
#include <limits>
#include <type_traits>

namespace Vesk::Orvel {

namespace {
// Set by the first CoreOptions built and cleared when that same object is destroyed; a later
// instance does not take it over.
System::CoreOptions* g_coreOptions = nullptr;
// Called by setLanguage() and setShowKeys() when one is set; an empty hook is skipped.
System::CoreOptions::LanguageHook g_languageHook;

// The codes that setLanguage() accepts and that the constructor accepts from the file. Whatever
// languageFromLocale() returns has to be among them.
const QStringList kLanguages{QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("es"),
                             QStringLiteral("fa"), QStringLiteral("fi"), QStringLiteral("kaz"),
                             QStringLiteral("ru"), QStringLiteral("uz"), QStringLiteral("zh")};

// Compares the whole locale name, language and country together: ru_RU gives "ru", while a name
// not listed here, such as de_DE, gives "en".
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

// These field lists drive both readArray() and writeArray(): a field that is put into an entry but
// is missing from its list is not saved. The names are also the keys in the file, so renaming one
// loses the values already stored under it.
const QStringList kServerFields{QStringLiteral("name"), QStringLiteral("ip"), QStringLiteral("port"),
                                QStringLiteral("pass"), QStringLiteral("checkPass")};
const QStringList kFileFields{QStringLiteral("name"), QStringLiteral("path")};
const QStringList kIotFields{QStringLiteral("name"), QStringLiteral("host"), QStringLiteral("port"),
                             QStringLiteral("webport"), QStringLiteral("user"), QStringLiteral("pass"),
                             QStringLiteral("ssl")};
const QStringList kAuthFields{QStringLiteral("name"), QStringLiteral("url")};
const QStringList kEwsFields{QStringLiteral("login"), QStringLiteral("password"), QStringLiteral("impersonate"),
                             QStringLiteral("host"), QStringLiteral("domain")};

// Returns the index of the first match, or of the last one when last is true, and -1 when nothing
// matches. Callers test for a negative result before they use it as an index.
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

// The newest entry goes to the front, so when the list is over its limit it is the entry at the
// far end that is dropped.
void prependCapped(QJsonArray& list, const QJsonObject& entry)
{
    list.prepend(entry);
    while (list.size() > System::CoreOptions::kMaxRecent)
        list.removeLast();
}

// The others keep their order: index 2 of [A, B, C] gives [C, A, B]. Index 0 and the -1 of a
// failed search leave the list alone.
void moveFirst(QJsonArray& list, int idx)
{
    if (idx <= 0)
        return;
    const QJsonValue v = list.at(idx);
    list.removeAt(idx);
    list.prepend(v);
}

} // namespace

// Null before the first CoreOptions is built and after it is destroyed, so callers have to allow
// for that.
System::CoreOptions* GetCoreOptions()
{
    return g_coreOptions;
}

} // namespace Vesk::Orvel

namespace Vesk::Orvel::System {

// Opens a parenthesised column of CoreOptionKeys.h: (10, 100) gives 10, 100.
#define BELVO_UNWRAP(...) __VA_ARGS__

namespace {

// The bounds column of CoreOptionKeys.h for a row of type T. load() checks the file against
// them; admit() is what the setter does with a value before it compares it.
template <typename T, typename = void>
struct Bounds   // numbers: () is the whole range of the type
{
    // lowest() and not min(): for a double, min() is the smallest positive number, which would
    // shut out zero and all negatives.
    T min = std::numeric_limits<T>::lowest();
    T max = std::numeric_limits<T>::max();
    bool admit(T& value) const
    {
        // Changes the caller's variable, so the setter compares and stores the clamped number.
        // With bounds (10, 100), 5 becomes 10 and 250 becomes 100; if 100 is already held, the
        // second call then counts as unchanged.
        value = qBound(min, value, max);
        return true;
    }
};

template <typename T>
struct Bounds<T, std::enable_if_t<std::is_enum_v<T>>>   // enumerations: stored as given
{
    // Plain int, because the rows give their bounds as numbers and load() checks the number before
    // it casts it to the enumeration.
    int min = INT_MIN;
    int max = INT_MAX;
    bool admit(T) const { return true; }
};

// Has no members, so a bool row compiles only with empty bounds ().
template <>
struct Bounds<bool>
{
    bool admit(bool) const { return true; }
};

template <>
struct Bounds<QString>
{
    // Filled straight from the bounds column: (orientations()) becomes the list, () leaves it
    // empty.
    QStringList choices;   // empty: any string
    bool admit(const QString& value) const { return choices.isEmpty() || choices.contains(value); }
};

// A setter's parameter, as the header declares it.
template <typename T>
using Arg = std::conditional_t<std::is_same_v<T, QString>, const QString&, T>;

// What a row writes under its key: an enumeration as its number, anything else as it is.
template <typename T>
QVariant fileValue(const T& value)
{
    // The number is what load() parses back: LightFilter::Emergency is written as 11. Changing
    // this form would make the stored filters unreadable to readInt64().
    if constexpr (std::is_enum_v<T>)
        return int(value);
    else
        return QVariant(value);
}

#ifndef QT_NO_DEBUG
// An enumeration is compared by its meta-enum: asking for its type id would register it, and
// property() would then hand out the enumeration where it handed out an int.
template <typename T>
bool hasType(const QMetaProperty& p)
{
    // The enumerations of CoreEnums.h are all named Enum, so the name alone can't tell LightFilter
    // from LightSensFilter; the scope, which is the enclosing class, does.
    if constexpr (std::is_enum_v<T>) {
        const QMetaEnum e = QMetaEnum::fromType<T>();
        return p.isEnumType() && qstrcmp(p.enumerator().scope(), e.scope()) == 0
            && qstrcmp(p.enumerator().name(), e.name()) == 0;
    } else {
        return p.userType() == qMetaTypeId<T>();
    }
}

// The Q_PROPERTY lines are written out for moc: a row and its property must agree.
template <typename T>
void checkRow(const char* name, const char* signal, bool writable)
{
    // A missing property gives index -1, and property(-1) returns an invalid object, so isValid()
    // has to be tested before the rest. The assertion message carries the property name of the row
    // at fault.
    const QMetaObject& meta = CoreOptions::staticMetaObject;
    const QMetaProperty p = meta.property(meta.indexOfProperty(name));
    Q_ASSERT_X(p.isValid() && hasType<T>(p) && p.notifySignal().name() == signal && p.isWritable() == writable,
               "CoreOptionKeys.h", name);
}

void checkRows()
{
// The # operator turns the columns into text, which is how the names reach the meta-object lookup.
// A property is expected to be writable unless its rule column reads ReadOnly.
#define BELVO_CORE_OPTION(Type, name, setter, signal, key, def, bounds, rule) \
    checkRow<Type>(#name, #signal, qstrcmp(#rule, "ReadOnly") != 0);
#include "app/settings/CoreOptionKeys.h"
#undef BELVO_CORE_OPTION
}
#endif

} // namespace

// Picks the reader at compile time from the type of the row. The bool and QString branches have to
// come before the last one, since their Bounds have no min and max. Integers of every width go
// through readInt64() and are narrowed after the range check, so the cast can't cut anything off.
template <typename T, typename B>
T CoreOptions::load(const QString& key, const T& def, [[maybe_unused]] const B& bounds)
{
    if constexpr (std::is_same_v<T, bool>)
        return readBool(key, def);
    else if constexpr (std::is_same_v<T, QString>)
        return bounds.choices.isEmpty() ? readString(key, def) : readChoice(key, def, bounds.choices);
    else if constexpr (std::is_same_v<T, double>)
        return readDouble(key, def, bounds.min, bounds.max);
    else if constexpr (std::is_enum_v<T>)
        return T(readInt64(key, int(def), bounds.min, bounds.max));
    else
        return T(readInt64(key, def, bounds.min, bounds.max));
}

// Only keeps the hook and does not call it: the language already loaded has to be applied by the
// caller, and the hook runs from the next change on.
void CoreOptions::setLanguageHook(LanguageHook hook)
{
    g_languageHook = std::move(hook);
}

QString CoreOptions::settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + QStringLiteral("/belvo.conf");
}

// Restricts the file to its owner, since it can hold passwords. It is called before QSettings
// opens the file and again after every sync.
void CoreOptions::protectFile(const QString& path)
{
    QFile file(path);
    // Opening for writing empties a file, so this is done only when there is none yet. The
    // directory is made first because open() does not create it.
    if (!file.exists()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The comma expression runs protectFile() before m_settings is built, so a new file already has
// its narrow permissions when QSettings first uses it.
CoreOptions::CoreOptions(QObject* parent)
    : QObject(parent)
    , m_settings((protectFile(settingsPath()), settingsPath()), QSettings::IniFormat)
{
#ifndef QT_NO_DEBUG
    // A static local runs the check once per process, however many instances are built. The comma
    // supplies a value, as checkRows() returns none.
    static const bool rowsChecked = (checkRows(), true);
    Q_UNUSED(rowsChecked)
#endif
    if (!g_coreOptions)
        g_coreOptions = this;

// Assigns the members directly and not through the setters, so loading neither signals nor writes
// the file. Default and bounds expand inside this member function, which is why a row can name
// orientations() without a class prefix.
#define BELVO_CORE_OPTION(Type, name, setter, signal, key, def, bounds, rule) \
    m_##name = load<Type>(QStringLiteral(key), def, Bounds<Type>{BELVO_UNWRAP bounds});
#include "app/settings/CoreOptionKeys.h"
#undef BELVO_CORE_OPTION

    // Neither branch writes the key, so until setLanguage() stores a choice the language follows
    // the system locale at each start.
    if (m_settings.contains(QStringLiteral("Interface/Language"))) {
        m_language = readChoice(QStringLiteral("Interface/Language"), languageFromLocale(), kLanguages);
    } else {
        m_language = languageFromLocale();
    }

    // The cloud list is one value holding a list of maps, unlike the lists below, which are
    // QSettings arrays with numbered entries. writeCloud() writes the same form.
    const QVariantList cloud = m_settings.value(QStringLiteral("CloudRecent")).toList();
    for (const QVariant& v : cloud)
        m_cloudRecent.append(QJsonObject::fromVariantMap(v.toMap()));
    // The third argument names the fields read as integers, the fourth those read as flags; the
    // rest are read as text. A number left out of these would come back as a string, and toInt()
    // on a JSON string gives 0, so byIpPort() would no longer find the server.
    m_serversRecent = readArray(QStringLiteral("ServersRecent"), kServerFields, {QStringLiteral("port")},
                                {QStringLiteral("checkPass")});
    m_filesRecent = readArray(QStringLiteral("FilesRecent"), kFileFields, {}, {});
    m_iotRecent = readArray(QStringLiteral("IotRecent"), kIotFields,
                            {QStringLiteral("port"), QStringLiteral("webport")}, {QStringLiteral("ssl")});
    m_authRecent = readArray(QStringLiteral("AuthRecent"), kAuthFields, {}, {});
    m_ewsAccounts = readArray(QStringLiteral("EWSAccounts"), kEwsFields, {}, {QStringLiteral("impersonate")});
    // -1 stands for no selection, and is both the default and the lowest value accepted from the
    // file.
    m_currentServer = readInt(QStringLiteral("CurrentServer"), -1, -1, INT_MAX);
    m_currentFileProject = readInt(QStringLiteral("CurrentFileProject"), -1, -1, INT_MAX);
    m_currentIotProject = readInt(QStringLiteral("CurrentIotProject"), -1, -1, INT_MAX);
    m_ewsCurrentAccount = readString(QStringLiteral("EWSCurrentAccount"), QString());
    const QString params = readString(QStringLiteral("AuthParams"), QString());
    if (!params.isEmpty()) {
        // The parameters are kept as JSON text in a single string. Text that is not a JSON object
        // leaves m_authParams as it was, with a warning; an empty string is accepted silently as
        // no parameters.
        const QJsonDocument doc = parseJson(params.toUtf8());
        if (doc.isObject())
            m_authParams = doc.object();
        else
            invalid(QStringLiteral("AuthParams"));
    }
}

CoreOptions::~CoreOptions()
{
    // Destroying a second instance must not clear the pointer to the first.
    if (g_coreOptions == this)
        g_coreOptions = nullptr;
}

void CoreOptions::invalid(const QString& key)
{
    // The value itself is not logged: it may be a password.
    qCWarning(lcApp).noquote() << QStringLiteral("settings key %1 holds an invalid value; the default is used").arg(key);
}

// The choices of the orientation row, used both when loading and in its setter. The row's default,
// "Auto", has to stay in the list.
const QStringList& CoreOptions::orientations()
{
    static const QStringList list{QStringLiteral("Landscape"), QStringLiteral("LandscapeReverse"),
                                  QStringLiteral("Portrait"), QStringLiteral("PortraitReverse"),
                                  QStringLiteral("Auto")};
    return list;
}

// Parses the text itself because QVariant::toBool() takes nearly any non-empty string for true.
// Here "TRUE" and " 1 " are true, while "yes" gives a warning and the default.
bool CoreOptions::readBool(const QString& key, bool def)
{
    const QVariant v = m_settings.value(key);
    if (!v.isValid())
        return def;
    // A value set in this run is still a bool, one read from the file is a string.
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

// A missing key gives the default without a warning; text that is no whole number, or is out of
// range, gives it with one. The default itself is not checked against the range.
qint64 CoreOptions::readInt64(const QString& key, qint64 def, qint64 min, qint64 max)
{
    const QVariant v = m_settings.value(key);
    if (!v.isValid())
        return def;
    bool ok = false;
    // QSettings splits an unquoted value at its commas, so 1,000 arrives as a list. It is given 0
    // with ok left false, which sends it to the warning below.
    const qint64 n = v.userType() == QMetaType::QStringList ? 0 : v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < min || n > max) {
        invalid(key);
        return def;
    }
    return n;
}

// The cast keeps the value as long as the default and both bounds are ints, since readInt64()
// returns either the default or a number between the bounds.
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
    // Written as a negated range test so that NaN is refused too: each comparison with NaN is
    // false, whereas d < min || d > max would let it through. A decimal comma, as in 1,5, arrives
    // as a list and is refused as well.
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
    // An unquoted comma in the file turns the text into a list. Joining it again could alter the
    // original text, so it is reported instead.
    if (v.userType() != QMetaType::QString) {
        invalid(key);
        return def;
    }
    return v.toString();
}

// The default has to be one of the choices, or a key that is merely absent would be reported as
// invalid. When readString() has already warned and returned the default, the test below passes
// and there is no second warning.
QString CoreOptions::readChoice(const QString& key, const QString& def, const QStringList& choices)
{
    const QString s = readString(key, def);
    if (!choices.contains(s)) {
        invalid(key);
        return def;
    }
    return s;
}

// Writes out everything pending, including keys set earlier through storeNoSync(). A failed write
// is only logged: the members keep the new values for this run.
void CoreOptions::sync()
{
    m_settings.sync();
    if (m_settings.status() != QSettings::NoError)
        qCWarning(lcApp).noquote() << QStringLiteral("the settings file %1 cannot be written").arg(m_settings.fileName());
    // A sync may put a new file in place of the old one, so the owner-only permissions are set
    // again.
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

// Reads at most kMaxRecent entries, even if the file claims more. Each object gets every field of
// the list, with a substitute where the file has none: 80 for webport, 0 for the other integers,
// false for flags and an empty string for text.
QJsonArray CoreOptions::readArray(const QString& name, const QStringList& fields, const QStringList& ints,
                                  const QStringList& bools)
{
    QJsonArray list;
    const int n = m_settings.beginReadArray(name);
    for (int i = 0; i < n && i < kMaxRecent; ++i) {
        m_settings.setArrayIndex(i);
        QJsonObject o;
        for (const QString& f : fields) {
            // The full key is needed only for the warning, as value() below works relative to the
            // array. QSettings numbers entries from 1, so the port of the entry at index 1 is
            // ServersRecent/2/port.
            const QString key = name + QLatin1Char('/') + QString::number(i + 1) + QLatin1Char('/') + f;
            const QVariant v = m_settings.value(f);
            if (ints.contains(f)) {
                // Starts as true so that a missing field takes its substitute without a warning;
                // only text that fails to parse clears it.
                bool ok = true;
                int x = v.isValid() ? v.toString().toInt(&ok) : (f == QLatin1String("webport") ? 80 : 0);
                if (!ok) {
                    invalid(key);
                    x = f == QLatin1String("webport") ? 80 : 0;
                }
                o.insert(f, x);
            } else if (bools.contains(f)) {
                // A missing flag is false without a warning, an unrecognised one is false with a
                // warning.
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
    // Closes the array's key prefix; without it the keys read afterwards would be looked up below
    // this array.
    m_settings.endArray();
    return list;
}

// Leaves the sync to the caller, which can set an index key as well and have both written at once.
void CoreOptions::writeArray(const QString& name, const QJsonArray& list, const QStringList& fields)
{
    // Clears the old entries first: after going from five entries to three, numbers 4 and 5 would
    // otherwise remain in the file.
    m_settings.remove(name);
    m_settings.beginWriteArray(name, list.size());
    for (int i = 0; i < list.size(); ++i) {
        m_settings.setArrayIndex(i);
        const QJsonObject o = list.at(i).toObject();
        // A field the entry lacks is left out of the file, and readArray() substitutes for it at
        // the next start.
        for (const QString& f : fields)
            if (o.contains(f))
                m_settings.setValue(f, o.value(f).toVariant());
    }
    m_settings.endArray();
}

// For indexes passed in by callers; the last argument names the calling method in the log.
bool CoreOptions::checkIndex(int idx, int size, const char* what)
{
    if (idx >= 0 && idx < size)
        return true;
    qCWarning(lcApp, "%s: index %d is outside the list of %d entries", what, idx, size);
    return false;
}

// The setters of the rows, in the order their rule names. A value a row's bounds refuse
// (only a string outside its list) is dropped with a warning; an unchanged one does nothing.
#define BELVO_SETTER(Type, name, setter, bounds, ...)                                              \
    void CoreOptions::setter(Arg<Type> value)                                                      \
    {                                                                                              \
        if (!Bounds<Type>{BELVO_UNWRAP bounds}.admit(value)) {                                     \
            qCWarning(lcApp, "unknown " #name " ignored");                                         \
            return;                                                                                \
        }                                                                                          \
        if (m_##name == value)                                                                     \
            return;                                                                                \
        m_##name = value;                                                                          \
        __VA_ARGS__                                                                                \
    }
// The member already holds the new value when either statement runs, so a slot that calls the
// getter sees it whatever the order.
#define BELVO_SETTER_Stored(Type, name, setter, signal, key, bounds)                               \
    BELVO_SETTER(Type, name, setter, bounds, store(QStringLiteral(key), fileValue(value)); emit signal();)
#define BELVO_SETTER_SignalFirst(Type, name, setter, signal, key, bounds)                          \
    BELVO_SETTER(Type, name, setter, bounds, emit signal(); store(QStringLiteral(key), fileValue(value));)
#define BELVO_SETTER_Unsynced(Type, name, setter, signal, key, bounds)                             \
    BELVO_SETTER(Type, name, setter, bounds, storeNoSync(QStringLiteral(key), fileValue(value)); emit signal();)
// Expands to nothing, which lets a ReadOnly row leave its setter column empty.
#define BELVO_SETTER_ReadOnly(Type, name, setter, signal, key, bounds)
// Pastes the rule column onto the macro name, so a row with an unknown rule fails to compile. The
// bounds keep their parentheses on the way, which makes (10, 100) travel as one argument until
// BELVO_UNWRAP opens it.
#define BELVO_CORE_OPTION(Type, name, setter, signal, key, def, bounds, rule)                      \
    BELVO_SETTER_##rule(Type, name, setter, signal, key, bounds)
#include "app/settings/CoreOptionKeys.h"
#undef BELVO_CORE_OPTION
#undef BELVO_SETTER_ReadOnly
#undef BELVO_SETTER_Unsynced
#undef BELVO_SETTER_SignalFirst
#undef BELVO_SETTER_Stored
#undef BELVO_SETTER

// Not a row, because its default depends on the locale and the hook has to follow. An unknown code
// is dropped and the current language stays.
void CoreOptions::setLanguage(const QString& value)
{
    if (!kLanguages.contains(value)) {
        qCWarning(lcApp, "unknown language code ignored");
        return;
    }
    if (m_language == value)
        return;
    m_language = value;
    emit languageChanged();
    store(QStringLiteral("Interface/Language"), value);
    // Runs last, when the member, the signal and the file are done. It gets both values, since
    // either of them can change without the other.
    if (g_languageHook)
        g_languageHook(m_language, m_showKeys);
}

// Held in memory only. The hook is called here too, with the language unchanged.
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
    // Leaving developer mode also turns the keys off, before devModeChanged, so its listeners
    // already see both off. Entering the mode does not turn them on.
    if (!value)
        setShowKeys(false);
    emit devModeChanged();
}

// Changes the member and signals; nothing is written to the file.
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
    // Compact JSON in one string, the form the constructor parses.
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

// Project 7 and user 42 are looked up under UserLocations/7_42. A missing or non-numeric value
// gives -1; a stored 0 is returned as 0, since ok decides and not the number.
int CoreOptions::projectUserLocationId(int projectId, int userId) const
{
    bool ok = false;
    const int id = m_settings.value(QStringLiteral("UserLocations/%1_%2").arg(projectId).arg(userId)).toString().toInt(&ok);
    return ok ? id : -1;
}

// Keeps no copy in a member, so each call writes and syncs the file, even with an unchanged value,
// and emits no signal.
void CoreOptions::setProjectUserLocationId(int projectId, int userId, int locationId)
{
    store(QStringLiteral("UserLocations/%1_%2").arg(projectId).arg(userId), locationId);
}

// ---- cloud codes ----

void CoreOptions::writeCloud()
{
    // QSettings stores variants, so each JSON object is turned into a map; the constructor does
    // the reverse.
    QVariantList list;
    for (const QJsonValue& v : qAsConst(m_cloudRecent))
        list.append(v.toObject().toVariantMap());
    m_settings.setValue(QStringLiteral("CloudRecent"), list);
    sync();
    emit cloudRecentChanged();
}

// The returned predicate for findEntry() holds its own copy of the key, as do the similar helpers
// further down.
static auto byKey(const QString& key)
{
    return [key](const QJsonObject& o) { return o.value(QStringLiteral("key")).toString() == key; };
}

// A key already listed is only selected, keeping its name and place. setCurentCloudKey(), spelled
// this way, is the setter generated from the currentCloudKey row.
void CoreOptions::addCloudProject(const QString& key)
{
    if (findEntry(m_cloudRecent, byKey(key)) >= 0) {
        setCurentCloudKey(key);
        return;
    }
    // The list is saved and announced before the key is selected, so listeners of
    // currentCloudKeyChanged already find the entry there.
    prependCapped(m_cloudRecent, QJsonObject{{QStringLiteral("name"), QString()}, {QStringLiteral("key"), key}});
    writeCloud();
    setCurentCloudKey(key);
}

void CoreOptions::changeCloudProject(const QString& oldKey, const QString& newKey)
{
    // If the new key is already listed, that entry is selected and the old one stays as it is,
    // which avoids two entries with the same key.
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
    // When the selected entry was deleted, the one that moved into its place is selected, or the
    // new last one. Deleting index 0 of 3 selects the new index 0; deleting index 2 gives qMin(2,
    // 1), so index 1. An empty list clears the key.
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
        // An unknown key is added first, and addCloudProject() puts it at the front, hence index
        // 0.
        addCloudProject(key);
        i = 0;
    }
    QJsonObject o = m_cloudRecent.at(i).toObject();
    o.insert(QStringLiteral("name"), name);
    m_cloudRecent.replace(i, o);
    // The renamed entry becomes the first of the list, and the last line selects it.
    moveFirst(m_cloudRecent, i);
    writeCloud();
    setCurentCloudKey(key);
}

// ---- application servers ----

static auto byIpPort(const QString& ip, int port)
{
    // Address and port together identify a server, so one address with two ports makes two
    // entries.
    return [ip, port](const QJsonObject& o) {
        return o.value(QStringLiteral("ip")).toString() == ip && o.value(QStringLiteral("port")).toInt() == port;
    };
}

// Its sync also writes the CurrentServer key that callers set just before, so list and index reach
// the file together.
void CoreOptions::saveRecentServers()
{
    writeArray(QStringLiteral("ServersRecent"), m_serversRecent, kServerFields);
    sync();
    emit serversRecentChanged();
}

void CoreOptions::setCurentServer(int index)
{
    // -1 is let through as no selection; any other index must lie in the list.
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
        // A known server keeps its place, but the whole entry is replaced, its name and password
        // included.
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
    // Whichever entry was current before, the first remaining one is selected, or -1 when the list
    // is empty.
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
    // Starts from the stored entry, so the name, which is not passed in, is kept.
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
    // Follows the entry that moveFirst() has just put at the front.
    m_currentServer = 0;
    m_settings.setValue(QStringLiteral("CurrentServer"), m_currentServer);
    saveRecentServers();
}

// ---- project files ----

void CoreOptions::writeFiles()
{
    // List and index are set before the one sync, so the file gets both together.
    writeArray(QStringLiteral("FilesRecent"), m_filesRecent, kFileFields);
    m_settings.setValue(QStringLiteral("CurrentFileProject"), m_currentFileProject);
    sync();
    emit filesRecentChanged();
}

// Changes only the member; the index reaches the file with the next writeFiles().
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
        // Passes the entry its own name, so the name survives while the entry moves to the front
        // and becomes current.
        setCurrentFileProject(m_filesRecent.at(i).toObject().value(QStringLiteral("name")).toString(), path);
        return;
    }
    prependCapped(m_filesRecent, QJsonObject{{QStringLiteral("name"), QString()}, {QStringLiteral("path"), path}});
    setCurrentFileIndex(qMin(m_currentFileProject, m_filesRecent.size() - 1));
    writeFiles();
}

// Only the path changes: the entry keeps its name and place, and the current index stays valid.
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
    // Deleting an entry before the current one shifts the index with it: with index 2 current,
    // deleting 0 gives 1. Deleting the current entry selects the one before it, or -1 if it was
    // the first.
    if (m_currentFileProject >= idx)
        setCurrentFileIndex(m_currentFileProject - 1);
    if (m_currentFileProject >= m_filesRecent.size())
        setCurrentFileIndex(m_filesRecent.size() - 1);
    writeFiles();
}

// The path identifies the entry and the name is what gets written into it. A path that is not
// listed changes nothing.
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

// Changes only the member; addIotProject() and writeIot() store the key.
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

// A broker already listed is only selected: its stored web port, user, password and ssl flag stay,
// and changeIotProject() is the way to alter them.
void CoreOptions::addIotProject(const QString& host, int port, int webport, const QString& user,
                                const QString& pass, bool ssl)
{
    const int i = findEntry(m_iotRecent, byHostPort(host, port));
    if (i >= 0) {
        setCurrentIotIndex(i);
        store(QStringLiteral("CurrentIotProject"), i);
        // Sent although the list is the same, because the current index may have changed.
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
    // Edits the stored entry field by field, so its name, which is not a parameter, is kept.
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
    // Deleting the current entry keeps the index, which then points to the entry that followed.
    // With 2 of 3 current, deleting 0 gives 1; deleting 2 leaves it past the end, so the next test
    // lowers it to 1. Deleting the sole entry gives -1.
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
    // The entry goes to the front, so the current index is set to 0 to match.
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

// A known address moves to the front and keeps its name. A new one is stored without a name field,
// which reads back as an empty string at the next start.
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

// Naming an entry also moves it to the front; an address that is not listed is ignored.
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

// Login and domain together identify an account, so the same login may appear under two domains.
static auto byAccount(const QString& login, const QString& domain)
{
    return [login, domain](const QJsonObject& o) {
        return o.value(QStringLiteral("login")).toString() == login
            && o.value(QStringLiteral("domain")).toString() == domain;
    };
}

// Sets every field of kEwsFields, so an entry built here fully replaces an older one.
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
    // A second account with the same login and domain is refused, not updated; changeEWSAccount()
    // does the updating.
    if (findEntry(m_ewsAccounts, byAccount(login, domain)) >= 0) {
        qCWarning(lcApp, "ews account already exist");
        return;
    }
    // Appended, unlike the recent lists, so accounts stay in the order they were added.
    m_ewsAccounts.append(account(login, password, impersonate, host, domain));
    writeEws();
}

void CoreOptions::changeEWSAccount(const QString& oldLogin, const QString& oldDomain, const QString& login,
                                   const QString& password, bool impersonate, const QString& host,
                                   const QString& domain)
{
    // Looked up by the old login and domain, which allows both to be changed. The new entry takes
    // the same place in the list.
    const int i = findEntry(m_ewsAccounts, byAccount(oldLogin, oldDomain));
    if (i < 0)
        return;
    m_ewsAccounts.replace(i, account(login, password, impersonate, host, domain));
    writeEws();
}

void CoreOptions::deleteEWSAccount(const QString& login, const QString& domain)
{
    // An account that is not found causes neither a write nor a signal.
    const int i = findEntry(m_ewsAccounts, byAccount(login, domain));
    if (i < 0)
        return;
    m_ewsAccounts.removeAt(i);
    writeEws();
}

} // namespace Vesk::Orvel::System
