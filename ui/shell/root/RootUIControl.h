#pragma once

#include <QColor>
#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <vector>

class QQmlEngine;

namespace Vesk::Orvel::Logic::Entities {
class Arrangement;
class ILocation;
class Project;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine {

class DuvovodazState;
class ModalBar;

// One state per duvovodaz type, indexed by the type's value.
using SubgStatesVec = std::vector<DuvovodazState*>;

// The one root item of the main interface ("mainInterface" in the main QML, "rootUI" in the root
// context). It creates QML items and modal bars for code outside QML and QML alike, owns the
// side-bar states of the 16 duvovodaz types, holds the project shown with its current location
// and arrangement, and carries the message-bar signal.
//
// Items it creates have no parent and belong to C++ until releaseItem() hands them back; QML's
// collector never takes one that is still open. GUI thread only.
class RootUIControl : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::Project* project READ project NOTIFY projectChanged)
    Q_PROPERTY(SubgStatesVec subgStates READ subgStates NOTIFY subgStatesChanged)
    Q_PROPERTY(int currentLocId READ currentLocId WRITE setCurrentLocId NOTIFY currentLocIdChanged)
    Q_PROPERTY(int currentArr READ currentArr NOTIFY currentArrChanged)

public:
    static constexpr int kStateCount = 16;

    explicit RootUIControl(QQuickItem* parent = nullptr);
    ~RootUIControl() override;

    Logic::Entities::Project* project() const;
    const SubgStatesVec& subgStates() const { return m_states; }
    int currentLocId() const { return m_currentLocId; }
    int currentArr() const { return m_currentArr; }
    // The current view of the current location; false without a project, without a location of
    // the current id, or when that location has no view at the current index.
    bool currentArrangement(Logic::Entities::Arrangement& out) const;

    // With every project change, also to none; locId -1 starts at the project's home location.
    void setProject(Logic::Entities::Project* project, int locId = -1);

signals:
    void showMessage(QString text, QColor colour);
    void subgStatesChanged(SubgStatesVec states);
    void projectChanged();
    void currentLocIdChanged();
    void currentArrChanged();

private slots:
    void stateChanged(Vesk::Orvel::Engine::DuvovodazState* stateObj);
    void changeOrientation();
    void onUserLocIdChanged();

public:
    Q_INVOKABLE void setCurrentLocId(int id);
    Q_INVOKABLE void navigationBack();
    Q_INVOKABLE void nextArrangement();
    Q_INVOKABLE QString setScreenOrientation(int orientation);
    Q_INVOKABLE void sendMail(const QString& data, const QDateTime& _first, const QDateTime& _last);
    Q_INVOKABLE Vesk::Orvel::Engine::ModalBar* createBarFromProject(const QString& name,
                                                                    const QVariantMap& options = QVariantMap());
    Q_INVOKABLE Vesk::Orvel::Engine::ModalBar* createBar(const QString& name, const QVariantMap& options = QVariantMap());
    Q_INVOKABLE QQuickItem* createItem(const QString& name, const QVariantMap& options = QVariantMap());
    // Detaches the item, deletes it once control returns to the event loop and clears the
    // caller's pointer; a null pointer is left alone.
    Q_INVOKABLE void releaseItem(QQuickItem** ppItem);
    Q_INVOKABLE Vesk::Orvel::Engine::ModalBar* createPreferencesBar(const QString& pageName = QString());
    // Why the last createItem, createBar or createBarFromProject made nothing, as the document's
    // first error says it without its place (a module that does not load names the module);
    // empty after one that made its item.
    Q_INVOKABLE QString creationError() const { return m_creationError; }
    // Why no web page can be shown in this process, or "" when one can: run as root, the web
    // engine's browser process refuses to start without its sandbox and takes the program down.
    Q_INVOKABLE QString webPagesBlocked() const;
    Q_INVOKABLE QString sessionDir() const;
    // The file a "dadod:" name gives, its path exactly as written, in the session directory's
    // "resources" folder; an empty URL, logged, for any other name or one that would leave it.
    Q_INVOKABLE QUrl projectPage(const QString& name) const;
    // The panel a family registered for the 1D page (setPanel1DSource), empty for none.
    Q_INVOKABLE QString panel1DFile(int type) const;
    // The door screen's meeting finder the meeting-room controls registered, empty for none.
    Q_INVOKABLE QString meetingFinderFile() const;
    // The document of the meeting-room account check (setAccountCheckSource), empty for none.
    Q_INVOKABLE QString accountCheckFile() const;

private:
    // Where a short item name leads: "qml:" and "dadod:" into the session directory's
    // "resources" folder, "qrc…" unchanged, anything else into the compiled-in resources.
    // An invalid URL when a project name would leave the session directory.
    QUrl itemUrl(const QString& name) const;
    QQuickItem* createItemAt(const QUrl& url, const QVariantMap& options);
    void resetStates();

    SubgStatesVec m_states;
    QString m_creationError;
    QPointer<Logic::Entities::Project> m_project;
    QMetaObject::Connection m_userLocConnection;
    int m_currentLocId = -1;
    int m_currentArr = 0;
};

// The most recently constructed root UI; null before the main QML exists.
RootUIControl* getRootUI();

// The root UI's current location in its project; null without a root UI, without a project, or
// when the current id is not one of the user's locations.
Logic::Entities::ILocation* currentLocation();

// Registers SubgStatesVec under its name with its conversion to a sequence, so QML indexes and
// iterates it. Called by the shell's QML registration.
void registerRootMetaTypes();

} // namespace Vesk::Orvel::Engine
