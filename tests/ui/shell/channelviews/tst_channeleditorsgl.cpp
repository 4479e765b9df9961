// The nine editors in one real window with the real selection bars: what they show, what a click
// does to their value and edit state, the bars they open and what the bars' answers do. The
// group editors and a check box are bound to real stored channels; the picture is saved in the
// test's build folder.
#include "app/channels/StoredChannel.h"
#include "packets/holders/IdxVal.h"
#include "ui/shell/channels/StoredChannelView.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/modal/ModalFixture.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/WindowTypes.h"
#include "ui/shell/skin/Skin.h"
#include "support/Shots.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QtTest>

#include <memory>

using Vesk::Orvel::StoredChannel;
using Vesk::Orvel::Engine::ModalBar;
using Vesk::Orvel::Engine::StoredChannelView;
using Vesk::Orvel::Rozodu::IdxVal;
using ModalTest::findItem;
using ModalTest::host;
using ModalTest::sceneRect;

namespace {

// Stands in for a value arriving from the device, with a new id and the current time on each call.
// An invalid value is still stored: the channel keeps the value and is marked as not valid.
template <typename T>
void store(StoredChannel<T>& channel, const T& value, bool invalid = false)
{
    channel.template setData<T>(QUuid::createUuid(), QDateTime::currentDateTime(), value, false, false, invalid);
}

// Walks the whole item tree of the window, so it also finds bars that an editor opened outside
// m_group. The pointers are good only until the bars are released; cleanup() therefore copies them
// into QPointers.
QList<ModalBar*> openBars()
{
    QList<ModalBar*> bars;
    for (QQuickItem* item : BelvoShellTest::allItems(host()->window()->contentItem()))
        if (auto* bar = qobject_cast<ModalBar*>(item))
            bars << bar;
    return bars;
}

} // namespace

// All rows work on the one editor group made in initTestCase(), with no reload between them. A row
// therefore sets the state it needs in its setup, and many put back properties such as editable or
// enabled inside their check expression.
class tst_ChannelEditorsGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void editors_data();
    void editors();
    void groupsValue();
    void picture();

private:
    // Runs a script with the group as scope, so it can use the ids of Editors.qml and properties
    // such as bar and lamp.
    QVariant evaluate(const QString& script);
    QQuickItem* editor(const char* name) { return findItem(m_group.get(), QLatin1String(name)); }

    // Declared before the channels, so left to itself it would be destroyed after them, while its
    // editors are still bound to them. cleanupTestCase() therefore frees it first.
    std::unique_ptr<QQuickItem> m_group;
    StoredChannel<bool> m_switch;
    StoredChannel<int> m_index;
    StoredChannel<bool> m_lamp;
    StoredChannel<QVector<IdxVal<bool>>> m_groups;
    StoredChannel<QVector<IdxVal<unsigned char>>> m_levels;
};

