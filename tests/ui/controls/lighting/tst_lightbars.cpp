// The lights' QML in the program's own engine host and window: the dimming slider the dimmable
// light's control shows under the finger, the level slider of the bars, and the light bars on
// real lights built as the registry builds them over the recording session manager. The bars'
// `control` is mostly a stand-in with the light control's QML members, which records what the
// bar asks of it; one bar runs on the real dimmable light control over a DALI dimmer stand-in.
#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "ui/scene/support/SceneProject.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "app/values/StoreType.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "support/MessageCapture.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"
#include "ui/shell/support/VeskRun.h"
#include "ui/controls/lighting/support/LightItems.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initLightBarsResources()
{
    // The test's QML documents are compiled into this resource. It must be registered before
    // main's qrc:/lightbars/ addresses are loaded, or the engine host finds nothing there.
    Q_INIT_RESOURCE(lightbars);
}

namespace {

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace Lay = Vesk::Orvel::Logic::Entities::LightLayout;
using Vesk::Orvel::Engine::ModalBar;
using LightTestSupport::child;
using LightTestSupport::clickItem;
using LightTestSupport::closeBar;
using LightTestSupport::textOf;

// The names under which the root control creates the four items and bars tested here. The first
// two go to createItem, the bars to createBar, which returns a ModalBar that still has to be
// opened.
const QString kSlider = QStringLiteral("Classic/Duvovodaz/Lighting/Controls/DimmingSlider");
const QString kDimmer = QStringLiteral("Classic/Duvovodaz/Lighting/Controls/LightDimmer");
const QString kDimmerBar = QStringLiteral("Classic/Duvovodaz/Lighting/ModalBars/Dimmers/DimmerModalBar");
const QString kSwitchBar = QStringLiteral("Classic/Duvovodaz/Lighting/ModalBars/SwitchingLightModalBar");

} // namespace

// What the bars use of a light control, recording each call. Like the real control, a written
// DALI setting is only sent: the property changes when the device reports it (report()).
class BarControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDali READ isDali CONSTANT)
    Q_PROPERTY(int daliMin READ daliMin WRITE setDaliMin NOTIFY daliMinChanged)
    Q_PROPERTY(int daliMax READ daliMax WRITE setDaliMax NOTIFY daliMaxChanged)
    Q_PROPERTY(int daliFadeTime READ daliFadeTime WRITE setDaliFadeTime NOTIFY daliFadeTimeChanged)

public:
    // A non-DALI control still has the three DALI properties, as the bar's bindings may read them
    // whichever kind of light it shows. Both arguments stay fixed for the control's life.
    BarControl(bool dali, uint power) : m_dali(dali), m_power(power) {}

    // One list for provider calls and DALI writes alike, so that a test can check their order as
    // well as their number. It is public because dimmerPresetSaved adds its own "saved" entry
    // between them.
    QStringList calls;

    bool isDali() const { return m_dali; }
    int daliMin() const { return m_min; }
    int daliMax() const { return m_max; }
    int daliFadeTime() const { return m_fade; }
    // Records the write and leaves m_min alone, so a bar that took its own write for the device's
    // answer would be caught. After a write of 20 over a reported 10, daliMin() still gives 10
    // until report() is called.
    void setDaliMin(int v) { calls << QStringLiteral("daliMin %1").arg(v); }
    void setDaliMax(int v) { calls << QStringLiteral("daliMax %1").arg(v); }
    void setDaliFadeTime(int v) { calls << QStringLiteral("daliFadeTime %1").arg(v); }
    // Plays the device's answer. All three values are stored before the first signal goes out, so
    // a binding that reads more than one of them on any signal sees the same report. The signals
    // are sent even for a value that did not change.
    void report(int min, int max, int fade)
    {
        m_min = min;
        m_max = max;
        m_fade = fade;
        emit daliMinChanged();
        emit daliMaxChanged();
        emit daliFadeTimeChanged();
    }

    Q_INVOKABLE void openProviders() { calls << QStringLiteral("open"); }
    Q_INVOKABLE void closeProviders() { calls << QStringLiteral("close"); }
    // A plain call without a change signal, unlike the DALI values: QML gets the power at the
    // moment it asks and is not told of a later one.
    Q_INVOKABLE uint power() const { return m_power; }

signals:
    void daliMinChanged();
    void daliMaxChanged();
    void daliFadeTimeChanged();

private:
    bool m_dali;
    uint m_power;
    // The DALI values are 0 until the first report(), so a test that looks at the DALI column
    // reports before it opens the bar.
    int m_min = 0;
    int m_max = 0;
    int m_fade = 0;
};

// Each test builds a light over the shared recording manager, creates a slider or bar on it in the
// one running window, acts on it, and compares what was sent or saved. The manager's record, the
// two saved presets and the window outlive a test, so cleanup() resets the first two and each test
// closes the bars it opened. A bar works with the light and control it was given, both local to
// the test, and so has to be closed before they go out of scope.
class tst_LightBars : public QObject
{
    Q_OBJECT

    BelvoTest::RecordingNavoManager m_manager;
    // Raised before use, so the first light gets id 101. Ids are not reused between data rows,
    // which keeps a state delivered to one row's light from reaching the light of another.
    int m_nextId = 100;

    O::Engine::RootUIControl* root() const { return O::Engine::getRootUI(); }
    QQuickWindow* window() const
    {
        // Null when there is no host or its main window is not a QQuickWindow. initTestCase()
        // checks this once, and the tests then use the window without asking again.
        auto* host = BelvoShellTest::veskView();
        return host ? qobject_cast<QQuickWindow*>(host->mainWindow()) : nullptr;
    }
    O::System::SessionSettings* settings() const { return O::GetSessionSettings(); }

    // A light of the type as the registry builds it, with editor rights.
    LightTest::Device light(const QString& type, const QJsonObject& attributes = {})
    {
        // The record is kept in the returned device beside the object built from it. If the build
        // fails the object is null and the access rights are left alone, so a caller that wants a
        // clear failure checks d.object first.
        LightTest::Device device;
        device.rec = LightTest::record(type, ++m_nextId, attributes);
        device.object = LightTest::build(*device.rec, &m_manager);
        if (device.object)
            device.object->invalidateAccessRights(false);
        return device;
    }

