/*
 * Creates QML items from short names, coordinates the side-bar states and tracks the shown project
 * with its location and arrangement. A name becomes a URL first, with project-supplied names
 * checked against leaving the session directory; createItemAt() then builds the object, and the
 * bar functions accept the result only if it is a ModalBar. State requests arrive through
 * DuvovodazState::changed and end in a message-bar text. Location changes after setProject() pass
 * through setCurrentLocId(), which accepts only the user's locations.
 */
#include "ui/shell/root/RootUIControl.h"

#include "ui/shell/root/AccountCheckSource.h"

#include "app/OrvelApp.h"
#include "app/log/OrvelLog.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/project/Arrangement.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "ui/shell/ShellLog.h"
#include "ui/shell/grid/ChartExport.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"

#include <QDebug>
#include <QDir>
#include <QMetaType>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Vesk::Orvel::Engine {

using Logic::Entities::Arrangement;
using Logic::Entities::ILocation;
using Logic::Entities::Project;

namespace {

// A QPointer, so getRootUI() returns null again once the registered root is destroyed.
QPointer<RootUIControl> g_rootUI;

// The word of each duvovodaz type in the message keys, by type value.
const char* const kTypeWords[RootUIControl::kStateCount] = {
    "Lighting", "Access",  "Multiroom", "Water",    "Climate", "Handling", "Alarm",       "Mechanics",
    "Coworking", "Air",    "Shading",   "Generics", "Heating", "Cooling",  "Electricity", "Gas"};

const char* stateWord(DuvovodazState::Enum state)
{
    switch (state) {
    case DuvovodazState::COLLAPSED:
        return "Collapsed";
    case DuvovodazState::EXPANDED:
        return "Expanded";
    case DuvovodazState::MONOPOLY:
        return "Exclusive";
    }
    // Reached only by a value outside the enum; the message key then simply ends after "Event".
    return "";
}

QString langText(const char* key)
{
    return MessageController::m_current ? MessageController::m_current->langString(key) : QString::fromLatin1(key);
}

// A name a project supplies stays inside the folder it is resolved in.
bool staysInside(const QString& name)
{
    // Catches drive prefixes, which have no leading slash: "C:x" is refused here, "/x" and "a\x"
    // by the tests below. The ".." test is plain text search, so "a..b" is refused too, while
    // "pages/Main" passes.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return !name.contains(QLatin1String("..")) && !name.startsWith(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !drive.match(name).hasMatch();
}

// A file of the session directory: base, then the name a project supplied, then the suffix.
QUrl sessionFile(const QString& base, const QString& name, const QString& whole,
                 const QString& suffix = QStringLiteral(".qml"))
{
    if (!staysInside(name)) {
        qCWarning(lcShell, "refused the project QML name %s: it leaves the session directory", qUtf8Printable(whole));
        return {};
    }
    // With base "resources/" and name "pages/Main" the default suffix gives
    // "resources/pages/Main.qml" under the session directory. The parameter whole serves only the
    // log message above.
    return QUrl::fromLocalFile(getSessionLocation().filePath(base + name + suffix));
}

// Logs what the component says is wrong and returns its first error as the user may read it.
QString componentError(const QQmlComponent& component)
{
    // The log gets the full text with file and line; the returned description leaves the place
    // out.
    qCDebug(lcShell).noquote() << component.errorString().trimmed();
    const QList<QQmlError> errors = component.errors();
    return errors.isEmpty() ? component.errorString().trimmed() : errors.first().description();
}

// What createItem hands to an initial property: the option converted to the property's type
// where that is possible, a var property given a map or list where the value is one.
QVariant propertyValue(const QVariant& value, int type)
{
    if (value.userType() == type)
        return value;
    if (type == QMetaType::QVariant) {
        // convert() changes its variant even when it fails, so each container type is tried on a
        // fresh copy. The first that succeeds wins, in the order map, hash, list.
        for (int container : {int(QMetaType::QVariantMap), int(QMetaType::QVariantHash), int(QMetaType::QVariantList)}) {
            QVariant converted = value;
            if (converted.canConvert(container) && converted.convert(container))
                return converted;
        }
        return value;
    }
    QVariant converted = value;
    if (converted.canConvert(type) && converted.convert(type))
        return converted;
    // An object pointer held under another pointer type passes as the property's type only
    // when the object is of that class: nothing else is reinterpreted.
    const bool objectValue = QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject;
    const QMetaObject* target = QMetaType::metaObjectForType(type);
    if (objectValue && target && (QMetaType::typeFlags(type) & QMetaType::PointerToQObject)) {
        // Reading the stored pointer as a QObject* is valid only because the type flags checked
        // above say the value holds a QObject pointer. The inherits() test then looks at the real
        // class of the object, not at the declared pointer type.
        QObject* object = *static_cast<QObject* const*>(value.constData());
        if (object && object->metaObject()->inherits(target))
            return QVariant(type, &object);
    }
    // Whatever could not be converted goes on unchanged, leaving the QML engine to accept or
    // reject it.
    return value;
}

} // namespace

