/*
 * Joins a lighting area's live values to the views and the chart of its page. Completion finds the
 * area's two aspects, binds one view per setting, connects the live signals and starts the
 * sampler. Edits stay in the views until set() collects them into one list of items or reset()
 * drops them, while discovery and the current profile bypass the views and go out at once. The
 * chart is fed from two sides: the timer extends the line, and change signals add the marks. Both
 * sides move the axes through the same two helpers, with m_followChart deciding whether the time
 * window keeps up with the newest sample.
 */
#include "ui/inspector/equipment/LightAreaEqCtrl.h"

#include "app/json/JsonEnum.h"
#include "entities/core/base/CommandBuilders.h"
#include "entities/core/project/Project.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/tiers/EngineryObject.h"
#include "packets/interfaces/live/lighting/JIOVLLightingArea.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "ui/inspector/InspectorLog.h"
#include "ui/inspector/base/InspectorSession.h"
#include "ui/inspector/builders/InspectorBuilders.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <QJSValue>
#include <QJsonObject>
#include <QTimerEvent>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <cmath>

namespace Vesk::Orvel::Logic::HardwareControls {

namespace {

using C = Rozodu::ClassId;

// The order the area's settings are asked for in one packet.
const C::Enum kGetClasses[] = {
    C::LightingArea_On, C::LightingArea_Discovery, C::LightingArea_TuningType, C::LightingArea_OccupancyLevel,
    C::LightingArea_VacancyLevel, C::LightingArea_TargetLuminosity, C::LightingArea_Hysteresis,
    C::LightingArea_TuningSpeed, C::LightingArea_OccupancyAction, C::LightingArea_OccupancyScene,
    C::LightingArea_VacancyAction, C::LightingArea_VacancyScene, C::LightingArea_Presence,
    C::LightingArea_Luminosity, C::LightingArea_Profiles};

// Cancel gives every view but the read-only presence its channel's value back, in this order.
const char* const kResetViews[] = {"onoff", "tuningType", "occupancyAction", "vacancyAction", "occupancyLevel",
                                   "vacancyLevel", "targetLuminosity", "hysteresis", "tuningSpeed",
                                   "occupancyScene", "vacancyScene", "profiles", "buttons"};

// A value assigned from QML script can arrive wrapped in a QJSValue, which would fail the type
// tests made on it later; unwrapping it first lets callers see the inner type.
QVariant plain(const QVariant& value)
{
    return value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

// Accepts a JSON array or a variant list, the form a script array takes once unwrapped. For
// anything else it returns false and leaves out untouched.
bool toJsonArray(const QVariant& held, QJsonArray& out)
{
    const QVariant value = plain(held);
    if (value.userType() == QMetaType::QJsonArray) {
        out = value.toJsonArray();
        return true;
    }
    if (value.userType() == QMetaType::QVariantList) {
        out = QJsonArray::fromVariantList(value.toList());
        return true;
    }
    return false;
}

// A preset id held as a number or as decimal digits.
bool presetId(const QJsonValue& value, int& out)
{
    // A whole number survives the trip through int and back: 3.0 gives 3 and passes, while 3.5 is
    // cut to 3 and fails the comparison.
    if (value.isDouble()) {
        const double number = value.toDouble();
        out = int(number);
        return number == double(out);
    }
    if (value.isString()) {
        bool ok = false;
        // Base 10 is fixed, so " 12 " gives 12 after trimming but "0x10" is refused, as is empty
        // text.
        out = value.toString().trimmed().toInt(&ok, 10);
        return ok;
    }
    return false;
}

} // namespace

LightAreaEqCtrl::LightAreaEqCtrl(QQuickItem* parent) : EquipmentControl(parent) {}

LightAreaEqCtrl::~LightAreaEqCtrl() = default;

void LightAreaEqCtrl::setClock(Clock clock)
{
    // Points already plotted keep the times they were given, so a clock meant to cover the whole
    // chart has to be set before completion.
    m_clock = std::move(clock);
}

QDateTime LightAreaEqCtrl::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

Entities::EngineryObject* LightAreaEqCtrl::areaEntity() const
{
    // Tests m_area rather than the entity alone, so callers that get a non-null result may use
    // m_on and m_area without testing them again.
    return m_area ? entity() : nullptr;
}

void LightAreaEqCtrl::componentComplete()
{
    // The base completes first, before the entity is looked up.
    EquipmentControl::componentComplete();
    Entities::EngineryObject* found = entity();
    m_on = found ? qobject_cast<Rozodu::JIOVLOn*>(found) : nullptr;
    m_area = found ? qobject_cast<Rozodu::JIOVLLightingArea*>(found) : nullptr;
    // An entity with just one of the aspects is treated as having none. Clearing both pointers
    // keeps the rule that m_area alone tells whether the page is live; the return also leaves the
    // chart timer stopped.
    if (!m_on || !m_area) {
        m_on = nullptr;
        m_area = nullptr;
        return;
    }
    updatePresets();
    updateButtonsNames();
    setProperty("controlCurrentProfile", enumToStr(m_area->currentProfile()->stored().value()));

    // The names given here are the keys by which set(), rebuildButtons() and reset() look the
    // views up, so a name must be changed in all those places together.
    bindChannel("onoff", m_on->on());
    bindChannel("occupancyAction", m_area->occupancyAction());
    bindChannel("occupancyLevel", m_area->occupancyLevel());
    bindChannel("occupancyScene", m_area->occupancyScene());
    bindChannel("vacancyAction", m_area->vacancyAction());
    bindChannel("vacancyLevel", m_area->vacancyLevel());
    bindChannel("vacancyScene", m_area->vacancyScene());
    bindChannel("targetLuminosity", m_area->tarLuminosity());
    bindChannel("tuningType", m_area->tuningType());
    bindChannel("tuningSpeed", m_area->tuningSpeed());
    bindChannel("hysteresis", m_area->hysteresis());
    bindChannel("presence", m_area->presence());
    bindChannel("profiles", m_area->profiles());
    bindChannel("buttons", m_area->buttons());

    if (Entities::Project* project = inspectorProject())
        connect(project, &Entities::Project::presetsChanged, this, &LightAreaEqCtrl::updatePresets);
    // These slots use m_area untested, which holds because they are connected only after both
    // aspects were found.
    connect(m_area->discovery(), &QMutable::changed, this, &LightAreaEqCtrl::updateDiscovery);
    connect(m_area->luminosity(), &QMutable::changed, this, &LightAreaEqCtrl::updateCurLuminocity);
    connect(m_area->presence(), &QMutable::changed, this, &LightAreaEqCtrl::updatePresence);

    updateEntityInfo();
    // The request comes after the bindings and connections, so its answers find the views and
    // slots in place.
    if (initialGet())
        get(true);
    initCharts();
}

void LightAreaEqCtrl::get(bool)
{
    if (!m_area)
        return;
    // The array is copied into a vector whole, so a class added to kGetClasses is asked for
    // without a change here.
    getItems(entity(), QVector<C::Enum>(std::begin(kGetClasses), std::end(kGetClasses)));
}

void LightAreaEqCtrl::set()
{
    // Null when completion found no area, in which case there is nothing to compare or send.
    Entities::EngineryObject* area = areaEntity();
    if (!area)
        return;
    const auto& views = boundViews();
    // Gives null for a name that was never bound, which is why the helpers below test their
    // holder.
    const auto view = [&](const char* name) -> QObject* { return views.value(QString::fromLatin1(name)).data(); };
    const auto at = [&](C::Enum cls) { return area->makeAddress(cls, true); };
    const QString full;
    // Each step below compares the stored value with its view and may add an item; the list goes
    // out in one call at the end, in the order built here.
    QVector<Rozodu::SynItem*> items;

    _prepare_Atom<bool>(m_on->on()->stored().value(), view("onoff"), "value", items, at(C::LightingArea_On));
    _prepare_Enum(m_area->tuningType()->stored().value(), view("tuningType"), "value", items,
                  at(C::LightingArea_TuningType), full);
    _prepare_Enum(m_area->occupancyAction()->stored().value(), view("occupancyAction"), "value", items,
                  at(C::LightingArea_OccupancyAction), full);
    // A level the area reports as NaN differs from every edit; a NaN left as it was is no number
    // to send.
    const auto level = [&](const char* name, double current, C::Enum cls) {
        QObject* holder = view(name);
        bool number = false;
        const double edited = holder ? plain(holder->property("value")).toDouble(&number) : 0;
        if (number && std::isnan(edited))
            return;
        _prepare_Atom<double>(current, holder, "value", items, at(cls));
    };
    level("occupancyLevel", m_area->occupancyLevel()->stored().value(), C::LightingArea_OccupancyLevel);
    // A scene picked again stands for none (-1): nothing goes for it. Otherwise the number held to
    // a scene byte, in the function's own type, which the area's twin reads.
    const auto scene = [&](const char* name, unsigned char current, C::Enum cls) {
        QObject* holder = view(name);
        if (!holder || plain(holder->property("value")) == QVariant(-1))
            return;
        _prepare_Atom<unsigned char>(current, holder, "value", items, at(cls));
    };
    scene("occupancyScene", m_area->occupancyScene()->stored().value(), C::LightingArea_OccupancyScene);
    _prepare_Enum(m_area->vacancyAction()->stored().value(), view("vacancyAction"), "value", items,
                  at(C::LightingArea_VacancyAction), full);
    level("vacancyLevel", m_area->vacancyLevel()->stored().value(), C::LightingArea_VacancyLevel);
    scene("vacancyScene", m_area->vacancyScene()->stored().value(), C::LightingArea_VacancyScene);
    _prepare_Atom<unsigned short>(m_area->tarLuminosity()->stored().value(), view("targetLuminosity"), "value", items,
                                  at(C::LightingArea_TargetLuminosity));
    _prepare_Atom<unsigned short>(m_area->hysteresis()->stored().value(), view("hysteresis"), "value", items,
                                  at(C::LightingArea_Hysteresis));
    level("tuningSpeed", m_area->tuningSpeed()->stored().value(), C::LightingArea_TuningSpeed);
    // A value that is no object sends nothing: an empty one would wipe the area's profiles.
    _prepare_Atom<QJsonObject>(m_area->profiles()->stored().value(), view("profiles"), "value", items,
                               at(C::LightingArea_Profiles));
    // Buttons do not go through the common comparison: the view's own changed flag decides, and
    // the list is rebuilt first so that only index and preset are sent. The flag is tested before
    // the rebuild, so an untouched list is neither converted nor warned about.
    const auto* buttons = qobject_cast<const Engine::StoredChannelView*>(view("buttons"));
    QJsonArray rebuilt;
    if (buttons && buttons->changed() && rebuildButtons(rebuilt))
        items.append(Rozodu::prepareAtom<QJsonArray>(rebuilt, at(C::LightingArea_Buttons)));

    sendItems(area, items);
}

bool LightAreaEqCtrl::rebuildButtons(QJsonArray& out) const
{
    // Looks the view up again by name, as this method gets nothing from set() but the output
    // array.
    const auto* view = qobject_cast<const Engine::StoredChannelView*>(boundViews().value(QStringLiteral("buttons")).data());
    QJsonArray edited;
    if (!view || !toJsonArray(view->value(), edited)) {
        qCWarning(lcInspector).noquote() << "the buttons of" << entity()->name() << "are no list; nothing is sent for them";
        return false;
    }
    for (const QJsonValue& element : qAsConst(edited)) {
        // An element that is no object becomes an empty one, whose missing preset then fails the
        // test below. One bad button refuses the whole list, so out may already hold earlier
        // buttons when false is returned and must then be ignored.
        const QJsonObject button = element.toObject();
        int preset = 0;
        if (!presetId(button.value(QStringLiteral("preset")), preset)) {
            qCWarning(lcInspector).noquote() << "the preset" << button.value(QStringLiteral("preset")).toVariant().toString()
                                             << "of a button of" << entity()->name()
                                             << "is no whole number; nothing is sent for the buttons";
            return false;
        }
        // Only these two keys are carried over, the preset now always an int even if edited as
        // text: {"index": 2, "preset": "7"} becomes {"index": 2, "preset": 7}. A missing index
        // counts as 0.
        out.append(QJsonObject{{QStringLiteral("index"), button.value(QStringLiteral("index")).toInt()},
                               {QStringLiteral("preset"), preset}});
    }
    return true;
}

void LightAreaEqCtrl::reset()
{
    if (!m_area)
        return;
    // The button names are not a bound view, so they are rebuilt from the stored buttons
    // separately.
    updateButtonsNames();
    const auto& views = boundViews();
    // A name without a live view is passed over, and the remaining views are still reset.
    for (const char* name : kResetViews)
        if (Engine::StoredChannelView* view = views.value(QString::fromLatin1(name)).data())
            view->reset();
}

void LightAreaEqCtrl::setDiscovery(bool on)
{
    Entities::EngineryObject* area = areaEntity();
    if (!area)
        return;
    // Discovery has a list of its own, so edits still waiting in the views are not sent along with
    // it.
    QVector<Rozodu::SynItem*> items;
    _prepareSimpleBool(on, items, area->makeAddress(C::LightingArea_Discovery, true));
    sendItems(area, items, false);
}

void LightAreaEqCtrl::saveCurrentProfile(const QString& name)
{
    Entities::EngineryObject* area = areaEntity();
    if (!area)
        return;
    // A name that is no profile is logged by the conversion; -1 would go out as an empty key.
    const int profile = strToEnum<Rozodu::Profiles>(name);
    if (profile < 0)
        return;
    QVector<Rozodu::SynItem*> items{Rozodu::Detail::newItem(
        Rozodu::Action::set, area->makeAddress(C::LightingArea_CurrentProfile, true),
        Rozodu::createEnum(Rozodu::Profiles::Enum(profile), QString()))};
    sendItems(area, items, false);
}

void LightAreaEqCtrl::updatePresets()
{
    const Entities::Project* project = inspectorProject();
    // Without a project the page gets an empty map, which also clears presets shown before.
    setProperty("daliButtonsPresets", project ? project->getPresetsMap() : QVariantMap());
}

void LightAreaEqCtrl::updateButtonsNames()
{
    QStringList names;
    const Entities::EngineryObject* area = areaEntity();
    if (!area)
        return;
    // One name is added per stored button, in the same order, so the position in buttonsNames
    // matches the position in the list. A button that cannot be resolved therefore adds "Unknown"
    // instead of being skipped, which would shift the names after it.
    for (const QJsonValue& element : m_area->buttons()->stored().value()) {
        const int id = area->ingredientId(Zir::IngredientType::Button, element.toObject().value(QStringLiteral("index")).toInt());
        QString name = QStringLiteral("Unknown");
        if (id >= 0) {
            // The button's index leads to an ingredient id, and the first provider with that
            // device id supplies the name. Null providers are passed over.
            for (const auto& provider : area->providers())
                if (provider && provider->devId() == id) {
                    name = provider->name();
                    break;
                }
        }
        names << name;
    }
    setProperty("buttonsNames", names);
}

void LightAreaEqCtrl::updateDiscovery(bool final)
{
    const auto& stored = m_area->discovery()->stored();
    // Validity is refreshed on every change, but the flag itself only once the change is final, so
    // the page keeps the last settled state meanwhile.
    setProperty("discoveryIsValid", stored.isValid());
    if (final)
        setProperty("discovery", stored.value());
}

void LightAreaEqCtrl::updateCurLuminocity(bool)
{
    const auto& stored = m_area->luminosity()->stored();
    const double value = stored.value();
    setProperty("curLuminocity", value);
    // The mark goes to the valid or the invalid series according to the stored state. If the page
    // lacks that series nothing is plotted, yet the value and axes are still updated.
    if (QtCharts::QXYSeries* series = stored.isValid() ? m_valid.data() : m_invalid.data())
        series->append(qreal(now().toMSecsSinceEpoch()), value);
    updateXAxis();
    updateYAxis(value);
}

void LightAreaEqCtrl::updatePresence(bool final)
{
    // Only settled presence becomes a mark, plotted as 1 for present and 0 for absent.
    if (!final || !m_presence)
        return;
    m_presence->append(qreal(now().toMSecsSinceEpoch()), m_area->presence()->stored().value() ? 1 : 0);
}

void LightAreaEqCtrl::initCharts()
{
    const auto find = [this](const char* name) { return property(name).value<QObject*>(); };
    // A property that is absent or of another type gives null, and each use of these pointers
    // tests for that, so a page may leave out parts of the chart.
    m_xAxis = qobject_cast<QtCharts::QDateTimeAxis*>(find("xAxis"));
    m_yAxis = qobject_cast<QtCharts::QValueAxis*>(find("yAxis"));
    m_line = qobject_cast<QtCharts::QXYSeries*>(find("lineSeries"));
    m_valid = qobject_cast<QtCharts::QXYSeries*>(find("validSeries"));
    m_invalid = qobject_cast<QtCharts::QXYSeries*>(find("invalidSeries"));
    m_presence = qobject_cast<QtCharts::QXYSeries*>(find("presenceSeries"));
    const QDateTime start = now();
    if (m_xAxis)
        m_xAxis->setRange(start, start.addSecs(kWindowSecs));
    // QBasicTimer delivers to timerEvent() of this object, where the id tells it from other
    // timers.
    m_sampler.start(kSampleMs, Qt::CoarseTimer, this);
}

void LightAreaEqCtrl::timerEvent(QTimerEvent* event)
{
    // Timers that are not the sampler belong to the base and must be passed on.
    if (event->timerId() != m_sampler.timerId()) {
        EquipmentControl::timerEvent(event);
        return;
    }
    tick();
}

void LightAreaEqCtrl::tick()
{
    if (!m_area)
        return;
    // The sample repeats the stored value even when nothing changed, so the line keeps advancing
    // in time between change signals.
    const double value = m_area->luminosity()->stored().value();
    setProperty("curLuminocity", value);
    if (m_line)
        m_line->append(qreal(now().toMSecsSinceEpoch()), value);
    updateXAxis();
    updateYAxis(value);
}

void LightAreaEqCtrl::updateXAxis()
{
    if (!m_followChart || !m_line || !m_xAxis || m_line->count() == 0)
        return;
    // Sample times are milliseconds since the epoch, hence the factor 1000. With samples from 0 to
    // 200000 ms the window starts at 20000 ms and ends at 200 s; with samples only up to 60000 ms
    // the start would be negative, so it is held at the first sample.
    const qint64 first = qint64(m_line->at(0).x());
    const qint64 last = qint64(m_line->at(m_line->count() - 1).x());
    const qint64 minimum = qMax(last - kWindowSecs * 1000LL, first);
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(minimum);
    m_xAxis->setRange(from, from.addSecs(kWindowSecs));
}

void LightAreaEqCtrl::updateYAxis(double value)
{
    // The upper bound only grows, while the lower one is 0 or the current value if that is
    // negative. With a maximum of 500, a value of 300 leaves 0 to 500 and a value of 700 gives 0
    // to 700.
    if (m_yAxis)
        m_yAxis->setRange(qMin(0.0, value), qMax(value, m_yAxis->max()));
}

void LightAreaEqCtrl::chartPressed()
{
    // Remembers where the window began, as the fixed base for every move of this drag;
    // chartMoved() does nothing until a press has set it.
    if (m_xAxis)
        m_pressMin = m_xAxis->min();
}

void LightAreaEqCtrl::chartMoved(double fraction)
{
    if (!m_line || !m_xAxis || m_line->count() == 0 || !m_pressMin.isValid())
        return;
    setFollowChart(false);
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(qint64(m_line->at(0).x()));
    const QDateTime last = QDateTime::fromMSecsSinceEpoch(qint64(m_line->at(m_line->count() - 1).x()));
    // The fraction is of a whole window and counts from the press, not from the last move, so
    // steps do not add up. Pressed with the window at 12:00:00, a fraction of 0.5 moves its start
    // by 90 s to 12:01:30.
    QDateTime minimum = m_pressMin.addSecs(qint64(fraction * kWindowSecs));
    // A window that would run past the newest sample is pulled back to end on it, and following
    // resumes. With the last sample at 12:04:00, a start of 12:01:30 becomes 12:01:00.
    if (last < minimum.addSecs(kWindowSecs)) {
        minimum = last.addSecs(-kWindowSecs);
        setFollowChart(true);
    }
    // Must come after the pull-back: with less than 180 s of samples that step puts the start
    // before the first one, and this brings it back.
    if (minimum < first)
        minimum = first;
    m_xAxis->setRange(minimum, minimum.addSecs(kWindowSecs));
}

void LightAreaEqCtrl::chartToLeft()
{
    // Following has to stop first, or the next sample would move the window back to the newest
    // end.
    setFollowChart(false);
    if (!m_line || !m_xAxis || m_line->count() == 0)
        return;
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(qint64(m_line->at(0).x()));
    m_xAxis->setRange(first, first.addSecs(kWindowSecs));
}

void LightAreaEqCtrl::chartToRight()
{
    // updateXAxis() returns early unless following is on, so the flag is set before the call.
    setFollowChart(true);
    updateXAxis();
}

void LightAreaEqCtrl::setFollowChart(bool follow)
{
    // The signal goes out only on a real change, so repeated calls during a drag do not notify the
    // page again.
    if (m_followChart == follow)
        return;
    m_followChart = follow;
    emit followChartChanged();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
