#pragma once

#include "model/ZirEnums.h"
#include "ui/scene/labels/LabelType.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {
class EngineryShell;
class ProviderShell;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine {

class Dadod;
class DadodControl;
class DadodLabel;
class DadodLabelsArea;
class SceneOwner;

// The label of one scene control: decides when the balloon exists and fills it from the device.
// The labels area is its parent and copies the presented flag into it. GUI thread only.
//
// Derived controls give calcVisible() (the device's own condition), qmlItemChanged() (called
// right after the item was created or destroyed: connect or disconnect the entity's change
// signals to updateContent()) and updateContent() (fill the item).
class DadodLabelControl : public QObject
{
    Q_OBJECT
public:
    DadodLabelControl(DadodLabelsArea* area, DadodControl* control, Zir::DuvovodazType::Enum duvovodaz,
                      LabelType kind);
    // Schedules the label item for deletion on the event loop and gives back the provider
    // reference taken with referenceProvider(); reads neither the scene control nor its entity,
    // which may be gone by then.
    ~DadodLabelControl() override;

    // Out of line: reading the guarded pointer needs the complete item type, which this header
    // leaves to its users.
    DadodLabel* label() const;
    Zir::DuvovodazType::Enum duvovodaz() const { return m_duvovodaz; }
    LabelType labelType() const { return m_kind; }
    DadodControl* dadodControl() const { return m_control; }
    // The scene item: the parent of the labels area.
    Dadod* dadod() const;
    DadodLabelsArea* labelsArea() const;
    // The device: the scene control's entity.
    Logic::Entities::EngineryShell* entity() const;
    // The first provider of the device; null without one.
    Logic::Entities::ProviderShell* firstProvider() const;

    bool presented() const { return m_presented; }
    void setPresented(bool on) { m_presented = on; }

    // One subscription reference on the device's first provider, taken under its session
    // manager's lock and kept with the provider (by shared pointer) until releaseProvider() or
    // the destructor gives it back. A second call while holding one does nothing. Returns the
    // provider referenced, or null.
    Logic::Entities::ProviderShell* referenceProvider();
    void releaseProvider();
    Logic::Entities::ProviderShell* referencedProvider() const { return m_referenced.data(); }

public Q_SLOTS:
    // Creates or removes the label item from the common conditions and calcVisible().
    void stateChanged();
    virtual void qmlItemChanged() = 0;
    virtual bool calcVisible() = 0;
    virtual void updateContent() = 0;

private:
    void connectState();
    void languageChanged();
    SceneOwner* scene() const;

    DadodControl* m_control = nullptr;
    Zir::DuvovodazType::Enum m_duvovodaz;
    LabelType m_kind;
    bool m_presented = false;
    QPointer<DadodLabel> m_label;
    QSharedPointer<Logic::Entities::ProviderShell> m_referenced;
};

// A balloon of two texts, written straight into the item. The item shows rich text: project
// texts go through escaped() first.
class DadodTextLabelControl : public DadodLabelControl
{
    Q_OBJECT
public:
    DadodTextLabelControl(DadodLabelsArea* area, DadodControl* control, Zir::DuvovodazType::Enum duvovodaz);

    // Each does nothing without a label item.
    void setText(const QVariant& text);
    void setOptional(const QVariant& text);
    void setColor(const QColor& colour);
    void setOptionalColor(const QColor& colour);
    // Empties both texts; the colours stay.
    void clear();

    // A project's text (a name, a title, an attribute) as rich text showing it as it is.
    static QString escaped(const QString& text);

private:
    void write(const char* property, const QVariant& value);
};

// A balloon with a caption, a name and rows of name, value and state ("good", "bad" or other).
class DadodListLabelControl : public DadodLabelControl
{
    Q_OBJECT
public:
    DadodListLabelControl(DadodLabelsArea* area, DadodControl* control, Zir::DuvovodazType::Enum duvovodaz);

    void setCaption(const QString& caption) { m_caption = caption; }
    void setName(const QString& name) { m_name = name; }
    void setHeaderColor(const QColor& colour) { m_headerColor = colour; }
    void addProperty(const QString& name, const QString& value, const QString& state);
    // Empties the rows; caption, name and header colour stay.
    void clear();
    // Writes "capColor", then "value"; nothing without a label item.
    void updateQml();

    QString caption() const { return m_caption; }
    QString name() const { return m_name; }
    QColor headerColor() const { return m_headerColor; }
    const QJsonArray& properties() const { return m_rows; }
    // {"caption", "name", "properties"}.
    QJsonObject value() const;

private:
    QColor m_headerColor;
    QString m_caption;
    QString m_name;
    QJsonArray m_rows;
};

// A balloon with a caption and rows of title, value, units and colour.
class DadodParamsLabelControl : public DadodLabelControl
{
    Q_OBJECT
public:
    DadodParamsLabelControl(DadodLabelsArea* area, DadodControl* control, Zir::DuvovodazType::Enum duvovodaz);

    void setCaption(const QString& caption) { m_caption = caption; }
    void setColor(const QColor& colour) { m_color = colour; }
    void addProperty(const QString& title, const QJsonValue& value, const QString& units, const QColor& colour);
    // Empties the rows; caption and colour stay.
    void clear();
    // Writes "color", then "value"; nothing without a label item.
    void updateQml();

    QString caption() const { return m_caption; }
    QColor color() const { return m_color; }
    const QJsonArray& properties() const { return m_rows; }
    // {"caption", "properties"}.
    QJsonObject value() const;

    // "#RRGGBB", "#AARRGGBB" when not opaque, "#000000" when invalid.
    static QString colourName(const QColor& colour);

private:
    QColor m_color;
    QString m_caption;
    QJsonArray m_rows;
};

} // namespace Vesk::Orvel::Engine
