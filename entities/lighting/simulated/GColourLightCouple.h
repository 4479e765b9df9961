#pragma once

#include "app/values/QRGBBase.h"
#include "app/values/QRGBPair.h"
#include "app/values/QTWPair.h"
#include "app/values/Conversions.h"
#include "entities/lighting/simulated/GLightingCouple.h"
#include "entities/lighting/simulated/TwinSupport.h"
#include "model/Enginery.h"
#include "model/Recipe.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/ValueJson.h"
#include "packets/items/ItemBuilders.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "sync/variables/Value.h"

#include <QColor>
#include <QJsonValue>

#include <type_traits>

namespace Vesk::Orvel::Logic::Entities {

// Where a colour twin's functions live, from its light's layout row; the legacy commands are
// subscribed with the group level after the level unless groupLevelLast.
struct ColourLightLayout
{
    LightLayout::OnOff onOff;
    LightLayout::Level level;
    Rozodu::ClassId::Enum colourClass;
    int colourCommand;
    int onState, levelState, colourState;
    bool groupLevelLast = false;

    template<class Row>
    static constexpr ColourLightLayout of(bool groupLevelLast = false)
    {
        return {Row::onOff,   Row::level,      Row::colourClass, Row::colourCommand,
                Row::onState, Row::levelState, Row::colourState, groupLevelLast};
    }
};

namespace ColourDetail {

// The colour part of each scene value: the RGB light's colour, the RGBW light's colour and
// white, the tunable-white light's temperature; and the form its unit and its legacy
// variables give it.
inline QRGBBase unitColour(const QRGBPair& v) { return QRGBBase::fromQColor(v.color()); }
inline QRGBWhite unitColour(const QRGBWData& v) { return QRGBWhite::fromQColorAndInt(v.color(), v.white()); }
inline unsigned short unitColour(const QTWPair& v) { return static_cast<unsigned short>(v.temperature()); }

inline bool sameColour(const QRGBPair& a, const QRGBPair& b) { return a.color() == b.color(); }
inline bool sameColour(const QRGBWData& a, const QRGBWData& b) { return a.color() == b.color() && a.white() == b.white(); }
inline bool sameColour(const QTWPair& a, const QTWPair& b) { return a.temperature() == b.temperature(); }

inline void copyColour(QRGBPair& to, const QRGBPair& from) { to.setColor(from.color()); }
inline void copyColour(QRGBWData& to, const QRGBWData& from)
{
    to.setColor(from.color());
    to.setWhite(from.white());
}
inline void copyColour(QTWPair& to, const QTWPair& from) { to.setTemperature(from.temperature()); }

// The unit's commanded colour over the current value; RGB form when rgb, else HSV.
inline void takeUnitColour(QRGBPair& v, const QRGBBase& unit, bool rgb) { v.setColor(unit.toQColor(rgb)); }
inline void takeUnitColour(QRGBWData& v, const QRGBWhite& unit, bool rgb)
{
    v.setColor(unit.toQColor(rgb));
    v.setWhite(unit.toWhite());
}
inline void takeUnitColour(QTWPair& v, unsigned short unit, bool) { v.setTemperature(unit); }

// Whether the colour alone lights a light without a level of its own.
inline bool lit(const QRGBPair& v) { return v.color().value() > 0; }
inline bool lit(const QRGBWData& v) { return v.color().value() > 0 && v.white() > 0; }
inline bool lit(const QTWPair& v) { return v.level() > 0; }

inline QJsonValue recorded(const QRGBBase& unit) { return Rozodu::jsonValueOf(unit); }
inline QJsonValue recorded(const QRGBWhite& unit) { return Rozodu::jsonValueOf(unit); }
inline QJsonValue recorded(unsigned short unit) { return QJsonValue(int(unit)); }

inline Synchronizer::Value legacyColour(const QRGBPair& v) { return Twin::colourValue(v.color(), nullptr); }
inline Synchronizer::Value legacyColour(const QRGBWData& v)
{
    const int white = v.white();
    return Twin::colourValue(v.color(), &white);
}
inline Synchronizer::Value legacyColour(const QTWPair& v) { return Twin::intValue(v.temperature()); }

// A legacy colour command over the current value; false, warned, when the value is of another
// type or a structure of the wrong size.
inline bool readLegacyColour(const Synchronizer::Value& value, QRGBPair& v)
{
    QColor colour;
    if (!Twin::readColour(value, colour))
        return false;
    v.setColor(colour);
    return true;
}
inline bool readLegacyColour(const Synchronizer::Value& value, QRGBWData& v)
{
    QPair<QColor, int> colour;
    if (!Twin::readColourAndWhite(value, colour))
        return false;
    v.setColor(colour.first);
    v.setWhite(colour.second);
    return true;
}
inline bool readLegacyColour(const Synchronizer::Value& value, QTWPair& v)
{
    int temperature = 0;
    if (!Twin::readInt(value, temperature))
        return false;
    v.setTemperature(temperature);
    return true;
}

} // namespace ColourDetail

// The colour twins: an on state, a level and a colour (V the scene value: QRGBPair, QRGBWData
// or QTWPair; C the colour unit's type). A simple light has a level unit of its own and its on
// state follows the level; a colour-dimmed one (not simple) has no level and its on state
// follows the colour. The twin's own value is the truth: a scene value leaves the units behind.
template<class A, class V, class C>
class GColourLightCouple : public GLightingCouple<A, V>
{
public:
    using Base = GLightingCouple<A, V>;
    using Providers = typename Base::Providers;
    static constexpr bool kTemperature = std::is_same_v<V, QTWPair>;

    GColourLightCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                       QSharedPointer<HistoryCouple> history, const ColourLightLayout& layout, bool simple)
        : Base(record, providers, manager), m_layout(layout), m_history(std::move(history)), m_simple(simple)
    {
    }

    // True when the record's recipe is of the type Simple.
    static bool simpleRecipe(const Zir::Enginery* record)
    {
        return record && record->get_recipe() && record->get_recipe()->get_type() == Zir::RecipeType::Simple;
    }

    bool isSimple() const { return m_simple; }

    int addRef() override
    {
        const int count = Base::addRef();
        if (count == 1)
            subscribe(true);
        return count;
    }

    int release() override
    {
        const int count = Base::release();
        if (count == 0)
            subscribe(false);
        return count;
    }

    // Black and white (in HSV form when colour-dimmed), level 0 and 100 when simple, else -1.
    V minValue() const override { return bound(false); }
    V maxValue() const override { return bound(true); }

    // A light that is never dark: level 90..100, every channel (and white) 128..255.
    QVariant rand() const override
    {
        if constexpr (kTemperature) {
            return QVariant::fromValue(V());
        } else if constexpr (std::is_same_v<V, QRGBWData>) {
            const int level = __qrand() % 11 + 90;
            const int blue = __qrand() % 128 + 128;
            const int green = __qrand() % 128 + 128;
            const int red = __qrand() % 128 + 128;
            const int white = __qrand() % 128 + 128;
            return QVariant::fromValue(QRGBWData(level, QColor::fromRgb(red, green, blue, 255), white));
        } else {
            const int level = __qrand() % 11 + 90;
            const int red = __qrand() % 128 + 128;
            const int green = __qrand() % 128 + 128;
            const int blue = __qrand() % 128 + 128;
            return QVariant::fromValue(QRGBPair(level, QColor::fromRgb(red, green, blue, 255)));
        }
    }

    // Every caller passes force set.
    void setActive(bool active, bool, const QUuid& key) override
    {
        const bool items = Twin::speaksItems();
        if (m_simple) {
            if (active) {
                storeLevel(this->maxValue().level(), items);
                if (this->isActive()) {
                    reportLevel(key);
                    return;
                }
            } else {
                if (!this->isActive())
                    return;
                storeLevel(0, items);
            }
        } else {
            if (active) {
                storeColour(this->maxValue(), items);
                if (this->isActive()) {
                    reportColour(key);
                    return;
                }
            } else {
                if (!this->isActive())
                    return;
                storeColour(this->minValue(), items);
            }
        }
        storeOn(active, items);
        response(0, key);
    }

    // 0: everything; bit value 1: the level changed, bit value 2: the colour changed. The on
    // state is derived from what changed and reported when it moves.
    void response(unsigned int mask, const QUuid& key) override
    {
        if (mask == 0) {
            reportOn(key);
            if (m_simple)
                reportLevel(key);
            reportColour(key);
            return;
        }
        if (m_simple) {
            if (mask & 1u) {
                follow(this->m_value.level() > 0, key);
                reportLevel(key);
            }
            if (mask & 2u)
                reportColour(key);
            return;
        }
        if ((mask & 2u) == 0)
            return;
        follow(ColourDetail::lit(this->m_value), key);
        reportColour(key);
    }