    // The device reports a function's state; true once the channel QML reads (the light's
    // property `channel`) shows it.
    bool report(const LightTest::Device& device, O::Rozodu::ClassId::Enum cls, int value, const char* channel)
    {
        // The "on" channel carries a boolean atom and the others a one-byte number, so a level
        // must fit in 0 to 255. The cast gives both branches of the conditional one common pointer
        // type.
        const bool flag = qstrcmp(channel, "on") == 0;
        LightTest::deliverState(m_manager, device->devId(), cls,
                                flag ? static_cast<O::Rozodu::SynDataBase*>(O::Rozodu::createAtom(value != 0))
                                     : O::Rozodu::createAtom(static_cast<unsigned char>(value)));
        // Delivery need not show in the property at once, so the event loop runs until the channel
        // is valid and holds the value, for at most five seconds. A boolean compares as 1 or 0,
        // which is why callers can pass true for "on". The result must be checked, or the test
        // goes on with a light in its old state.
        return QTest::qWaitFor(
            [&] {
                QObject* prop = qvariant_cast<QObject*>(device->property(channel));
                return prop && prop->property("state").toInt() == int(O::StoreType::IsValid)
                       && prop->property("value").toInt() == value;
            },
            5000);
    }

    // The command of one function as the item protocol carries it.
    static QString command(O::Rozodu::ClassId::Enum cls, const QString& value)
    {
        // Must match the compact JSON that commands() prints, character for character: for the
        // value 70 the text after the class number is {"value":70}, without spaces.
        return QStringLiteral("class %1 {\"value\":%2}").arg(int(cls)).arg(value);
    }

    // Each command of the run so far: "class value" of an item, "index value" of a legacy
    // variable; the record is cleared.
    QStringList commands(const LightTest::Device& device)
    {
        // A legacy variable's number is the device id times 256 plus its index: for device 101,
        // variable 25858 is 25858 - 25856 = index 2. Legacy sends are listed before items, so the
        // result shows the order within each kind but not between the two.
        QStringList out;
        for (const auto& send : m_manager.variableSends)
            for (const auto& variable : send.variables)
                out << QStringLiteral("%1 %2")
                           .arg(int(variable.getId()) - device->devId() * 256)
                           .arg(LightTest::plain(variable.getVal()).toString());
        for (O::Rozodu::SynItem* item : m_manager.synItems()) {
            const QJsonObject saved = item->save();
            out << QStringLiteral("class %1 %2")
                       .arg(saved.value("address").toObject().value("class").toInt())
                       .arg(QString::fromUtf8(QJsonDocument(saved.value("data").toObject()).toJson(QJsonDocument::Compact)));
        }
        // Clearing here makes each call return just what was sent since the previous one. Calling
        // it twice for one action would give an empty list the second time.
        m_manager.clear();
        return out;
    }

    // Both properties are set at creation, so the slider can work out its start value and place
    // from them. The cursor given here is the press point on the scene item, whereas one written
    // later is in the slider's own coordinates, as atProgress() gives it. The caller owns the
    // item.
    QQuickItem* slider(QObject* dimmer, const QPoint& cursor)
    {
        return root()->createItem(kSlider, {{"dimmer", QVariant::fromValue(dimmer)}, {"cursor", cursor}});
    }

    // The slider's pointer at the given progress (0 bottom, 1 top), in its own coordinates.
    static QPointF atProgress(QQuickItem* s, double progress)
    {
        // The thumb is as wide as the slider, and its centre can come no nearer to an end than
        // half of that. For a slider 60 wide and 360 high, progress 1 is y = 30, progress 0 is y =
        // 330, and 0.25 is 30 + 0.75 * 300 = 255. Progress outside 0 to 1 gives a point beyond
        // those ends, which the tests use on purpose.
        const double thumb = s->width();
        return QPointF(s->width() / 2, thumb / 2 + (1 - progress) * (s->height() - thumb));
    }

    // Creates a bar on a control and a light and opens it; null if it could not be created.
    // Control and light are passed as pointers, so both must live until closeBar() has returned.
    // Callers hold the result in a QPointer, which turns null if the bar is deleted on closing.
    ModalBar* bar(const QString& name, QObject* control, QObject* object)
    {
        ModalBar* made = root()->createBar(name, {{"control", QVariant::fromValue(control)},
                                                  {"object", QVariant::fromValue(object)}});
        if (made)
            made->open();
        return made;
    }

    // Clicks a chosen point of an item, given in the item's own coordinates, where clickItem()
    // leaves no choice of the point. The point is rounded to a whole window pixel, so it should
    // not lie within a pixel of an edge that matters.
    void click(QQuickItem* item, const QPointF& at)
    {
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(at).toPoint());
    }

