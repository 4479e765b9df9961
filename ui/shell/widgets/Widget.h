#pragma once

#include "model/AttributeEnums.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QQuickItem;

namespace Vesk::Orvel::Zir {
class Widget;
}

namespace Vesk::Orvel::Logic::Entities {
class IEquipment;
}

namespace Vesk::Orvel::Engine {

// A plan widget of one arrangement: a small panel over the scene at a corner of the widgets
// area, bound to one device. The base copies the placement of its record, creates its QML item
// through the root UI control and places it on the grid; each kind of widget sets its document
// and group in its constructor and extends attach, detach and clicked.
//
// The item and the device belong to others: the area deletes the item, the registry the device.
// Both are held guarded, so a widget that outlives either reads null.
class Widget : public QObject
{
    Q_OBJECT

public:
    explicit Widget(const Zir::Widget* record);
    ~Widget() override;

    // Creates the item as a child of parent, hands it the placement and places it; null (and
    // nothing else done) when the document cannot be created.
    virtual QQuickItem* attach(QQuickItem* parent);
    // Lets the item go; it is not deleted here.
    virtual void detach();
    virtual void setEngObj(Logic::Entities::IEquipment* engObj);

public slots:
    // A click on the item; the base ignores it.
    virtual void clicked();

public:
    QQuickItem* qml() const;
    Logic::Entities::IEquipment* engObj() const;
    int group() const { return m_group; }
    void setGroup(int group) { m_group = group; }
    QString title() const { return m_title; }
    Zir::CornerAnchor::Enum anchor() const { return m_anchor; }
    void setUrl(const QUrl& url) { m_url = url; }
    // Sizes the item when the record gives a size and puts it at its corner of the parent.
    void calcPosition();

private:
    QPointer<QQuickItem> m_qml;
    QPointer<Logic::Entities::IEquipment> m_engObj;
    int m_group = 0;
    Zir::CornerAnchor::Enum m_anchor = Zir::CornerAnchor::LeftUp;
    quint32 m_shiftX = 0;
    quint32 m_shiftY = 0;
    quint32 m_width = 0;
    quint32 m_height = 0;
    QUrl m_url;
    QString m_title;
};

} // namespace Vesk::Orvel::Engine
