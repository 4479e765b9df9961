#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>

#include "ui/shell/skin/ColorGroups.h"

// The single colours of the palette, in property order.
#define BELVO_SKIN_SINGLE_COLORS(X) \
    X(goodState) X(badState) X(constractionEdge) X(settingsMain) X(divider) X(iconSystem1) \
    X(iconSystem2) X(iconSystem3) X(sideBarBackground) X(helpBarSectionDivider) \
    X(engineryLightBound) X(buttonBlackBorderNormal) X(buttonBlackBorderHighLight) \
    X(buttonGrayBorderNormal) X(navSurface) X(navButtonBackground) X(navButtonTextUnpressed) \
    X(navButtonTextPressed) X(statusButtonText) X(inspectorBarSelected)

// The colour groups (type, property), in property order.
#define BELVO_SKIN_GROUPS(X) \
    X(ApplicationColors, application) X(WindowColors, window) \
    X(DuvovodazColors, duvovodaz) X(CommonBarColors, commonBar) \
    X(LightingDuvovodazColors, lighting) X(AccessDuvovodazColors, access) \
    X(MultiroomDuvovodazColors, multiroom) X(WaterDuvovodazColors, water) \
    X(ClimateDuvovodazColors, climate) X(HandlingDuvovodazColors, handling) \
    X(AlarmDuvovodazColors, alarm) X(MechanicsDuvovodazColors, mechanic) \
    X(CoworkingDuvovodazColors, coworking) X(AirDuvovodazColors, air) \
    X(ShadingDuvovodazColors, shading) X(GenericDuvovodazColors, generic) \
    X(HeatingDuvovodazColors, heating) X(CoolingDuvovodazColors, cooling) \
    X(ElectricityDuvovodazColors, electricity) X(GasDuvovodazColors, gas)

// The groups' change signals keep an order of their own, which differs from the properties'.
#define BELVO_SKIN_GROUP_SIGNALS(X) \
    X(application) X(window) X(duvovodaz) X(commonBar) X(access) X(lighting) X(air) X(shading) \
    X(mechanic) X(handling) X(alarm) X(climate) X(water) X(coworking) X(multiroom) X(generic) \
    X(heating) X(cooling) X(electricity) X(gas)

#define BELVO_SKIN_COLOR_PROPERTY(name) \
    Q_PROPERTY(QColor name MEMBER m_##name NOTIFY name##Changed)
#define BELVO_SKIN_GROUP_PROPERTY(Type, name) \
    Q_PROPERTY(Vesk::Orvel::Logic::Type name MEMBER m_##name NOTIFY name##Changed)
#define BELVO_SKIN_COLOR_GETTER(name) \
    QColor name() const { return m_##name; }
#define BELVO_SKIN_GROUP_GETTER(Type, name) \
    const Type& name() const { return m_##name; }
#define BELVO_SKIN_CHANGED_SIGNAL(name) void name##Changed();
#define BELVO_SKIN_COLOR_FIELD(name) QColor m_##name;
#define BELVO_SKIN_GROUP_FIELD(Type, name) Type m_##name;

namespace Vesk::Orvel::Logic {

// The colour palette of the whole user interface (QML type SkinSettings). A skin file's root
// object is one of these; the engine host creates it from the file and publishes it as "Skin".
// QML writes it while the file's object is being created, and nothing writes it afterwards: a
// new skin is a new object. The MEMBER writes compare before they store and signal, so a single
// colour signals only a change, and a group (whose operator!= is always true) every write.
class Skin : public QObject
{
    Q_OBJECT
    BELVO_SKIN_SINGLE_COLORS(BELVO_SKIN_COLOR_PROPERTY)
    BELVO_SKIN_GROUPS(BELVO_SKIN_GROUP_PROPERTY)

public:
    explicit Skin(QObject* parent = nullptr);

    BELVO_SKIN_SINGLE_COLORS(BELVO_SKIN_COLOR_GETTER)
    BELVO_SKIN_GROUPS(BELVO_SKIN_GROUP_GETTER)

    // The identifying colour of a family (a Zir::DuvovodazType value): its group's main. Any
    // other value gives opaque white.
    Q_INVOKABLE QColor getColorByDuvovodaz(int type) const;

    // "name" is a property of the skin, "group.member" a member of a colour group; anything that
    // names nothing gives an invalid QVariant. More than two parts is a fault of the caller and
    // is logged.
    QVariant getValueByPath(const QString& path) const;

signals:
    BELVO_SKIN_SINGLE_COLORS(BELVO_SKIN_CHANGED_SIGNAL)
    BELVO_SKIN_GROUP_SIGNALS(BELVO_SKIN_CHANGED_SIGNAL)

private:
    const BaseDuvovodazColors* familyGroup(int type) const;

    BELVO_SKIN_SINGLE_COLORS(BELVO_SKIN_COLOR_FIELD)
    BELVO_SKIN_GROUPS(BELVO_SKIN_GROUP_FIELD)
};

} // namespace Vesk::Orvel::Logic