RootUIControl::RootUIControl(QQuickItem* parent)
    : QQuickItem(parent)
{
    m_states.reserve(kStateCount);
    // Creation order makes each vector index equal its type value, which readers of subgStates and
    // the lookup in kTypeWords depend on.
    for (int type = 0; type < kStateCount; ++type) {
        auto* state = new DuvovodazState(this);
        state->setDuvovodaz(Zir::DuvovodazType::Enum(type));
        connect(state, &DuvovodazState::changed, this, &RootUIControl::stateChanged);
        m_states.push_back(state);
    }
    // A later root replaces an earlier one here, without any check that the earlier one is gone.
    g_rootUI = this;

    if (System::CoreOptions* options = GetCoreOptions()) {
        connect(options, &System::CoreOptions::orientationChanged, this, &RootUIControl::changeOrientation);
        // The options leave the message to the interface: every switch of the developer mode
        // is announced in the message bar.
        connect(options, &System::CoreOptions::devModeChanged, this, [this, options] {
            emit showMessage(langText(options->devMode() ? "applicationModeConfigOn" : "applicationModeConfigOff"),
                             QColor(Qt::white));
        });
    }
    changeOrientation();
}

RootUIControl::~RootUIControl()
{
    // The states go before the item, so nothing that reads them sees a half-destroyed root.
    const SubgStatesVec states = std::exchange(m_states, {});
    qDeleteAll(states);
}

Project* RootUIControl::project() const
{
    return m_project;
}

bool RootUIControl::currentArrangement(Arrangement& out) const
{
    const ILocation* location = m_project ? m_project->location(m_currentLocId) : nullptr;
    if (!location)
        return false;
    const std::vector<Arrangement> views = location->arrangements();
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // With two views the valid indexes are 0 and 1; index 2 gives false and leaves out untouched.
    if (m_currentArr < 0 || size_t(m_currentArr) >= views.size())
        return false;
    out = views[size_t(m_currentArr)];
    return true;
}

void RootUIControl::setProject(Project* project, int locId)
{
    if (System::SessionSettings* session = GetSessionSettings())
        session->setMeetingRoomSelected(-1);
    // The project that goes must no longer move this root when its user changes.
    disconnect(m_userLocConnection);
    m_project = project;
    if (project) {
        m_userLocConnection = connect(project, &Project::userLocIdChanged, this, &RootUIControl::onUserLocIdChanged);
        // -1 stands for the home location; any other id is taken as given, without the
        // userLocations() check that setCurrentLocId() makes.
        m_currentLocId = locId == -1 ? project->homeLocId() : locId;
    } else {
        m_currentLocId = -1;
    }
    m_currentArr = 0;
    resetStates();
    // The signals wait until project, location, index and states are all in place, so a handler
    // that reads the root back sees one consistent picture.
    emit subgStatesChanged(m_states);
    emit projectChanged();
    emit currentLocIdChanged();
}

// reset() uses the plain setters, which never emit changed(), so resetting does not enter
// stateChanged() and puts no text in the message bar.
void RootUIControl::resetStates()
{
    for (DuvovodazState* state : m_states)
        state->reset();
}

// Answers a changeState() request, with the new state already stored in stateObj. Going exclusive
// hides all the others; any other new state makes every bar visible again, which also ends an
// earlier exclusive view.
void RootUIControl::stateChanged(DuvovodazState* stateObj)
{
    if (stateObj->state() == DuvovodazState::MONOPOLY) {
        stateObj->setVisible(true);
        for (DuvovodazState* other : m_states) {
            if (other == stateObj)
                continue;
            // If type 4 was exclusive when type 1 asks for it, type 4 drops to EXPANDED and is
            // hidden; a COLLAPSED bar stays collapsed, so it comes back that way. set() is used
            // because changeState() would emit changed() and re-enter this slot.
            const auto kept = other->state() == DuvovodazState::MONOPOLY ? DuvovodazState::EXPANDED : other->state();
            other->set(kept, false);
        }
    } else {
        for (DuvovodazState* state : m_states)
            state->setVisible(true);
    }
    const int type = stateObj->duvovodaz();
    // Keeps a type without a word, such as one never assigned, from indexing past kTypeWords.
    if (type < 0 || type >= kStateCount)
        return;
    // Type 0 collapsing gives "barLightingEventCollapsed"; MONOPOLY contributes the word
    // "Exclusive". These keys must match the entries of the language pack.
    const QByteArray key = QByteArrayLiteral("bar") + kTypeWords[type] + "Event" + stateWord(stateObj->state());
    emit showMessage(langText(key.constData()), QColor(Qt::white));
}