void tst_ChannelEditorsGl::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    // A quarter of a full-HD screen: the editors are laid out in cells, which scale with it, and
    // the software rasteriser draws the smaller window four times as fast.
    host()->window()->resize(960, 540);
    host()->grid()->settingsChanged();
    host()->window()->show();
    // Clicks and the grabbed picture need a window that is really on screen, so the test waits for
    // it here, before the first row.
    QVERIFY(QTest::qWaitForWindowExposed(host()->window()));
    QQmlComponent component(host(), QUrl(QStringLiteral("qrc:/channelviewstest/Editors.qml")));
    // create() hands ownership to the caller, hence the unique_ptr. The cast gives null both when
    // loading failed and when the root is not an item, and the next check catches either.
    m_group.reset(qobject_cast<QQuickItem*>(component.create()));
    QVERIFY2(m_group, qPrintable(component.errorString()));
    // Sets the visual parent only, which puts the editors into the window's scene; m_group remains
    // the owner.
    m_group->setParentItem(host()->window()->contentItem());

    // The check box on an invalid switch, the group editor on a DALI groups value (idx 16 lies
    // outside its 16 groups), the scenes on levels with a masked scene 3.
    store(m_switch, true, true);
    // Group 1 is on, 2 is off, and the rest of the 16 are not reported. The difference between off
    // and not reported is what the init flag and the yellow frame show.
    store(m_groups, QVector<IdxVal<bool>>{{1, true}, {2, false}, {16, true}});
    // 255 is the level shown as MASK and 127 is half of 254, which gives the round 50.000 on the
    // linear curve.
    store(m_levels, QVector<IdxVal<unsigned char>>{{3, 255}, {5, 127}});
    qobject_cast<StoredChannelView*>(editor("boundCheck"))->setChannel(&m_switch);
    // A valid value for the free check box, whose tick is red while its value is not valid.
    store(m_lamp, false);
    qobject_cast<StoredChannelView*>(editor("check"))->setChannel(&m_lamp);
    // Exposes the channels to scripts, where the row "bound from QML" hands them to idleSlider.
    // They are passed as plain QObject pointers, which a QML property can hold.
    m_group->setProperty("lamp", QVariant::fromValue<QObject*>(&m_lamp));
    m_group->setProperty("invalidSwitch", QVariant::fromValue<QObject*>(&m_switch));
    // The single group's buttons work only on a valid value.
    store(m_index, 2);
    qobject_cast<StoredChannelView*>(editor("single"))->setChannel(&m_index);
    qobject_cast<StoredChannelView*>(editor("multi"))->setChannel(&m_groups);
    qobject_cast<StoredChannelView*>(editor("scenes"))->setChannel(&m_levels);
}

// Runs after every row. Without it a bar would stay open over the editors and take the next row's
// click.
void tst_ChannelEditorsGl::cleanup()
{
    // Releasing the bars may delete them, and a QPointer turns null when its object goes, where a
    // plain pointer would dangle.
    QList<QPointer<ModalBar>> bars;
    for (ModalBar* bar : openBars())
        bars << bar;
    ModalTest::releaseBars(bars);
    // Rows such as "slider without a value opens nothing" check for bar === null, so the bar of
    // the row before must not linger in the property.
    m_group->setProperty("bar", QVariant::fromValue<QObject*>(nullptr));
}

void tst_ChannelEditorsGl::cleanupTestCase()
{
    m_group.reset();
}

QVariant tst_ChannelEditorsGl::evaluate(const QString& script)
{
    QQmlExpression expression(qmlContext(m_group.get()), m_group.get(), script);
    const QVariant result = expression.evaluate();
    // A script error is only printed. The result is then an invalid variant, which reads as an
    // empty string, so a broken check expression shows up as a mismatch with the expected text.
    if (expression.hasError())
        qWarning("%s: %s", qPrintable(script), qPrintable(expression.error().toString()));
    return result;
}

