#pragma once

#include "packets/classid/ClassId.h"

#include <QJsonArray>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVector>

namespace Vesk::Orvel {
class IStoredChannel;
namespace Rozodu {
class SynItem;
}
namespace Engine {
class StoredChannelView;
}
namespace Logic::Entities {
class IEntity;
}
} // namespace Vesk::Orvel

namespace Vesk::Orvel::Logic::HardwareControls {

// The root element of every inspector page: the entity id and the fetch-at-start flag the
// inspector hands in, the Info tab's rows, the page's editable views bound to the entity's
// channels and whether any of them holds an edit (`changed`, which enables the inspector's OK
// and Cancel), and the load, save and cancel entry points over the operations a concrete page
// implements. Not a QML element itself; its concrete pages are.
//
// Every send of every page goes through sendItems() and getItems(): a set needs the Editor right
// on the entity (see editRights()); refused, it warns naming the entity and sends nothing. The
// page is disabled only while a bundle it sent is unanswered, so a save that builds no item, or
// that the gate refuses, leaves it usable.
class EntityCtrl : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool initialGet READ initialGet WRITE setInitialGet)
    Q_PROPERTY(int entityId READ entityId WRITE setEntityId)
    Q_PROPERTY(QJsonArray info READ info NOTIFY infoChanged)
    Q_PROPERTY(bool changed READ changed NOTIFY changedChanged)

public:
    explicit EntityCtrl(QQuickItem* parent = nullptr);
    ~EntityCtrl() override;

    bool initialGet() const { return m_initialGet; }
    void setInitialGet(bool on);
    int entityId() const { return m_entityId; }
    void setEntityId(int id);
    // One {"key", "val"} per row, in the order of the captions.
    QJsonArray info() const;
    bool changed() const { return m_changed; }
    bool isActionPending() const { return m_actionPending; }

    // The bytes as decimal numbers joined by ";".
    static QString toInfoValue(const QVector<unsigned char>& bytes);

    // Gives back every reference the page holds on its entity, before the registry that owns the
    // entity goes; the page is empty from then on. The bases that hold an entity override it.
    virtual void releaseEntity() {}

signals:
    void infoChanged();
    void changedChanged();

public slots:
    void load();
    void save();
    void cancel();

protected slots:
    virtual void get(bool atStart);
    virtual void set();
    virtual void reset();
    virtual void updateEntityInfo();

private slots:
    void calcChanged();

protected:
    // A language key resolved through the current message controller.
    void addInfo(const char* key, const QVariant& value);
    void removeInfo(const char* key);
    void addRawInfo(const char* caption, const QVariant& value);
    void removeRawInfo(const char* caption);
    // The view the property `name` holds, given the channel; null when the property holds none.
    Engine::StoredChannelView* bindChannel(const char* name, IStoredChannel* channel);
    const QMap<QString, QPointer<Engine::StoredChannelView>>& boundViews() const { return m_views; }
    void setIsActionPending(bool pending);

    // The one gate of the page's sends. Takes the items over: sent when the entity gives the
    // Editor right (with awaitAnswer the page then waits for the answer, disabled; a command sent
    // at once, beside the page's edits, leaves it usable), freed otherwise. False when nothing
    // went out.
    bool sendItems(Entities::IEntity* entity, const QVector<Rozodu::SynItem*>& items, bool awaitAnswer = true);
    // A request for the current values of the entity's functions; reading needs no right.
    void getItems(const Entities::IEntity* entity, const QVector<Rozodu::ClassId::Enum>& classes);

private:
    bool m_changed = false;
    bool m_actionPending = false;
    bool m_initialGet = false;
    int m_entityId = -1;
    QMap<QString, QPointer<Engine::StoredChannelView>> m_views;
    QMap<QString, QVariant> m_info;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