private slots:
    void initTestCase()
    {
        // The lights speak the item protocol, whatever the settings' defaults become.
        LightTest::useMode(*O::GetCoreOptions(), LightTest::Mode::DemoItems);
        // The later tests use root() and window() without a check, and their mouse events need a
        // window that is exposed, so the run stops here if any of the three is missing.
        QVERIFY(root());
        QVERIFY(window());
        QTRY_VERIFY(window()->isExposed());
        // Nothing saved before a bar has closed.
        QVERIFY(settings()->dimmerPreset().isEmpty());
        QVERIFY(settings()->swPreset().isEmpty());
    }

    // Runs after each data row. Without the reset, the preset saved by the "inside" row of
    // diskClick() would still be there in the "corner" row, which expects an empty one.
    void cleanup()
    {
        m_manager.clear();
        settings()->setDimmerPreset({});
        settings()->setSwPreset({});
    }

    // The first position is 0 and the last the upper limit. With a lower limit of 0 the steps are
    // equal over the whole range; with a higher one the second position is the lower limit and the
    // others are spread from there. Fractions are cut off, not rounded.
    void sliderValues_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QVariantList>("values");

        const QJsonObject five{{"positionCount", 5}, {"lowerLimit", 0}, {"upperLimit", 100}};
        QTest::newRow("five 0..100") << "DimmingLight" << five << QVariantList{0, 25, 50, 75, 100};
        // Four positions share 20 to 100, a step of 80 / 3 = 26.67: 20, 46.67, 73.33 and 100, cut
        // to 20, 46, 73 and 100, with 0 put in front for off.
        QTest::newRow("five from 20")
            << "DimmingLight" << QJsonObject{{"positionCount", 5}, {"lowerLimit", 20}, {"upperLimit", 100}}
            << QVariantList{0, 20, 46, 73, 100};
        // With three positions nothing is left to spread: off, the lower limit and the upper
        // limit.
        QTest::newRow("three from 10 to 80")
            << "DimmingLight" << QJsonObject{{"positionCount", 3}, {"lowerLimit", 10}, {"upperLimit", 80}}
            << QVariantList{0, 10, 80};
        QTest::newRow("two") << "DimmingLight"
                             << QJsonObject{{"positionCount", 2}, {"lowerLimit", 0}, {"upperLimit", 90}}
                             << QVariantList{0, 90};
        // No division by a count below two.
        QTest::newRow("one") << "DimmingLight"
                             << QJsonObject{{"positionCount", 1}, {"lowerLimit", 30}, {"upperLimit", 90}}
                             << QVariantList{0, 90};
        QTest::newRow("attributes absent: all read 0") << "DimmingLight" << QJsonObject() << QVariantList{0, 0};
        QVariantList percents;
        for (int v = 0; v <= 100; ++v)
            percents << v;
        // A light without the limit and count properties gets each whole percent from 0 to 100,
        // 101 positions. That differs from the row above, where the properties exist but read 0.
        QTest::newRow("no such properties") << "RgbLight" << QJsonObject() << percents;
    }

    // Compares the list of positions the slider offers for a light, before any pointer movement.
    void sliderValues()
    {
        QFETCH(QString, type);
        QFETCH(QJsonObject, attributes);
        QFETCH(QVariantList, values);

        LightTest::Device d = light(type, attributes);
        QVERIFY(d.object);
        // The capture starts before the slider is created, so that a warning from a binding
        // evaluated during creation, such as one reading a property the light does not have, fails
        // the test.
        BelvoTest::MessageCapture cap(false);
        std::unique_ptr<QQuickItem> s(slider(d.object.get(), QPoint(600, 400)));
        QVERIFY(s);
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        QVariantList got;
        for (const QVariant& v : s->property("values").toList())
            got << v.toInt();
        QCOMPARE(got, values);
        // The comparison above works on whole numbers, where the outcome of a division by zero
        // could be hidden, so the raw values are checked as well.
        for (const QVariant& v : s->property("values").toList())
            QVERIFY(std::isfinite(v.toDouble()));
    }

    // The pointer picks the nearest position; a tie goes to the lower one.
    void sliderNearest_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("value");

        // Positions 0, 20, 46, 73, 100.
        QTest::newRow("bottom") << 0.0 << 0;
        // A pointer outside the range is held to the nearer end, here and in the last row, and
        // does not extend the scale.
        QTest::newRow("below the area") << -0.5 << 0;
        QTest::newRow("near 20") << 0.25 << 20;
        QTest::newRow("near 46") << 0.55 << 46;
        // Shows that nearness is measured in level, not in list index. Level 62 is 11 from 73 and
        // 16 from 46, so 73 wins, while 0.62 of the four steps is 2.48 and would round to the
        // third position, 46.
        QTest::newRow("near 73") << 0.62 << 73;
        QTest::newRow("above the area") << 1.7 << 100;
    }

    // The slider starts at 0, as the light has reported nothing. Writing cursor then stands for
    // the moving finger, and curVal is the position picked for it.
    void sliderNearest()
    {
        QFETCH(double, progress);
        QFETCH(int, value);

        LightTest::Device d = light("DimmingLight", {{"positionCount", 5}, {"lowerLimit", 20}, {"upperLimit", 100}});
        std::unique_ptr<QQuickItem> s(slider(d.object.get(), QPoint(600, 400)));
        QVERIFY(s);
        s->setProperty("cursor", atProgress(s.get(), progress));
        QCOMPARE(s->property("curVal").toInt(), value);
    }

    // Calls the search directly, because a pointer position can't be relied on to hit an exact
    // middle. 10, 33 and 86.5 are the middles of their neighbours: 33 is 13 from both 20 and 46.
    void sliderTies_data()
    {
        QTest::addColumn<QVariantList>("list");
        QTest::addColumn<double>("at");
        QTest::addColumn<int>("value");

        const QVariantList positions{0, 20, 46, 73, 100};
        QTest::newRow("between 0 and 20") << positions << 10.0 << 0;
        QTest::newRow("between 20 and 46") << positions << 33.0 << 20;
        QTest::newRow("between 73 and 100") << positions << 86.5 << 73;
        QTest::newRow("just past the middle") << positions << 86.51 << 100;
        // With no positions the result is -1, which is not a level and can be told from the real
        // position 0.
        QTest::newRow("empty list") << QVariantList() << 50.0 << -1;
    }

    void sliderTies()
    {
        QFETCH(QVariantList, list);
        QFETCH(double, at);
        QFETCH(int, value);

        LightTest::Device d = light("DimmingLight");
        std::unique_ptr<QQuickItem> s(slider(d.object.get(), QPoint(600, 400)));
        QVERIFY(s);
        QVariant result;
        // A QML function with untyped parameters takes and returns QVariant, so the arguments must
        // be wrapped as such. With QVariantList or double as the argument type the method would
        // not be found.
        QVERIFY(QMetaObject::invokeMethod(s.get(), "nearest", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, list),
                                          Q_ARG(QVariant, at)));
        QCOMPARE(result.toInt(), value);
    }

    // The slider starts at the light's level (0 while off, at most the upper limit), its thumb
    // on the press point, on the scene item.
    void sliderStart_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("start");

        QTest::newRow("on at 60") << true << 60 << 60;
        QTest::newRow("off at 60") << false << 60 << 0;
        // The limit applies to the start as well as to the list: a light reporting 95 with an
        // upper limit of 80 starts at 80.
        QTest::newRow("on above the upper limit") << true << 95 << 80;
        QTest::newRow("on at 0") << true << 0 << 0;
    }

    // Places a slider on a light with a known state and checks its value, parent, position and
    // colour before the finger has moved.
    void sliderStart()
    {
        QFETCH(bool, on);
        QFETCH(int, level);
        QFETCH(int, start);

        // 81 positions from 0 to 80 are one percent apart, so the start value is the level itself
        // and no rounding to a position blurs the comparison.
        LightTest::Device d = light("DimmingLight", {{"positionCount", 81}, {"lowerLimit", 0}, {"upperLimit", 80}});
        // Both channels are delivered and awaited before the slider is created, because it takes
        // its start value from them.
        QVERIFY(report(d, Lay::DimmingLight::onOff.single, on, "on"));
        QVERIFY(report(d, Lay::DimmingLight::level.single, level, "level"));
        const QPoint press(500, 350);
        std::unique_ptr<QQuickItem> s(slider(d.object.get(), press));
        QVERIFY(s);
        QCOMPARE(s->property("curVal").toInt(), start);
        // Opening at the light's own level, or at the limit for a level above it, must not count
        // as a change by the user.
        QCOMPARE(s->property("changed").toBool(), false);
        QCOMPARE(s->parentItem(), root()->findChild<QQuickItem*>(QStringLiteral("Dadod")));
        QQuickItem* thumb = child(s.get(), "thumb");
        QVERIFY(thumb);
        // The thumb's centre is mapped into the parent's coordinates, in which the press point was
        // given. Half a pixel is allowed for rounding.
        const QPointF centre = s->mapToItem(s->parentItem(), QPointF(thumb->x() + thumb->width() / 2,
                                                                    thumb->y() + thumb->height() / 2));
        QVERIFY2(std::abs(centre.x() - press.x()) < 0.5 && std::abs(centre.y() - press.y()) < 0.5,
                 qPrintable(QStringLiteral("thumb at %1,%2").arg(centre.x()).arg(centre.y())));
        // The thumb's fill darkens and fades with the level.
        const double f = std::max(start, 1) / 100.0;
        const QColor fill = lighting().dimmingLightFill;
        const QColor got = thumb->property("color").value<QColor>();
        const double tolerance = 1.5 / 255;
        QVERIFY2(std::abs(got.redF() - fill.redF() * f) < tolerance && std::abs(got.greenF() - fill.greenF() * f) < tolerance
                     && std::abs(got.blueF() - fill.blueF() * f) < tolerance && std::abs(got.alphaF() - f) < tolerance,
                 qPrintable(got.name(QColor::HexArgb)));
    }

    // changed goes up with the first move of a whole step and stays up.
    void sliderChanged()
    {
        LightTest::Device d = light("DimmingLight", {{"positionCount", 5}, {"lowerLimit", 0}, {"upperLimit", 100}});
        QVERIFY(report(d, Lay::DimmingLight::onOff.single, true, "on"));
        QVERIFY(report(d, Lay::DimmingLight::level.single, 50, "level"));
        std::unique_ptr<QQuickItem> s(slider(d.object.get(), QPoint(600, 400)));
        QVERIFY(s);
        QCOMPARE(s->property("curVal").toInt(), 50);
        // The positions are 25 apart, so 52 still picks 50 and changed stays down. 70 is nearer to
        // 75 than to 50 and raises it, and going back to 50 does not lower it again.
        s->setProperty("cursor", atProgress(s.get(), 0.52));
        QCOMPARE(s->property("curVal").toInt(), 50);
        QCOMPARE(s->property("changed").toBool(), false);
        s->setProperty("cursor", atProgress(s.get(), 0.7));
        QCOMPARE(s->property("curVal").toInt(), 75);
        QCOMPARE(s->property("changed").toBool(), true);
        s->setProperty("cursor", atProgress(s.get(), 0.5));
        QCOMPARE(s->property("curVal").toInt(), 50);
        QCOMPARE(s->property("changed").toBool(), true);
    }

    // One newValue per drag, on release and only for a changed value, whichever way the
    // slider runs.
    void dimmerDrag_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<QList<double>>("moves");   // fractions of the way down the drag range
        QTest::addColumn<bool>("sends");

        QTest::newRow("down to a quarter") << 100 << 0 << QList<double>{0.1, 0.2, 0.25} << true;
        // Each drag starts in the middle, at about 50. At -0.4 the pointer is above the range and
        // is held to the top, so 100 is sent.
        QTest::newRow("past the top") << 100 << 0 << QList<double>{0.3, -0.4} << true;
        QTest::newRow("reversed, down to a quarter") << 0 << 100 << QList<double>{0.1, 0.25} << true;
        QTest::newRow("reversed, past the bottom") << 0 << 100 << QList<double>{0.5, 1.3} << true;
        QTest::newRow("press and release") << 100 << 0 << QList<double>{} << false;
        // The last move returns to the starting pixel, so the value equals the first one and
        // nothing may be sent, although it changed on the way.
        QTest::newRow("back where it started") << 100 << 0 << QList<double>{0.2, 0.7, 0.5} << false;
        QTest::newRow("reversed, back where it started") << 0 << 100 << QList<double>{0.9, 0.5} << false;
    }

    // Drags the handle with real mouse events and works out each expected value from the same
    // whole pixels, so the rounding of the pointer position can't make the two differ.
    void dimmerDrag()
    {
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(QList<double>, moves);
        QFETCH(bool, sends);

        std::unique_ptr<QQuickItem> d(root()->createItem(kDimmer, {{"topValue", top}, {"bottomValue", bottom}}));
        QVERIFY(d);
        // Placed straight in the window's content, so that mouse events sent to the window reach
        // it and area's scene mapping gives window positions.
        d->setParentItem(window()->contentItem());
        d->setPosition(QPointF(600, 100));
        QQuickItem* area = child(d.get(), "area");
        QQuickItem* handle = child(d.get(), "handle");
        QVERIFY(area && handle);
        // The spy is attached before ctrlLevel is written below, so a newValue sent for a level
        // coming from the device, and not from the finger, would be counted too.
        QSignalSpy spy(d.get(), SIGNAL(newValue(int)));
        // The drag range inside the area: c + i + the handle's radius short of either end.
        QObject* grid = qvariant_cast<QObject*>(BelvoShellTest::veskView()->rootContext()->contextProperty("ui"));
        QVERIFY(grid);
        // The handle's centre stays this far from both ends of the area, so the usable range is
        // the height less twice that. The spacings come from the interface's own grid object and
        // not from fixed numbers.
        const double reach = grid->property("c").toDouble() + grid->property("i").toDouble() + handle->width() / 2;
        const double range = area->height() - 2 * reach;
        const auto at = [&](double fraction) {
            return area->mapToScene(QPointF(area->width() / 2, reach + fraction * range)).toPoint();
        };
        // The value a pointer at that whole pixel gives, as the integer property keeps it.
        const auto valueAt = [&](const QPoint& p) {
            // Takes the pixel back to a fraction, holds it to 0 to 1, and blends the end values. A
            // fraction of 0.25 gives 75 with 100 at the top and 25 when reversed; the decimals are
            // cut, not rounded.
            const double dY = std::clamp((area->mapFromScene(p).y() - reach) / range, 0.0, 1.0);
            return int(bottom * dY + top * (1 - dY));
        };
        // The device's level is where the drag starts.
        const QPoint start = at(0.5);
        // Uses the value of the rounded start pixel and not a plain 50. Otherwise a press without
        // a move could already change the value by one, and the rows that expect no signal would
        // fail.
        d->setProperty("ctrlLevel", valueAt(start));
        QCOMPARE(d->property("value").toInt(), valueAt(start));
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, start);
        QPoint last = start;
        for (double fraction : moves) {
            last = at(fraction);
            QTest::mouseMove(window(), last);
            // The value follows every move at once, while the signal count is checked only after
            // the release.
            QCOMPARE(d->property("value").toInt(), valueAt(last));
        }
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, last);
        QCOMPARE(spy.count(), sends ? 1 : 0);
        if (sends)
            QCOMPARE(spy.at(0).at(0).toInt(), valueAt(last));
        // The handle sits where the value puts it.
        const double c = grid->property("c").toDouble();
        const double i = grid->property("i").toDouble();
        const double h = d->height();
        const double v = d->property("value").toInt();
        // The centre runs from 2(c + i) below the top to the same distance above the bottom.
        // Dividing by top - bottom makes it work both ways: reversed, the value 25 gives (25 -
        // 100) / (0 - 100) = 0.75 of the way up.
        const double centre = h - 2 * (c + i) - (h - 4 * (c + i)) * (v - bottom) / (top - bottom);
        QVERIFY(std::abs(handle->y() + handle->height() / 2 - centre) < 0.01);
    }

    // The preset control shows only a preset with keys; the DALI column only for a DALI light,
    // with its captions, the fade times in order and the power without decimals.
    void barParts_data()
    {
        QTest::addColumn<bool>("dali");
        QTest::addColumn<QJsonObject>("preset");

        QTest::newRow("plain, no preset") << false << QJsonObject();
        QTest::newRow("plain, preset") << false << QJsonObject{{"level", 40}, {"captionText", "40%"}};
        QTest::newRow("dali, preset")
            << true << QJsonObject{{"level", 40}, {"daliMax", 90}, {"daliMin", 10}, {"fadeTimeCap", "1.4"}};
    }

    // Opens the dimmer bar and reads its parts without touching them, then closes it to show that
    // looking alone sends and saves nothing.
    void barParts()
    {
        QFETCH(bool, dali);
        QFETCH(QJsonObject, preset);

        // Set before the bar is created, so the bar meets the preset as one saved earlier.
        settings()->setDimmerPreset(preset);
        LightTest::Device d = light("DimmingLight", {{"positionCount", 101}, {"lowerLimit", 0}, {"upperLimit", 100}});
        BarControl control(dali, 40);
        // The reported 12, 88 and 3 differ from the preset's 10 and 90 on purpose, so a slider
        // filled from the preset instead of the device would show. 3 is an index into the fade
        // time list, whose entry 3 is 1.4.
        control.report(12, 88, 3);
        BelvoTest::MessageCapture cap(false);
        QPointer<ModalBar> b = bar(kDimmerBar, &control, d.object.get());
        QVERIFY(b);
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        QCOMPARE(control.calls, QStringList{"open"});

        QQuickItem* presetControl = child(b, "presetControl");
        QVERIFY(presetControl);
        QCOMPARE(presetControl->isVisible(), !preset.isEmpty());
        QQuickItem* column = child(b, "daliColumn");
        QVERIFY(column);
        QCOMPARE(column->isVisible(), dali);
        // The three lines are the preset's maximum, minimum and fade time. For a plain light the
        // list is empty even when a preset is shown.
        QCOMPARE(presetControl->property("info").toList().size(), dali ? 3 : 0);
        if (dali) {
            QCOMPARE(child(b, "infoRow_0")->property("text").toString(), QStringLiteral("Max level, %: 90"));
            QCOMPARE(child(b, "infoRow_1")->property("text").toString(), QStringLiteral("Min level, %: 10"));
            QCOMPARE(child(b, "infoRow_2")->property("text").toString(), QStringLiteral("Fade Time, s: 1.4"));
            QQuickItem* maxSlider = child(b, "daliMaxSlider");
            QQuickItem* minSlider = child(b, "daliMinSlider");
            QQuickItem* fade = child(b, "fadeTimeList");
            QQuickItem* power = child(b, "powerSlider");
            QVERIFY(maxSlider && minSlider && fade && power);
            QCOMPARE(textOf(maxSlider, "label"), QStringLiteral("Max level, %"));
            QCOMPARE(textOf(maxSlider, "valueText"), QStringLiteral("88"));
            QCOMPARE(textOf(minSlider, "label"), QStringLiteral("Min level, %"));
            QCOMPARE(textOf(minSlider, "valueText"), QStringLiteral("12"));
            QCOMPARE(textOf(fade, "label"), QStringLiteral("Fade Time, s"));
            QCOMPARE(fade->property("model").toStringList(),
                     (QStringList{"0", "0.7", "1.0", "1.4", "2.0", "2.8", "4.0", "5.7", "8.0", "11.3", "16.0", "22.6",
                                  "32.0", "45.3", "64.0", "90.5"}));
            QCOMPARE(textOf(fade, "valueText"), QStringLiteral("1.4"));
            QCOMPARE(textOf(power, "label"), QStringLiteral("Power, W"));
            QCOMPARE(textOf(power, "valueText"), QStringLiteral("40"));
            // The power is shown for information and can't be changed from the bar.
            QCOMPARE(power->property("editable").toBool(), false);
        }
        QVERIFY(closeBar(b));
        // Nothing changed: nothing saved, the providers given back.
        QCOMPARE(control.calls, (QStringList{"open", "close"}));
        QCOMPARE(settings()->dimmerPreset(), preset);
        QCOMPARE(commands(d), QStringList());
    }

    // A click inside the disk switches this light alone and marks the bar for saving; a click
    // in the disk's corner, outside the circle, does nothing.
    void diskClick_data()
    {
        QTest::addColumn<bool>("inside");
        QTest::newRow("inside") << true;
        QTest::newRow("corner") << false;
    }

    // Clicks one point of the disk and follows the result through the command, the save mark and
    // the preset written on closing.
    void diskClick()
    {
        QFETCH(bool, inside);

        LightTest::Device d = light("DimmingLight", {{"positionCount", 101}, {"lowerLimit", 0}, {"upperLimit", 100}});
        BarControl control(false, 0);
        QPointer<ModalBar> b = bar(kDimmerBar, &control, d.object.get());
        QVERIFY(b);
        QQuickItem* disk = child(b, "lightOnOffButton");
        QVERIFY(disk);
        // The click waits until the content is fully opaque, so that it does not fall into the
        // bar's opening.
        QTRY_COMPARE(child(b, "content")->opacity(), 1.0);
        const double w = disk->width();
        // The corner point is 0.42 of the width from the centre in both directions, about 0.59 in
        // a straight line. That is beyond the radius of 0.5 but inside the item's square, so only
        // a test for the circle can refuse it.
        click(disk, inside ? QPointF(w / 2, w / 2) : QPointF(w * 0.08, w * 0.08));
        // The light has reported no state, and the first click is expected to switch it on.
        const QString on = command(Lay::DimmingLight::onOff.single, "true");
        QCOMPARE(commands(d), inside ? QStringList{on} : QStringList());
        QCOMPARE(b->property("savePresetOnClose").toBool(), inside);
        QVERIFY(closeBar(b));
        QCOMPARE(settings()->dimmerPreset().isEmpty(), !inside);
    }

    // The dimmer's disk: the skin's fill darkened by 100 / level, its text the level or the
    // language's "off".
    void dimmerDisk_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::newRow("100") << 100 << "100%";
        QTest::newRow("40") << 40 << "40%";
        QTest::newRow("1") << 1 << "1%";
        // The light is on in this row too: a level of 0 alone is enough for the "Off" text.
        QTest::newRow("0") << 0 << "Off";
    }

    // Checks the disk's text and colour for a light that is on at the given level.
    void dimmerDisk()
    {
        QFETCH(int, level);
        QFETCH(QString, text);

        LightTest::Device d = light("DimmingLight", {{"positionCount", 101}, {"lowerLimit", 0}, {"upperLimit", 100}});
        QVERIFY(report(d, Lay::DimmingLight::onOff.single, true, "on"));
        QVERIFY(report(d, Lay::DimmingLight::level.single, level, "level"));
        BarControl control(false, 0);
        QPointer<ModalBar> b = bar(kDimmerBar, &control, d.object.get());
        QVERIFY(b);
        QQuickItem* disk = child(b, "lightOnOffButton");
        QVERIFY(disk);
        QCOMPARE(textOf(disk, "label"), text);
        const QColor fill = lighting().dimmingLightFill;
        QVERIFY(fill.isValid());
        // darker() divides the brightness by its argument / 100. Level 100 gives 100 and leaves
        // the colour as it is, and level 40 gives 250, so 40 percent of the brightness. Level 0 is
        // counted as 1, which avoids a division by zero. The comparison allows one step a channel
        // for rounding.
        const QColor expected = fill.darker(int(100.0 / std::max(level, 1) * 100));
        const QColor got = disk->property("color").value<QColor>();
        QVERIFY2(std::abs(got.red() - expected.red()) <= 1 && std::abs(got.green() - expected.green()) <= 1
                     && std::abs(got.blue() - expected.blue()) <= 1,
                 qPrintable(got.name() + QLatin1String(" for ") + expected.name()));
        QVERIFY(closeBar(b));
    }

    // A change sends the level for this device alone and, on closing, fills the preset; the
    // providers are given back after it is saved.
    void dimmerPresetSaved()
    {
        LightTest::Device d = light("DimmingLight", {{"positionCount", 101}, {"lowerLimit", 0}, {"upperLimit", 100}});
        QVERIFY(report(d, Lay::DimmingLight::onOff.single, true, "on"));
        QVERIFY(report(d, Lay::DimmingLight::level.single, 30, "level"));
        BarControl control(true, 40);
        control.report(10, 90, 2);
        QPointer<ModalBar> b = bar(kDimmerBar, &control, d.object.get());
        QVERIFY(b);
        // The control is the connection's context, so the connection ends with it. cleanup()
        // changes the preset again after this test, and the lambda must not then reach a control
        // that is gone.
        connect(settings(), &O::System::SessionSettings::dimmerPresetChanged, &control,
                [&control] { control.calls << QStringLiteral("saved"); });
        QQuickItem* level = child(b, "levelSlider");
        QVERIFY(level);
        // Sends the level slider's signal directly, in place of a drag. The light stays at its
        // reported 30, as nothing answers the command.
        QVERIFY(QMetaObject::invokeMethod(level, "newValue", Q_ARG(int, 70)));
        QCOMPARE(commands(d), QStringList{command(Lay::DimmingLight::level.single, "70")});
        // A level that is no number sends nothing.
        BelvoTest::MessageCapture cap(false);
        // Exactly one warning is expected with it, so the refused level leaves a trace in the log.
        QVERIFY(QMetaObject::invokeMethod(b, "sendLevel", Q_ARG(QVariant, QVariant(QStringLiteral("x")))));
        QCOMPARE(commands(d), QStringList());
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
        // A picked fade time goes to the control.
        QQuickItem* fade = child(b, "fadeTimeList");
        // The control records the write but still reads 2. The report that follows brings it to 3,
        // so the picked and the reported fade time agree when the preset is filled on closing.
        fade->setProperty("value", 3);
        QCOMPARE(control.calls, (QStringList{"open", "daliFadeTime 3"}));
        control.report(10, 90, 3);
        QVERIFY(closeBar(b));
        // "saved" must come before "close": the preset is filled from the control's DALI values,
        // so the providers have to be held until it is stored.
        QCOMPARE(control.calls, (QStringList{"open", "daliFadeTime 3", "saved", "close"}));
        const QJsonObject saved = settings()->dimmerPreset();
        QCOMPARE(saved.value("level").toInt(), 30);   // the device's level: it has not reported 70
        QCOMPARE(saved.value("captionText").toString(), QStringLiteral("30%"));
        QCOMPARE(saved.value("daliMin").toInt(), 10);
        QCOMPARE(saved.value("daliMax").toInt(), 90);
        QCOMPARE(saved.value("fadeTime").toInt(), 3);
        QCOMPARE(saved.value("fadeTimeCap").toString(), QStringLiteral("1.4"));
        QVERIFY(QColor(saved.value("captionColor").toString()).isValid());
    }

    // Loading a preset sends its level and DALI settings for this device alone and leaves
    // nothing to save.
    void dimmerPresetLoaded()
    {
        // daliMax is 0 to show that it is left out, while the other settings differ from the
        // reported 10 and 2 and must each cause a write.
        settings()->setDimmerPreset({{"level", 55}, {"daliMin", 20}, {"daliMax", 0}, {"fadeTime", 4}, {"captionText", "55%"}});
        LightTest::Device d = light("DimmingLight", {{"positionCount", 101}, {"lowerLimit", 0}, {"upperLimit", 100}});
        BarControl control(true, 40);
        control.report(10, 90, 2);
        QPointer<ModalBar> b = bar(kDimmerBar, &control, d.object.get());
        QVERIFY(b);
        QTRY_COMPARE(child(b, "content")->opacity(), 1.0);
        QQuickItem* button = child(b, "presetButton");
        QVERIFY(button && button->isVisible());
        clickItem(window(), button);
        QCOMPARE(commands(d), QStringList{command(Lay::DimmingLight::level.single, "55")});
        // A zero in the preset is no setting.
        QCOMPARE(control.calls, (QStringList{"open", "daliMin 20", "daliFadeTime 4"}));
        // The preset button changes the light without marking the bar for saving. If it did,
        // closing would replace the stored 55 with the light's own level, which no report has set
        // here.
        QCOMPARE(b->property("savePresetOnClose").toBool(), false);
        QVERIFY(closeBar(b));
        QCOMPARE(settings()->dimmerPreset().value("level").toInt(), 55);
    }

    // The switching light's disk shows its state; its preset sets the light alone.
    void switchingBar_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("presetOn");
        QTest::newRow("on, preset off") << true << false;
        QTest::newRow("off, preset on") << false << true;
        // The light is already in the preset's state, and the command is still expected, so
        // loading a preset does not compare first.
        QTest::newRow("on, preset on") << true << true;
    }

    // Uses the preset button and then the disk in one bar, with no report between them, so the
    // disk acts on the state the light had at the start.
    void switchingBar()
    {
        QFETCH(bool, on);
        QFETCH(bool, presetOn);

        settings()->setSwPreset({{"isOn", presetOn}, {"captionText", presetOn ? "On" : "Off"}});
        LightTest::Device d = light("SwitchingLight");
        QVERIFY(report(d, Lay::SwitchingLight::onOff.single, on, "on"));
        BarControl control(false, 0);
        QPointer<ModalBar> b = bar(kSwitchBar, &control, d.object.get());
        QVERIFY(b);
        QQuickItem* disk = child(b, "lightOnOffButton");
        QVERIFY(disk);
        QCOMPARE(textOf(disk, "label"), on ? QStringLiteral("On") : QStringLiteral("Off"));
        // The off state is plain black and not a darkened fill as on the dimmer, so the colours
        // can be compared exactly.
        const QColor fill = on ? lighting().switchingLightFill : QColor(Qt::black);
        QCOMPARE(disk->property("color").value<QColor>(), fill);
        QTRY_COMPARE(child(b, "content")->opacity(), 1.0);
        QQuickItem* button = child(b, "presetButton");
        QVERIFY(button && button->isVisible());
        clickItem(window(), button);
        QCOMPARE(commands(d), QStringList{command(Lay::SwitchingLight::onOff.single, presetOn ? "true" : "false")});
        QCOMPARE(b->property("savePresetOnClose").toBool(), false);
        // The disk switches it too, and that is saved.
        clickItem(window(), disk);
        // The disk inverts the reported state, not the one the preset just asked for. For a light
        // that is on with a preset of off, both clicks send false.
        QCOMPARE(commands(d), QStringList{command(Lay::SwitchingLight::onOff.single, on ? "false" : "true")});
        QVERIFY(closeBar(b));
        const QJsonObject saved = settings()->swPreset();
        QCOMPARE(saved.value("isOn").toBool(), on);   // the state the device reported
        QCOMPARE(saved.value("captionText").toString(), on ? QStringLiteral("On") : QStringLiteral("Off"));
        QCOMPARE(control.calls, (QStringList{"open", "close"}));
    }

    // The dimmer bar on the real control of a light on the registry tests' DALI dimmer: the
    // column shows what the control reads, a new minimum goes to the dimmer as its raw level on
    // the light's curve, and the dimmer is subscribed once more only while the bar is open.
    void realDaliControl()
    {
        // The project is declared first, so it is destroyed last, after the control that works on
        // its light.
        BelvoSceneTest::SceneProject project;
        auto& records = project.records();
        records.server(1, "Sopra").manager(7, "Dali", 1);
        records.provider(11, "DaliDimmer", 7);
        // Provider 11 in the light's list is what makes this a DALI light, as the isDali() check
        // below confirms.
        records.enginery(1, "DimmingLight", {11},
                         {{"power", 40}, {"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}});
        project.classes([](E::EntityFactory& factory) {
            // The registration call fills two factories. The second is needed only for the call
            // and ends with this lambda, and the test's own dimmer class is then added under the
            // name the records' provider is built from.
            E::EntityFactory simulated(E::FactorySide::Simulated);
            E::registerLightingEntities(factory, simulated);
            factory.add<RegistryTest::DaliLight>("JointDaliDmRlObject");
        });
        project.build();
        auto* light = qobject_cast<E::DimmingLightObject*>(project.registry()->getEnginery(1).data());
        // The cast is null if the registry built some other class for the provider, and the check
        // after it stops the test before the count is read.
        auto* provider = dynamic_cast<RegistryTest::DaliLight*>(project.registry()->getProvider(11).data());
        QVERIFY(light && provider);
        light->invalidateAccessRights(false);
        O::Engine::Controls::DimmingLightControl control(light);
        QVERIFY(control.isDali());
        // The light and its control may already hold the dimmer, so the test compares against this
        // count and not against zero.
        const int references = provider->refCount();

        QPointer<ModalBar> b = bar(kDimmerBar, &control, light);
        QVERIFY(b);
        QCOMPARE(provider->refCount(), references + 1);
        QVERIFY(child(b, "daliColumn")->isVisible());
        QCOMPARE(textOf(child(b, "powerSlider"), "valueText"), QStringLiteral("40"));
        QCOMPARE(textOf(child(b, "daliMinSlider"), "valueText"), QString::number(control.daliMin()));
        // Drops what was sent while the project was built and the bar opened, so the single item
        // counted below is the new minimum.
        project.manager()->clear();
        child(b, "daliMinSlider")->setProperty("value", 50);
        const auto items = project.manager()->synItems();
        QCOMPARE(items.size(), 1);
        const QJsonObject sent = items.first()->save();
        QCOMPARE(sent.value("address").toObject().value("class").toInt(), int(O::Rozodu::ClassId::DaliDimmer_MinLevelRaw));
        // 50 % on the logarithmic curve, the dimmer's until it reports another.
        QCOMPARE(sent.value("data").toObject().value("value").toInt(), 229);
        QVERIFY(closeBar(b));
        QCOMPARE(provider->refCount(), references);
        // The preset holds the percentage the user picked, not the raw level 229 sent to the
        // dimmer.
        QCOMPARE(settings()->dimmerPreset().value("daliMin").toInt(), 50);
    }

    // The inspector button asks the engine host for the device's inspector, which without the
    // configuration login first opens the login bar.
    void inspectorButton()
    {
        // A switching light is enough here, as the button belongs to the bar and not to a kind of
        // light.
        LightTest::Device d = light("SwitchingLight");
        BarControl control(false, 0);
        QPointer<ModalBar> b = bar(kSwitchBar, &control, d.object.get());
        QVERIFY(b);
        QTRY_COMPARE(child(b, "content")->opacity(), 1.0);
        QQuickItem* button = child(b, "inspectorButton");
        QVERIFY(button);
        clickItem(window(), button);
        QQuickItem* container = root()->findChild<QQuickItem*>(QStringLiteral("CenterBarContainer"));
        // The login bar opens in its own container and may take a few event loop turns to appear,
        // so its presence is awaited before the cast. The name is that of the document main() puts
        // in place of the real login bar.
        QTRY_VERIFY(child(container, "loginStandIn"));
        auto* login = qobject_cast<ModalBar*>(child(container, "loginStandIn"));
        QVERIFY(login);
        // The login bar is closed first, as it was opened over the light's bar. Neither may stay
        // in the shared window.
        QVERIFY(closeBar(login));
        QVERIFY(closeBar(b));
    }

private:
    // Read from the skin in use, so the tests' expected fill colours follow the skin instead of
    // being written down here.
    static const O::Logic::LightingDuvovodazColors& lighting() { return O::Engine::skinSettings()->lighting(); }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    initLightBarsResources();
    // Each pair replaces a document of the program with one from the test's resource: the main
    // document, and the login bar that inspectorButton() expects to see.
    BelvoShellTest::VeskRunSetup setup;
    setup.documents = {
        {QUrl(QStringLiteral("qrc:/Classic/main.qml")), QUrl(QStringLiteral("qrc:/lightbars/BarsMain.qml"))},
        {QUrl(QStringLiteral("qrc:/Classic/Common/Bars/ModalBars/Centered/ZirLoginModalBar.qml")),
         QUrl(QStringLiteral("qrc:/lightbars/LoginStandIn.qml"))}};
    setup.beforeApplication = [] {
        // These values must be in the settings file before the application reads it. The QSettings
        // object is local to the lambda, so its destructor writes them out before the lambda
        // returns.
        QSettings s(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("ProjectType"), QStringLiteral("empty"));
        s.setValue(QStringLiteral("ShowIntro"), false);
        s.setValue(QStringLiteral("DadodAnimated"), false);
    };
    // The test object is passed as a function that makes it, so that it is built when the run asks
    // for it and not before the application exists.
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_LightBars>(); }, setup);
}

#include "tst_lightbars.moc"