void RootUIControl::changeOrientation()
{
}

void RootUIControl::onUserLocIdChanged()
{
    // The view stays where it is while its location still belongs to the user; otherwise it moves
    // to the user's own location.
    if (m_project && !m_project->userLocations().contains(m_currentLocId))
        setCurrentLocId(m_project->userLocId());
}

void RootUIControl::setCurrentLocId(int id)
{
    // An id outside the user's locations is ignored without a signal, so callers may pass an id
    // they have not checked.
    if (!m_project || id == m_currentLocId || !m_project->userLocations().contains(id))
        return;
    m_currentLocId = id;
    // An index from the old location could lie beyond the new one's views, so each location starts
    // at its first.
    m_currentArr = 0;
    emit currentLocIdChanged();
    emit currentArrChanged();
}

void RootUIControl::navigationBack()
{
    if (!m_project)
        return;
    const ILocation* location = m_project->location(m_currentLocId);
    // Stops at the project's root location. Elsewhere the parent still has to pass the check in
    // setCurrentLocId(), so a parent the user may not see leaves the view unchanged.
    if (location && location->id() != m_project->rootLocId())
        setCurrentLocId(location->parentId());
}

void RootUIControl::nextArrangement()
{
    if (!m_project)
        return;
    const ILocation* location = m_project->location(m_currentLocId);
    if (!location)
        return;
    const int count = int(location->arrangements().size());
    // One view has no successor, and a count of zero must not reach the modulo below.
    if (count < 2)
        return;
    // Wraps around: with three views, index 2 becomes (2 + 1) % 3 = 0.
    m_currentArr = (m_currentArr + 1) % count;
    emit currentArrChanged();
}

QString RootUIControl::setScreenOrientation(int orientation)
{
    Q_UNUSED(orientation)
    return QStringLiteral("OOPS");
}

void RootUIControl::sendMail(const QString& data, const QDateTime& _first, const QDateTime& _last)
{
    // The qualifier picks the namespace function; an unqualified call would find this member and
    // recurse.
    Engine::sendMail(data, _first, _last);
}

QUrl RootUIControl::itemUrl(const QString& name) const
{
    if (name.startsWith(QLatin1String("qml:"))) {
        QString relative = name.mid(4);
        // sessionFile() appends ".qml" itself, so "qml:Foo" and "qml:Foo.qml" both lead to
        // "resources/Foo.qml".
        if (relative.endsWith(QLatin1String(".qml")))
            relative.chop(4);
        return sessionFile(QStringLiteral("resources/"), relative, name);
    }
    if (name.startsWith(QLatin1String("dadod:")))
        return sessionFile(QStringLiteral("resources/"), name.mid(6), name);
    if (name.startsWith(QLatin1String("qrc"))) {
        // Only a real resource URL: a relative one would resolve against the working directory.
        const QUrl url(name);
        if (url.scheme() != QLatin1String("qrc")) {
            qCWarning(lcShell, "refused the QML name %s: it is no resource URL", qUtf8Printable(name));
            return {};
        }
        return url;
    }
    // "Classic/Preferences/PreferencesModalBar" becomes
    // "qrc:/Classic/Preferences/PreferencesModalBar.qml".
    return QUrl(QStringLiteral("qrc:/%1.qml").arg(name));
}