void tst_ChannelEditorsGl::editors_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("clicks");   // items by name, clicked in order
    // editors() wraps the text in String(...), where a comma at the top level would start a
    // second, ignored argument. Sequences are therefore put in parentheses, as in
    // "(bar.done(false), list.value)", and run from left to right.
    QTest::addColumn<QString>("check");        // an expression; `bar` is the bar the clicks opened
    QTest::addColumn<QString>("expected");

    // Colours are compared as strings, so that both sides have the same form whatever type QML
    // returns.
    const QString accent = QStringLiteral("String(Skin.window.accent)");
    const QString main = QStringLiteral("String(Skin.settingsMain)");
    // CheckBox
    QTest::newRow("check box toggles") << "check.current = false" << QStringList{"check"}
                                       << "check.value + ' ' + check.changed" << "true true";
    QTest::newRow("check box frame accent when changed")
        << "check.current = false; check.value = true" << QStringList{}
        << "String(find(check, 'frame').border.color) === " + accent << "true";
    // The tick's colour is part of its image source, so the test looks there for the frame
    // colour's hex digits, with slice(1) dropping the leading #.
    QTest::newRow("check box frame main, tick tinted")
        << "check.current = true" << QStringList{}
        << "(String(check.frameColor) === " + main + ") + ' ' + find(check, 'tick').visible + ' ' + "
           "(find(check, 'tick').source.toString().indexOf(check.frameColor.toString().slice(1)) > 0)"
        << "true true true";
    // The valid false of lamp reads as 0. Going through the invalid channel to null leaves
    // idleSlider unbound, which the row "slider without a valid value" depends on.
    QTest::newRow("bound from QML") << "idleSlider.setChannel(lamp)" << QStringList{}
                                    << "idleSlider.valid + ' ' + idleSlider.inputText + ' ' + (idleSlider.setChannel(invalidSwitch), "
                                       "idleSlider.setChannel(null), idleSlider.inputText)"
                                    << "true 0 ...";
    // Each editor is switched off, read, and switched on again before its second reading, so later
    // rows find all eight usable.
    QTest::newRow("disabled editors fade")
        << "" << QStringList{}
        << "[check, slider, list, enumSel, flags, radio, single, multi].map(function(e) { e.enabled = false; "
           "var faded = e.opacity; e.enabled = true; return faded + '/' + e.opacity }).join(' ')"
        << "0.3/1 0.3/1 0.3/1 0.3/1 0.3/1 0.3/1 0.3/1 0.3/1";
    QTest::newRow("scenes fade by valid, not by enabled")
        << "" << QStringList{}
        << "(scenes.enabled = false, scenes.opacity) + ' ' + (scenes.enabled = true, scenes.opacity)" << "1 1";
    QTest::newRow("check box caption is plain text") << "" << QStringList{}
                                                     << "find(check, 'caption').textFormat === Text.PlainText"
                                                     << "true";
    QTest::newRow("read-only check box keeps its value")
        << "readOnlyCheck.current = false" << QStringList{"readOnlyCheck"}
        << "readOnlyCheck.value + ' ' + find(readOnlyCheck, 'frame').border.color" << "false #555555";
    // The click must change nothing: value stays true. The last six characters of the tick's
    // source are its colour, pure red.
    QTest::newRow("invalid check box: disabled, red tick")
        << "" << QStringList{"boundCheck"}
        << "boundCheck.enabled + ' ' + boundCheck.opacity + ' ' + boundCheck.value + ' ' + "
           "find(boundCheck, 'tick').source.toString().slice(-6)"
        << "false 0.3 true ff0000";
    // Slider
    QTest::newRow("slider without a valid value") << "" << QStringList{} << "idleSlider.inputText"
                                                  << "...";
    QTest::newRow("slider free without a value") << "prepareSlider(slider.none, undefined)" << QStringList{}
                                                 << "slider.inputText" << "...";
    // The value equals the mask, so the box shows the word instead of the number.
    QTest::newRow("slider mask") << "prepareSlider(slider.none, 255); slider.mask = 255" << QStringList{}
                                 << "slider.inputText" << "MASK";
    // On the log curve the levels 1 to 254 run from 0.1 to 100, written with three significant
    // digits: "0.100" and "100". Level 0 is off and gives a plain 0.
    QTest::newRow("powerValue log") << "prepareSlider(slider.log, 0)" << QStringList{}
                                    << "[slider.powerValue(0), slider.powerValue(1), slider.powerValue(254)].join(' ')"
                                    << "0 0.100 100";
    // Zero comes back as a number, anything else on this curve as formatted text, so a caller must
    // not rely on the type.
    QTest::newRow("powerValue types") << "prepareSlider(slider.log, 0)" << QStringList{}
                                      << "typeof slider.powerValue(0) + ' ' + typeof slider.powerValue(1)"
                                      << "number string";
    // Linear: 127 / 254 * 100 = 50, with three decimals. With no curve the raw 77 comes back
    // unchanged.
    QTest::newRow("powerValue linear and none")
        << "prepareSlider(slider.linear, 0)" << QStringList{}
        << "slider.powerValue(127) + ' ' + (slider.curveType = slider.none, slider.powerValue(77))" << "50.000 77";
    // The box is coarser than powerValue(): level 1 is 0.100 on the curve but appears as 0.
    QTest::newRow("slider box on the log curve")
        << "prepareSlider(slider.log, 0)" << QStringList{}
        << "[0, 1, 254].map(function(v) { slider.current = v; return slider.inputText }).join(' ')" << "0 0 100";
    // 77 * 0.5 = 38.5, shown with one decimal and then the suffix. The scaling concerns the text;
    // the value itself is still 77.
    QTest::newRow("slider scale, precision and suffix")
        << "prepareSlider(slider.none, 77); slider.viewMul = 0.5; slider.viewPrecision = 1; slider.suffix = ' %'"
        << QStringList{} << "slider.inputText" << "38.5 %";
    // From 0 to 20 in steps of 5 gives five entries, both ends included. Answering 15 writes the
    // editor's value and marks it changed, since current is still 10.
    QTest::newRow("slider opens the number bar")
        << "prepareSlider(slider.none, 10); slider.max = 20; slider.step = 5" << QStringList{"slider"}
        << "bar.label + ' ' + bar.current + ' ' + bar.values.map(function(e) { return e.val }).join(',') + ' ' "
           "+ (bar.done(15), slider.value) + ' ' + slider.changed"
        << "Level 10 0,5,10,15,20 15 true";
    // Equal min and max leave one entry, so values[0] is level 127 with its caption on the curve.
    QTest::newRow("slider number bar captions on the linear curve")
        << "prepareSlider(slider.linear, 127); slider.min = 127; slider.max = 127" << QStringList{"slider"}
        << "bar.values[0].cap" << "50.000";
    QTest::newRow("slider without a value opens nothing") << "prepareSlider(slider.none, undefined)"
                                                          << QStringList{"slider"} << "bar === null" << "true";
    QTest::newRow("slider box colours when changed")
        << "prepareSlider(slider.none, 3); slider.value = 4" << QStringList{}
        << "(String(slider.input.border.color) === " + accent + ") + ' ' + (String(find(slider, 'valueText').color) === "
               + accent + ")"
        << "true true";
    // The closing part only restores editable and adds an empty string, so it leaves the compared
    // text alone. Other rows use the same trick.
    QTest::newRow("slider not editable") << "prepareSlider(slider.none, 3); slider.editable = false" << QStringList{"slider"}
                                         << "String(slider.input.border.color) + ' ' + find(slider, 'valueText').color "
                                            "+ ' ' + (bar === null) + (slider.editable = true, '')"
                                         << "#555555 #909090 true";
    // SelectList
    QTest::newRow("list shows the model") << "list.current = 1" << QStringList{} << "list.inputText" << "On";
    // The index is outside the model at both ends, 3 past the last entry and -1 before the first;
    // both give the placeholder.
    QTest::newRow("list outside the model")
        << "list.current = 3" << QStringList{}
        << "list.inputText + ' ' + (list.current = -1, list.inputText)" << "... ...";
    QTest::newRow("list bar answer true") << "list.current = 1" << QStringList{"list"}
                                          << "bar.currentIndex + ' ' + bar.label + ' ' + (bar.currentIndex = 2, bar.done(true), list.value)"
                                          << "1 Mode 2";
    // The row above leaves list.value at 2, yet 1 is expected here: assigning current also brings
    // value back to it, even when current was 1 already. The refused answer then changes nothing.
    QTest::newRow("list bar answer false") << "list.current = 1" << QStringList{"list"}
                                           << "(bar.currentIndex = 2, bar.done(false), list.value)" << "1";
    // SelectEnum
    QTest::newRow("enum shows the caption") << "enumSel.current = 2" << QStringList{}
                                            << "find(enumSel, 'valueText').text + ' ' + enumSel.input.border.color"
                                            << "High #909090";
    QTest::newRow("enum without a caption") << "enumSel.current = 5" << QStringList{}
                                            << "find(enumSel, 'valueText').text" << "...";
    // The bar holds its choice as the string '1', but the editor must store a number, hence the
    // typeof check. A string would compare differently with a numeric current.
    QTest::newRow("enum bar answer true")
        << "enumSel.current = 2" << QStringList{"enumSel/area"}
        << "(bar.control === enumSel) + ' ' + bar.value + ' ' + (bar.value = '1', bar.done(true), typeof enumSel.value) "
           "+ ' ' + enumSel.value + ' ' + (String(enumSel.input.border.color) === " + accent + ")"
        << "true 2 number 1 true";
    QTest::newRow("enum bar answer false") << "enumSel.current = 2" << QStringList{"enumSel/area"}
                                           << "(bar.value = '1', bar.done(false), enumSel.value)" << "2";
    // FlagsTab
    QTest::newRow("flags toggle by exclusive or") << "flags.current = 5" << QStringList{"flags/flag0"}
                                                  << "flags.value + ' ' + flags.changed" << "4 true";
    // Flag 1 stands for bit 4, not 2: 5 xor 4 = 1, which is current again, so the edit is gone.
    QTest::newRow("flags back to current") << "flags.current = 1; flags.value = 5" << QStringList{"flags/flag1"}
                                           << "flags.value + ' ' + flags.changed" << "1 false";
    // Current 1 and value 5 differ in bit 4 only. Flag 1 therefore gets the accent, while flag 0,
    // set in both, keeps its normal tint.
    QTest::newRow("flags changed box tint")
        << "flags.current = 1; flags.value = 5" << QStringList{}
        << "(String(find(flags, 'flag1').tint) === " + accent + ") + ' ' + find(find(flags, 'flag1'), 'tick').visible "
           "+ ' ' + (String(find(flags, 'flag0').tint) === String(Skin.commonBar.preferencesBarSectionDivider))"
        << "true true true";
    QTest::newRow("flags not editable") << "flags.current = 1; flags.editable = false" << QStringList{"flags/flag0"}
                                        << "flags.value + (flags.editable = true, '')" << "1";
    // RadioGroup and SingleGroup
    QTest::newRow("radio picks an index") << "radio.current = 3" << QStringList{"radio/button5"}
                                          << "radio.value + ' ' + find(radio, 'button5').fillOpacity + ' ' + "
                                             "find(radio, 'grid').columns"
                                          << "5 0.5 2";
    // Clicking the selected button deselects it. For the radio group, no selection is -1, while
    // 255 is what the soft button gives.
    QTest::newRow("radio current index again is none") << "radio.current = 3" << QStringList{"radio/button3"}
                                                        << "radio.value" << "-1";
    QTest::newRow("radio soft") << "radio.current = 3" << QStringList{"radio/soft"} << "radio.value + ' ' + radio.changed"
                                << "255 true";
    QTest::newRow("single picks an index") << "single.current = 2" << QStringList{"single/button4"}
                                           << "single.value + ' ' + find(single, 'button4').fillOpacity" << "4 0.5";
    // The edited index 4 counts as selected, so clicking it again clears the choice. Here no
    // selection is 255, unlike the radio group's -1.
    QTest::newRow("single edited index again is none") << "single.current = 2; single.value = 4"
                                                       << QStringList{"single/button4"} << "single.value" << "255";
    // MultiGroup on its real channel
    QTest::newRow("multi loads the groups value")
        << "" << QStringList{}
        << "find(multi, 'grid').columns + ' ' + JSON.stringify(multi.info(1)) + ' ' + multi.info(0).init + ' ' + "
           "find(multi, 'button0').borderColor + ' ' + find(multi, 'button1').borderColor.a + ' ' + "
           "(find(multi, 'button15') !== null) + ' ' + (find(multi, 'button16') === null)"
        << "4 {\"cur\":true,\"val\":true,\"init\":true} false #ffff00 0 true true";
    // Group 2 starts as off, so one click makes it differ and a second toggle makes it equal
    // again. That also leaves no edit behind for later rows.
    QTest::newRow("multi click toggles, twice undoes") << "" << QStringList{"multi/button2"}
                                                       << "multi.info(2).val + ' ' + multi.changed + ' ' + "
                                                          "(multi.toggle(2), multi.changed)"
                                                       << "true true false";
    // ScenesEQ on its real channel
    QTest::newRow("scenes show their levels")
        << "scenes.curveType = 2; scenes.load()" << QStringList{}
        << "[3, 5, 0].map(function(n) { return find(find(scenes, 'scene' + n), 'valueText').text }).join(' ') + ' ' + "
           "find(scenes, 'scene3').opacity + ' ' + scenes.info(5).init + ' ' + scenes.info(0).init"
        << "MASK 127 0 0.3 true false";
    QTest::newRow("scenes on the linear curve") << "scenes.curveType = 1; scenes.load()" << QStringList{}
                                                << "find(find(scenes, 'scene5'), 'valueText').text + (scenes.curveType = 2, '')"
                                                << "50.000";
    // The bar offers 0 to 254, which makes 255 entries; the mask 255 is passed apart from them.
    // Answering 200 edits scene 5 and leaves the channel's 127 alone.
    QTest::newRow("scene bar")
        << "scenes.load()" << QStringList{"scenes/scene5"}
        << "bar.label + ' ' + bar.current + ' ' + bar.values.length + ' ' + bar.mask + ' ' + bar.viewPrecision + ' ' "
           "+ (bar.done(200), scenes.info(5).val) + ' ' + scenes.changed"
        << "Scene 5 127 255 255 3 200 true";
    // load() first drops the 200 left by the row above. clear() then empties current, value and
    // init together, so nothing counts as changed.
    QTest::newRow("scenes clear") << "scenes.load(); scenes.clear()" << QStringList{}
                                  << "JSON.stringify(scenes.info(3)) + ' ' + scenes.changed"
                                  << "{\"cur\":0,\"val\":0,\"init\":false} false";
    // Loads again because the row above cleared the editor. The word 'count' in the result would
    // tell a wrong number of scenes from a wrong opacity.
    QTest::newRow("scenes count and opacity by valid") << "scenes.load()" << QStringList{}
                                                       << "find(scenes, 'scene15') !== null && find(scenes, 'scene16') === null"
                                                          " ? scenes.opacity : 'count'"
                                                       << "1";
}