    QVector<Rozodu::SynItem*> initialRozodu() override
    {
        if (!Twin::speaksItems())
            return {};
        QVector<Rozodu::SynItem*> items{
            Rozodu::prepareAtomSt(this->isActive(), this->makeAddress(m_layout.onOff.single, false))};
        if (m_simple)
            items << Rozodu::prepareAtomSt(static_cast<unsigned char>(this->m_value.level()),
                                           this->makeAddress(m_layout.level.single, false));
        items << Rozodu::prepareAtomSt(ColourDetail::unitColour(this->m_value),
                                       this->makeAddress(m_layout.colourClass, false));
        return items;
    }

    QVector<Synchronizer::Variable> initialVariables() override
    {
        if (Twin::speaksItems())
            return {};
        QVector<Synchronizer::Variable> vars{Twin::boolVariable(this->devId(), m_layout.onState, this->isActive())};
        if (m_simple)
            vars << Twin::intVariable(this->devId(), m_layout.levelState, this->m_value.level());
        vars << Twin::variable(this->devId(), m_layout.colourState, ColourDetail::legacyColour(this->m_value));
        return vars;
    }

    // Ignored by a colour-dimmed light; a level equal to the current one changes nothing.
    void updateLevel(int level, const QUuid& key)
    {
        if (!m_simple)
            return;
        level = levelWithinLimits(level);
        if (level == this->m_value.level())
            return;
        storeLevel(level, Twin::speaksItems());
        response(1, key);
    }

    // The colour part of next over the current value; nothing when it is the current one.
    void updateColour(V next, const QUuid& key)
    {
        colourWithinLimits(next);
        if (ColourDetail::sameColour(next, this->m_value))
            return;
        storeColour(next, Twin::speaksItems());
        response(2, key);
    }

    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value, const QDateTime&,
                            bool) override
    {
        if (!valid)
            return;
        bool on = false;
        if (Twin::switchedBy(index, m_layout.onOff, on)) {
            setActive(on, true, QUuid());
        } else if (index == unsigned(m_layout.level.legacySingle) || index == unsigned(m_layout.level.legacyGroup)) {
            int level = 0;
            if (Twin::readInt(value, level))
                updateLevel(level, QUuid());
        } else if (index == unsigned(m_layout.colourCommand)) {
            V next = this->m_value;
            if (ColourDetail::readLegacyColour(value, next))
                updateColour(next, QUuid());
        } else {
            return;
        }
        Q_EMIT this->stateChanged(this, QByteArray());
    }

protected:
    // The start: the drawn value, on unless it is dark, the units configured and subscribed.
    // Run by the twin's own constructor, so that its draw and limits are the ones used.
    void start(Synchronizer::INavoManager* manager)
    {
        bool ok = false;
        this->m_value = LightingDetail::sceneValueOf<V>(rand(), &ok);
        if constexpr (kTemperature)
            this->storeActive(this->m_value.level() != this->minValue().level());
        else
            this->storeActive(this->m_value.color() != this->minValue().color());
        if (Twin::speaksItems()) {
            using Unit = Rozodu::LbkFUnitBase;
            m_onUnit.value = this->isActive();
            m_levelUnit.value = static_cast<unsigned char>(this->m_value.level());
            m_colourUnit.value = ColourDetail::unitColour(this->m_value);
            Twin::setUp(m_onUnit, m_layout.onOff.single, Unit::AckAndFeedback, 10, manager, this);
            Twin::setUp(m_levelUnit, m_layout.level.single, Unit::AckAndFeedback, 10, manager, this);
            Twin::setUp(m_groupUnit, m_layout.level.group, Unit::FeedbackOnly, -1, manager, this);
            Twin::setUp(m_colourUnit, m_layout.colourClass, Unit::AckAndFeedback, 10, manager, this);
            QObject::connect(&m_onUnit, &Unit::feedback, this, [this](Rozodu::Action::Enum, const QUuid& key) { __on(key); });
            QObject::connect(&m_levelUnit, &Unit::feedback, this,
                             [this](Rozodu::Action::Enum, const QUuid& key) { __level(key, false); });
            QObject::connect(&m_groupUnit, &Unit::feedback, this,
                             [this](Rozodu::Action::Enum, const QUuid& key) { __level(key, true); });
            QObject::connect(&m_colourUnit, &Unit::feedback, this,
                             [this](Rozodu::Action::Enum, const QUuid& key) { __colour(key); });
        }
        this->referenceFromBirth();
    }

    // The tunable-white light keeps its level and temperature within its attributes' limits;
    // a colour-dimmed light takes every black as the black of its own form.
    virtual int levelWithinLimits(int level) const { return level; }
    virtual void colourWithinLimits(V& next) const
    {
        if constexpr (!kTemperature) {
            if (!m_simple && next.color().value() == 0)
                next.setColor(this->minValue().color());
        }
    }

    Rozodu::LbkFUnit<bool> m_onUnit;
    Rozodu::LbkFUnit<unsigned char> m_levelUnit;
    Rozodu::LbkFUnit<unsigned char> m_groupUnit;
    Rozodu::LbkFUnit<C> m_colourUnit;