QQuickItem* RootUIControl::createItemAt(const QUrl& url, const QVariantMap& options)
{
    m_creationError.clear();
    // A refused name arrives as an empty URL, which is not valid, and ends here; its reason is in
    // the log.
    if (!url.isValid())
        return nullptr;
    auto* engine = qobject_cast<QQmlEngine*>(GetEngine());
    if (!engine) {
        qCDebug(lcShell, "no QML engine to create %s", qUtf8Printable(url.toString()));
        return nullptr;
    }
    QQmlComponent component(engine, url);
    // A component that is still loading counts as a failure too, because nothing here waits for
    // it.
    if (!component.isReady()) {
        m_creationError = componentError(component);
        return nullptr;
    }
    // Created where the main QML created this root, so the item sees its ids and the root context.
    QQmlContext* context = qmlContext(this);
    QObject* object = component.beginCreate(context ? context : engine->rootContext());
    if (!object) {
        m_creationError = componentError(component);
        return nullptr;
    }
    QVariantMap prepared = options;
    // The meta-object of the created object also lists the properties declared in its QML file, so
    // their types can steer the conversion.
    const QMetaObject* meta = object->metaObject();
    for (auto it = prepared.begin(); it != prepared.end(); ++it) {
        const int index = meta->indexOfProperty(it.key().toUtf8().constData());
        if (index >= 0)
            it.value() = propertyValue(it.value(), meta->property(index).userType());
    }
    // Set between beginCreate() and completeCreate(), so the values are already there when
    // Component.onCompleted runs. Options without a matching property arrive here unconverted.
    component.setInitialProperties(object, prepared);
    component.completeCreate();
    if (component.isError()) {
        m_creationError = componentError(component);
        // The object exists despite the error and no caller will ever receive it, so it has to be
        // deleted here.
        delete object;
        return nullptr;
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qCDebug(lcShell, "%s makes no item", qUtf8Printable(url.toString()));
        delete object;
        return nullptr;
    }
    // Without this, the QML engine could take ownership of a parentless item returned from an
    // invokable method and collect it while in use.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

QQuickItem* RootUIControl::createItem(const QString& name, const QVariantMap& options)
{
    return createItemAt(itemUrl(name), options);
}

namespace {

// The item as a modal bar; anything else is deleted.
ModalBar* keepBar(QQuickItem* item)
{
    // The cast gives null for a null item as well, so a failed creation passes straight through.
    auto* bar = qobject_cast<ModalBar*>(item);
    if (item && !bar) {
        // Read before the item is deleted, since the file name for the log comes from its context.
        const QQmlContext* context = qmlContext(item);
        qCDebug(lcShell, "%s is no modal bar", qUtf8Printable(context ? context->baseUrl().toString() : QString()));
        delete item;
    }
    return bar;
}

} // namespace

ModalBar* RootUIControl::createBar(const QString& name, const QVariantMap& options)
{
    return keepBar(createItem(name, options));
}

ModalBar* RootUIControl::createBarFromProject(const QString& name, const QVariantMap& options)
{
    // Resolved directly in the session directory, not in "resources": "Foo" leads to "Foo.qml"
    // there.
    return keepBar(createItemAt(sessionFile(QString(), name, name), options));
}

ModalBar* RootUIControl::createPreferencesBar(const QString& pageName)
{
    ModalBar* bar = keepBar(createItem(QStringLiteral("Classic/Preferences/PreferencesModalBar")));
    // QML functions take their arguments as QVariant, hence the wrapping. An empty name makes no
    // call and leaves the bar on the page it opens with.
    if (bar && !pageName.isEmpty())
        QMetaObject::invokeMethod(bar, "selectPage", Q_ARG(QVariant, QVariant(pageName)));
    return bar;
}

void RootUIControl::releaseItem(QQuickItem** ppItem)
{
    if (!ppItem || !*ppItem)
        return;
    (*ppItem)->setParentItem(nullptr);
    (*ppItem)->deleteLater();
    *ppItem = nullptr;
}

QString RootUIControl::webPagesBlocked() const
{
#ifdef Q_OS_UNIX
    // The effective user id counts, so a program started by another user but running with root
    // rights is treated as root.
    if (::geteuid() != 0)
        return {};
    // The two ways Qt WebEngine is told to go without its sandbox.
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
        || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"))
        || QCoreApplication::arguments().contains(QLatin1String("--no-sandbox")))
        return {};
    return QStringLiteral("the web engine does not start for root; run the program as another user");
#else
    return {};
#endif
}

QString RootUIControl::sessionDir() const
{
    return getSessionLocation().path();
}

QUrl RootUIControl::projectPage(const QString& name) const
{
    if (!name.startsWith(QLatin1String("dadod:"))) {
        qCWarning(lcShell, "refused the project page %s: no \"dadod:\" name", qUtf8Printable(name));
        return {};
    }
    // The empty suffix keeps the name's own ending: "dadod:page.html" leads to
    // "resources/page.html".
    return sessionFile(QStringLiteral("resources/"), name.mid(6), name, QString());
}

QString RootUIControl::panel1DFile(int type) const
{
    return panel1DSource(type).toString();
}

QString RootUIControl::meetingFinderFile() const
{
    return meetingFinderSource().toString();
}

QString RootUIControl::accountCheckFile() const
{
    return accountCheckSource().toString();
}

RootUIControl* getRootUI()
{
    return g_rootUI;
}

ILocation* currentLocation()
{
    const RootUIControl* root = getRootUI();
    if (!root || !root->project())
        return nullptr;
    return root->project()->location(root->currentLocId());
}

void registerRootMetaTypes()
{
    // Registering the vector also registers its conversion to a sequential iterable, through
    // which QML indexes and iterates it.
    qRegisterMetaType<SubgStatesVec>("SubgStatesVec");
}

} // namespace Vesk::Orvel::Engine