void tst_ChannelEditorsGl::editors()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, clicks);
    QFETCH(QString, check);
    if (!setup.isEmpty())
        evaluate(setup);
    // Taken after the setup and before the clicks, so that only a bar the clicks opened can become
    // `bar`.
    const QList<ModalBar*> before = openBars();
    for (const QString& path : clicks) {
        QQuickItem* target = m_group.get();
        // A path narrows the search step by step: "radio/button3" finds radio first and then
        // button3 inside it, as single and multi have buttons of the same names. A missing step
        // ends in null and is reported with the whole path.
        for (const QString& name : path.split(QLatin1Char('/')))
            target = target ? findItem(target, name) : nullptr;
        QVERIFY2(target, qPrintable(path));
        // A real mouse event at the item's centre, so anything lying over the item would take the
        // click, just as for a user.
        QTest::mouseClick(host()->window(), Qt::LeftButton, {}, sceneRect(target).center().toPoint());
    }
    for (ModalBar* bar : openBars())
        if (!before.contains(bar))
            m_group->setProperty("bar", QVariant::fromValue<QObject*>(bar));
    QTEST(evaluate(QStringLiteral("String(") + check + QLatin1Char(')')).toString(), "expected");
}

// A new groups value from the device replaces the editor's grid and drops its edits; the same
// value while a command is pending leaves it disabled with its edits.
void tst_ChannelEditorsGl::groupsValue()
{
    auto* multi = qobject_cast<StoredChannelView*>(editor("multi"));
    QVERIFY(multi);
    evaluate(QStringLiteral("multi.toggle(5)"));
    QVERIFY(multi->changed());
    // A pending command disables and fades the editor but must not drop the edit on group 5; only
    // the value that arrives below does that.
    m_groups.setActionPending(QUuid::createUuid(), QDateTime::currentDateTime(), QByteArray());
    QVERIFY(!multi->isEnabled());
    QCOMPARE(evaluate(QStringLiteral("multi.opacity")).toDouble(), 0.3);
    QVERIFY(multi->changed());
    store(m_groups, QVector<IdxVal<bool>>{{5, true}, {15, true}});
    QVERIFY(multi->isEnabled());
    QVERIFY(!multi->changed());
    // Group 1 was on and reported before. Now it has lost both flags, which shows that the new
    // value replaces the grid and is not merged into it.
    QCOMPARE(evaluate(QStringLiteral("[1, 5, 15].map(function(n) { var e = multi.info(n); return e.cur + '/' + e.init }).join(' ')"))
                 .toString(),
             QStringLiteral("false/false true/true true/true"));
    // Puts back the value from initTestCase(), so that a test running later finds the same groups.
    store(m_groups, QVector<IdxVal<bool>>{{1, true}, {2, false}, {16, true}});
}