private:
    V bound(bool upper) const
    {
        V v;
        if constexpr (!kTemperature) {
            const QColor rgb(upper ? Qt::white : Qt::black);
            v.setColor(m_simple ? rgb : rgb.toHsv());
            if constexpr (std::is_same_v<V, QRGBWData>)
                v.setWhite(upper ? 255 : 0);
            v.setLevel(m_simple ? (upper ? 100 : 0) : -1);
        }
        return v;
    }

    void subscribe(bool on)
    {
        QVector<Rozodu::LbkFUnitBase*> units{&m_onUnit};
        const LightLayout::OnOff& onOff = m_layout.onOff;
        QVector<int> commands{onOff.legacyIndex(true, true), onOff.legacyIndex(false, true)};
        if (m_simple) {
            units << &m_levelUnit << &m_groupUnit;
            commands << m_layout.level.legacySingle;
            if (!m_layout.groupLevelLast)
                commands << m_layout.level.legacyGroup;
        }
        units << &m_colourUnit;
        commands << m_layout.colourCommand << onOff.legacyIndex(true, false) << onOff.legacyIndex(false, false);
        if (m_simple && m_layout.groupLevelLast)
            commands << m_layout.level.legacyGroup;
        Twin::subscribe(*this, units, commands, on);
    }

    void __on(const QUuid& key)
    {
        Twin::record(m_history, this->devId(), m_layout.onOff.single, QJsonValue(m_onUnit.value));
        setActive(m_onUnit.value, true, key);
        Q_EMIT this->stateChanged(this, key.toByteArray());
    }

    void __level(const QUuid& key, bool group)
    {
        const unsigned char value = group ? m_groupUnit.value : m_levelUnit.value;
        Twin::record(m_history, this->devId(), group ? m_layout.level.group : m_layout.level.single,
                     QJsonValue(int(value)));
        updateLevel(value, key);
        Q_EMIT this->stateChanged(this, key.toByteArray());
    }

    void __colour(const QUuid& key)
    {
        Twin::record(m_history, this->devId(), m_layout.colourClass, ColourDetail::recorded(m_colourUnit.value));
        V next = this->m_value;
        ColourDetail::takeUnitColour(next, m_colourUnit.value, m_simple);
        updateColour(next, key);
        Q_EMIT this->stateChanged(this, key.toByteArray());
    }

    void follow(bool on, const QUuid& key)
    {
        if (on == this->isActive())
            return;
        storeOn(on, Twin::speaksItems());
        reportOn(key);
    }

    void storeOn(bool on, bool items)
    {
        this->storeActive(on);
        if (items)
            m_onUnit.value = on;
    }

    void storeLevel(int level, bool items)
    {
        this->m_value.setLevel(level);
        if (items)
            m_levelUnit.value = static_cast<unsigned char>(level);
    }

    void storeColour(const V& from, bool items)
    {
        ColourDetail::copyColour(this->m_value, from);
        if (items)
            m_colourUnit.value = ColourDetail::unitColour(this->m_value);
    }

    void reportOn(const QUuid& key)
    {
        if (Twin::speaksItems())
            this->replySyn(m_layout.onOff.single, key, 40, Rozodu::createAtom(this->isActive()), false);
        else
            this->sendBool(m_layout.onState, this->isActive());
    }

    void reportLevel(const QUuid& key)
    {
        if (Twin::speaksItems())
            this->replySyn(m_layout.level.single, key, 40,
                           Rozodu::createAtom(static_cast<unsigned char>(this->m_value.level())), false);
        else
            this->sendInt(m_layout.levelState, this->m_value.level());
    }

    void reportColour(const QUuid& key)
    {
        if (Twin::speaksItems()) {
            this->replySyn(m_layout.colourClass, key, 40, Rozodu::createAtom(ColourDetail::unitColour(this->m_value)),
                           false);
            return;
        }
        if constexpr (kTemperature)
            this->sendInt(m_layout.colourState, this->m_value.temperature());
        else if constexpr (std::is_same_v<V, QRGBWData>)
            this->sendColor(m_layout.colourState, this->m_value.color(), this->m_value.white());
        else
            this->sendColor(m_layout.colourState, this->m_value.color());
    }

    ColourLightLayout m_layout;
    QSharedPointer<HistoryCouple> m_history;
    bool m_simple;
};

} // namespace Vesk::Orvel::Logic::Entities