void tst_ChannelEditorsGl::picture()
{
    // Sets each state again, since the rows before left their own edits; multi.load() takes the
    // channel's value anew.
    evaluate(QStringLiteral("check.current = false; check.value = true; flags.current = 1; flags.value = 5; multi.load()"));
    // Lets the event loop run, so the property changes above are drawn before the window is
    // grabbed.
    QTest::qWait(50);
    const QImage image = host()->window()->grabWindow();
    BelvoTest::saveShot(image, QStringLiteral("channeleditors.png"));
    const QColor accent = host()->skin()->window().accent;
    const QColor black(Qt::black);

    // The changed check box's frame in accent, its tick drawn.
    const QRectF frame = sceneRect(findItem(editor("check"), QStringLiteral("frame")));
    // One pixel inside the left edge, at half height, lies on the frame line and away from the
    // corners and the tick. Scene coordinates serve as image pixels, which assumes a device pixel
    // ratio of 1.
    const QColor border = image.pixelColor(int(frame.left()) + 1, int(frame.center().y()));
    QVERIFY2(BelvoShellTest::near(border, accent, 8), qPrintable(BelvoShellTest::describe(border, accent)));
    // A group the device did not report: a yellow frame.
    const QRectF unset = sceneRect(findItem(editor("multi"), QStringLiteral("button0")));
    const QColor yellow = image.pixelColor(int(unset.left()) + 1, int(unset.center().y()));
    QVERIFY2(BelvoShellTest::near(yellow, QColor(Qt::yellow), 8), qPrintable(BelvoShellTest::describe(yellow, Qt::yellow)));
    // The invalid check box is drawn at 30 %: its main-coloured frame over black.
    const QRectF dim = sceneRect(findItem(editor("boundCheck"), QStringLiteral("frame")));
    const QColor faded = image.pixelColor(int(dim.left()) + 1, int(dim.center().y()));
    QColor expected = host()->skin()->settingsMain();
    expected.setAlphaF(0.3);
    // Over black, a colour at 30 % keeps 0.3 of each channel, so 200 would become 60. The
    // tolerance is 10 here, slightly wider than the 8 for the solid frames, to leave room for
    // rounding in the blend.
    expected = BelvoShellTest::over(expected, black);
    QVERIFY2(BelvoShellTest::near(faded, expected, 10), qPrintable(BelvoShellTest::describe(faded, expected)));
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_ChannelEditorsGl, ModalTest::document())
#include "tst_channeleditorsgl.moc"
