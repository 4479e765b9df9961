/*
 * Opens four modal keyboards in the host window, drives them by clicks and key presses, and
 * compares the text, cursor, signals and answers that come back. A test gets its bar from openBar,
 * which notes it in m_bars, and cleanup releases it after the row. The state is read through
 * properties and functions looked up by name, so a renamed QML member shows up at run time and not
 * at build time. The window and the cloud clipboard are shared by the tests.
 */
#include "KeyboardFixture.h"
#include "support/MessageCapture.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/support/WindowTypes.h"

#include <QSignalSpy>
#include <QtTest>

using Vesk::Orvel::Engine::ModalBar;
using namespace ModalTest;
using namespace KeyboardTest;

// The keyboards in the test main window at 1920 x 1080 (c = 54, i = 6), driven by clicks on
// their keys and by key presses, as a user drives them.
class tst_Keyboards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void keyGrid_data();
    void keyGrid();
    void shownKeys_data();
    void shownKeys();
    void keysAnnounce_data();
    void keysAnnounce();
    void port_data();
    void port();
    void portOkAnswersText();
    void ip_data();
    void ip();
    void ipOkAnswersCurrentField();
    void cloud_data();
    void cloud();
    void cloudTapSelectsDigits_data();
    void cloudTapSelectsDigits();
    void cloudCopyAndPaste();
    void cloudFinishes_data();
    void cloudFinishes();
    void cloudIgnoresEnter_data();
    void cloudIgnoresEnter();

private:
    ModalBar* openBar(const QString& name, const QVariantMap& options = {});
    static QString cloudText(QObject* bar);

    // Guarded pointers: an entry turns null if its bar is deleted before cleanup.
    QList<QPointer<ModalBar>> m_bars;
};

void tst_Keyboards::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    // The window is fitted first, since the positions in the tests are written out from c = 54 and
    // i = 6.
    fitUnshownWindow(host()->window());
    QCOMPARE(host()->grid()->c(), 54.0f);
    QCOMPARE(host()->grid()->i(), 6.0f);
}

// Runs after each data row as well. The clipboard has to be emptied here because cloudCopyAndPaste
// expects its paste key to start disabled.
void tst_Keyboards::cleanup()
{
    releaseBars(m_bars);
    host()->global()->clipBoardCloudKey.clear();
}

// Returns null when the bar cannot be created or does not report opened within 30 s, so callers
// check the result before using it.
ModalBar* tst_Keyboards::openBar(const QString& name, const QVariantMap& options)
{
    ModalBar* bar = createBar(name, options);
    if (!bar)
        return nullptr;
    // Noted before it opens, so cleanup also releases a bar that fails to open.
    m_bars << bar;
    // wait() counts signals that arrive while it waits, so open() must return before opened is
    // sent.
    QSignalSpy opened(bar, &ModalBar::opened);
    bar->open();
    if (!opened.wait(30000))
        return nullptr;
    return bar;
}

// The dashes are entries of the list too, so the joined text has 14 characters and an index into
// it matches curChar.
QString tst_Keyboards::cloudText(QObject* bar)
{
    return bar->property("chars").toStringList().join(QString());
}

// Keys span two cells in each direction. The digits start at columns 0, 2 and 4 and the right-hand
// keys at 7, which leaves column 6 free. Rows 0 and 1 belong to the header.
void tst_Keyboards::keyGrid_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QPointF>("cell");   // in grid cells from the pad's top left

    QTest::newRow("1") << "key1" << QPointF(0, 3);
    QTest::newRow("2") << "key2" << QPointF(2, 3);
    QTest::newRow("3") << "key3" << QPointF(4, 3);
    QTest::newRow("left") << "keyLeft" << QPointF(7, 3);
    QTest::newRow("4") << "key4" << QPointF(0, 5);
    QTest::newRow("5") << "key5" << QPointF(2, 5);
    QTest::newRow("6") << "key6" << QPointF(4, 5);
    QTest::newRow("right") << "keyRight" << QPointF(7, 5);
    QTest::newRow("7") << "key7" << QPointF(0, 7);
    QTest::newRow("8") << "key8" << QPointF(2, 7);
    QTest::newRow("9") << "key9" << QPointF(4, 7);
    QTest::newRow("delete left") << "keyDelLeft" << QPointF(7, 7);
    QTest::newRow("dot") << "keyDot" << QPointF(0, 9);
    // Copy has the same cell as the dot. It is hidden on this keypad, but a hidden item still has
    // its place, so it can be measured here.
    QTest::newRow("copy") << "keyCopy" << QPointF(0, 9);
    QTest::newRow("0") << "key0" << QPointF(2, 9);
    QTest::newRow("paste") << "keyPaste" << QPointF(4, 9);
    QTest::newRow("clear") << "keyClear" << QPointF(7, 9);
    // OK is centred: (9c + 8i − (2c + i)) / 2 = 3.5 cells.
    QTest::newRow("ok") << "keyOk" << QPointF(3.5, 11);
}

void tst_Keyboards::keyGrid()
{
    QFETCH(QString, key);
    QFETCH(QPointF, cell);
    ModalBar* bar = openBar(kKeypad);
    QVERIFY(bar);
    // One cell and the gap after it. A span of n cells is n * 54 + (n - 1) * 6, so two cells make
    // 114 and nine make 534.
    const qreal step = 54 + 6;
    // The pad, 9c + 8i wide and 13c + 12i high, centred in the content area (x 40.5 to 1879.5,
    // y 117 to 1039.5; centring moves the half pixel of x onto a whole one), its header 2c + i
    // high on top.
    const QRectF pad = sceneRect(findItem(bar, QStringLiteral("keyboard")));
    // In x, (1839 - 534) / 2 = 652.5 is rounded to 653 and added to 40.5. In y, 578.25 is the
    // middle of 117 and 1039.5, and 387 is half of 774.
    QCOMPARE(pad, QRectF(693.5, 578.25 - 387, 534, 774));
    QCOMPARE(sceneRect(findItem(bar, QStringLiteral("keyboardHeader"))), QRectF(pad.topLeft(), QSizeF(534, 114)));
    QQuickItem* item = findItem(bar, key);
    QVERIFY(item);
    QCOMPARE(sceneRect(item), QRectF(pad.topLeft() + cell * step, QSizeF(114, 114)));
}

void tst_Keyboards::shownKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    const QStringList always{"key0", "key5", "keyLeft", "keyRight", "keyClear"};
    QTest::newRow("keypad") << kKeypad << always + QStringList{"keyDot", "keyDelLeft", "keyOk"}
                            << QStringList{"keyCopy", "keyPaste"};
    QTest::newRow("port") << kPort << always + QStringList{"keyDelLeft", "keyOk"}
                          << QStringList{"keyDot", "keyCopy", "keyPaste"};
    QTest::newRow("ip") << kIp << always + QStringList{"keyDot", "keyDelLeft", "keyOk"}
                        << QStringList{"keyCopy", "keyPaste"};
    QTest::newRow("cloud") << kCloud << always + QStringList{"keyDelLeft", "keyCopy", "keyPaste", "saveButton", "loadButton"}
                           << QStringList{"keyDot", "keyOk"};
}

void tst_Keyboards::shownKeys()
{
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    // Starts before the bar opens, so messages from creating and opening it count as well.
    BelvoTest::MessageCapture messages;
    ModalBar* bar = openBar(name);
    QVERIFY(bar);
    QCOMPARE(findItem(bar, QStringLiteral("caption"))->property("text").toString(), QStringLiteral("Enter PIN"));
    for (const QString& key : shown) {
        QVERIFY2(findItem(bar, key), qPrintable(key));
        QVERIFY2(findItem(bar, key)->isVisible(), qPrintable(key));
    }
    for (const QString& key : hidden)
        QVERIFY2(!findItem(bar, key)->isVisible(), qPrintable(key));
    QCOMPARE(messages.texts(), QStringList{});
}

void tst_Keyboards::keysAnnounce_data()
{
    QTest::addColumn<QString>("key");   // the pad's key, empty: none
    QTest::addColumn<int>("qtKey");     // the real keyboard's key, 0: none
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("arguments");

    QTest::newRow("digit") << "key7" << int(Qt::Key_7) << QByteArray(SIGNAL(pushDigit(QString))) << QVariantList{"7"};
    QTest::newRow("zero") << "key0" << int(Qt::Key_0) << QByteArray(SIGNAL(pushDigit(QString))) << QVariantList{"0"};
    QTest::newRow("dot") << "keyDot" << int(Qt::Key_Period) << QByteArray(SIGNAL(dot())) << QVariantList{};
    QTest::newRow("left") << "keyLeft" << int(Qt::Key_Left) << QByteArray(SIGNAL(moveLeft())) << QVariantList{};
    QTest::newRow("right") << "keyRight" << int(Qt::Key_Right) << QByteArray(SIGNAL(moveRight())) << QVariantList{};
    QTest::newRow("delete left") << "keyDelLeft" << int(Qt::Key_Backspace) << QByteArray(SIGNAL(delChar())) << QVariantList{};
    QTest::newRow("clear") << "keyClear" << int(Qt::Key_Delete) << QByteArray(SIGNAL(clear())) << QVariantList{};
    QTest::newRow("ok") << "keyOk" << int(Qt::Key_Return) << QByteArray(SIGNAL(donePressed())) << QVariantList{};
    // Qt reports Enter on the number pad as a key of its own, apart from Return. The bar has one
    // OK key, already clicked in the row above, so this row clicks nothing.
    QTest::newRow("enter") << "" << int(Qt::Key_Enter) << QByteArray(SIGNAL(donePressed())) << QVariantList{};
}

void tst_Keyboards::keysAnnounce()
{
    QFETCH(QString, key);
    QFETCH(int, qtKey);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);
    ModalBar* bar = openBar(kKeypad);
    QVERIFY(bar);
    QSignalSpy spy(bar, signal.constData());
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    if (!key.isEmpty()) {
        click(findItem(bar, key));
        QCOMPARE(spy.count(), 1);
        // Taking the entry out empties the spy, so the key press below must bring the count to 1
        // again.
        QCOMPARE(spy.takeFirst(), arguments);
    }
    QTest::keyClick(host()->window(), Qt::Key(qtKey));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.takeFirst(), arguments);
    // The pad itself gives the keys no meaning.
    QCOMPARE(done.count(), 0);
}

void tst_Keyboards::port_data()
{
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");

    const QVariantMap five{{"data", "5"}};
    QTest::newRow("a digit replaces 0") << QVariantMap{} << "8080" << "8080" << 4;
    QTest::newRow("last digit deleted leaves 0") << five << "<" << "0" << 1;
    QTest::newRow("then 7 replaces it") << five << "<7" << "7" << 1;
    QTest::newRow("65535 is typed") << QVariantMap{} << "65535" << "65535" << 5;
    // 6553 is taken, but a further 6 would make 65536, above 65535; the key is refused and text
    // and cursor stay.
    QTest::newRow("65536 is not") << QVariantMap{} << "65536" << "6553" << 4;
    // The cursor starts at the end, 2. L moves it to 1, and the 3 goes in there and moves it back
    // to 2.
    QTest::newRow("inserted at the cursor") << QVariantMap{{"data", "12"}} << "L3" << "132" << 2;
    QTest::newRow("deleted before the cursor") << QVariantMap{{"data", "123"}} << "L<" << "13" << 1;
    // Deleting the 1 would leave the cursor at 0; with text remaining it is put at 1, behind the
    // 2.
    QTest::newRow("cursor stays at 1 or more") << QVariantMap{{"data", "12"}} << "L<" << "2" << 1;
    // The arrows, unlike a deletion, may go to 0. There is nothing to the left of it, so the text
    // stays whole.
    QTest::newRow("nothing before the start") << QVariantMap{{"data", "12"}} << "LLL<" << "12" << 0;
    QTest::newRow("right stops at the end") << QVariantMap{{"data", "12"}} << "RR4" << "124" << 3;
    QTest::newRow("clear") << QVariantMap{{"data", "443"}} << "C" << "0" << 1;
    // valMax replaces the limit of 65535: 10 fits, 101 does not.
    QTest::newRow("own maximum") << QVariantMap{{"data", "0"}, {"valMax", 100}} << "101" << "10" << 2;
}

void tst_Keyboards::port()
{
    QFETCH(QVariantMap, options);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    BelvoTest::MessageCapture messages;
    ModalBar* bar = openBar(kPort, options);
    QVERIFY(bar);
    QVERIFY(pressKeys(bar, keys));
    QCOMPARE(bar->property("data").toString(), text);
    QQuickItem* input = findItem(bar, QStringLiteral("portInput"));
    QCOMPARE(input->property("text").toString(), text);
    QCOMPARE(input->property("cursorPosition").toInt(), cursor);
    // Nothing typed reaches the log.
    QCOMPARE(messages.texts(), QStringList{});
}

void tst_Keyboards::portOkAnswersText()
{
    ModalBar* bar = openBar(kPort, {{"data", "80"}});
    QVERIFY(bar);
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    // Typed behind the given 80, which makes 8080. The answer is expected as text.
    QVERIFY(pressKeys(bar, QStringLiteral("80")));
    QTest::keyClick(host()->window(), Qt::Key_Return);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first(), QVariant(QStringLiteral("8080")));
}

void tst_Keyboards::ip_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("field");

    QTest::newRow("empty host") << "" << "" << "0.0.0.0" << 0;
    QTest::newRow("host split") << "10.0.0.1" << "" << "10.0.0.1" << 0;
    // 300 is above 255 and x is no number, so both fields become 0 while the others are kept.
    QTest::newRow("no byte read as 0") << "300.1.x.3" << "" << "0.1.0.3" << 0;
    QTest::newRow("typed with dots") << "" << "192.168.1.10" << "192.168.1.10" << 3;
    QTest::newRow("256 refused") << "" << "256" << "25.0.0.0" << 0;
    // setHost leaves the cursor at the end of the first field. R enters the second field at its
    // start, so the 9 lands before the 2.
    QTest::newRow("right at the end to the next") << "1.2.3.4" << "R9" << "1.92.3.4" << 1;
    QTest::newRow("left at the start to the previous") << "1.2.3.4" << "RL5" << "15.2.3.4" << 0;
    QTest::newRow("left inside the field") << "12.2.3.4" << "L5" << "152.2.3.4" << 0;
    // The step back to the previous field uses up the key press, so the 1 there is not deleted.
    QTest::newRow("delete left at the start to the previous") << "1.2.3.4" << "R<" << "1.2.3.4" << 0;
    // The first R enters the second field, the next passes its 0. Deleting a 0 that stands alone
    // changes nothing and goes back a field.
    QTest::newRow("delete left on a lone 0 to the previous") << "1.0.3.4" << "RR<" << "1.0.3.4" << 0;
    QTest::newRow("delete left empties to 0") << "1.2.3.4" << "<" << "0.2.3.4" << 0;
    QTest::newRow("delete left inside") << "123.2.3.4" << "<<" << "1.2.3.4" << 0;
    QTest::newRow("last field keeps") << "1.2.3.4" << "....R" << "1.2.3.4" << 3;
    QTest::newRow("first field keeps") << "1.2.3.4" << "LL<" << "1.2.3.4" << 0;
    // Clear sets the fields to 0 and returns from field 2 to field 0, where the 7 replaces the 0.
    QTest::newRow("clear back to the first") << "1.2.3.4" << "..C7" << "7.0.0.0" << 0;
}

void tst_Keyboards::ip()
{
    // This local hides the function host(), so host()->window() cannot be called in this test.
    QFETCH(QString, host);
    QFETCH(QString, keys);
    QFETCH(QString, ip);
    QFETCH(int, field);
    BelvoTest::MessageCapture messages;
    ModalBar* bar = openBar(kIp);
    QVERIFY(bar);
    // The QML functions take and return QVariant here, and the argument and result types must
    // match for the call to be found.
    QVERIFY(QMetaObject::invokeMethod(bar, "setHost", Q_ARG(QVariant, host)));
    QVERIFY(pressKeys(bar, keys));
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(bar, "ip", Q_RETURN_ARG(QVariant, result)));
    QCOMPARE(result.toString(), ip);
    QCOMPARE(bar->property("curInput").toInt(), field);
    QCOMPARE(messages.texts(), QStringList{});
}

void tst_Keyboards::ipOkAnswersCurrentField()
{
    ModalBar* bar = openBar(kIp);
    QVERIFY(bar);
    QVERIFY(QMetaObject::invokeMethod(bar, "setHost", Q_ARG(QVariant, QStringLiteral("10.1.2.3"))));
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    // A tap selects the third field.
    click(findItem(bar, QStringLiteral("ipField2")));
    QCOMPARE(bar->property("curInput").toInt(), 2);
    QVERIFY(pressKeys(bar, QStringLiteral("K")));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first().toString(), QStringLiteral("2"));
}

// Positions run from 0 to 13, with dashes at 4 and 9 that the cursor does not rest on.
void tst_Keyboards::cloud_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("position");

    QTest::newRow("empty") << "" << "" << "0000-0000-0000" << 0;
    QTest::newRow("set from a code") << "1234-5678-9012" << "" << "1234-5678-9012" << 0;
    QTest::newRow("twelve digits fill") << "" << "123456789012" << "1234-5678-9012" << 13;
    // The twelfth digit leaves the cursor on 13, so the thirteenth overwrites it: 2 becomes 3.
    QTest::newRow("and stop at the end") << "" << "1234567890123" << "1234-5678-9013" << 13;
    // The cursor goes 1, 2, 3 and then 5, since 4 is a dash.
    QTest::newRow("right skips a dash") << "" << "RRRR" << "0000-0000-0000" << 5;
    QTest::newRow("left skips a dash") << "" << "RRRRL" << "0000-0000-0000" << 3;
    QTest::newRow("left stops at the start") << "" << "L" << "0000-0000-0000" << 0;
    QTest::newRow("right stops at the end") << "" << "RRRRRRRRRRRRRRR" << "0000-0000-0000" << 13;
    // The cursor is on 5. The digit under it, the first 2, becomes 0, and then the cursor goes
    // back over the dash to 3.
    QTest::newRow("delete left writes 0 and moves") << "1111-2222-3333" << "RRRR<" << "1111-0222-3333" << 3;
    QTest::newRow("delete left at the start") << "1111-2222-3333" << "<" << "0111-2222-3333" << 0;
    // Unlike on the IP keyboard, clear leaves the cursor where it is.
    QTest::newRow("clear") << "1111-2222-3333" << "RC" << "0000-0000-0000" << 1;
}

void tst_Keyboards::cloud()
{
    QFETCH(QString, id);
    QFETCH(QString, keys);
    QFETCH(QString, code);
    QFETCH(int, position);
    BelvoTest::MessageCapture messages;
    ModalBar* bar = openBar(kCloud);
    QVERIFY(bar);
    if (!id.isEmpty())
        QVERIFY(QMetaObject::invokeMethod(bar, "setCloudId", Q_ARG(QVariant, id)));
    QVERIFY(pressKeys(bar, keys));
    QCOMPARE(cloudText(bar), code);
    QCOMPARE(bar->property("curChar").toInt(), position);
    QVariant tId;
    QVERIFY(QMetaObject::invokeMethod(bar, "tId", Q_RETURN_ARG(QVariant, tId)));
    QCOMPARE(tId.toString(), QString(code).remove(QLatin1Char('-')));
    QCOMPARE(messages.texts(), QStringList{});
}

void tst_Keyboards::cloudTapSelectsDigits_data()
{
    QTest::addColumn<int>("tapped");
    QTest::addColumn<int>("position");
    QTest::newRow("digit") << 6 << 6;
    QTest::newRow("last") << 13 << 13;
    QTest::newRow("dash") << 4 << 2;
    QTest::newRow("second dash") << 9 << 2;
}

void tst_Keyboards::cloudTapSelectsDigits()
{
    QFETCH(int, tapped);
    QFETCH(int, position);
    ModalBar* bar = openBar(kCloud);
    QVERIFY(bar);
    // Position 2 is tapped in no row, so a tap that does nothing can be told from one that moves
    // the cursor.
    bar->setProperty("curChar", 2);
    click(findItem(bar, QStringLiteral("cloudChar%1").arg(tapped)));
    QCOMPARE(bar->property("curChar").toInt(), position);
}

void tst_Keyboards::cloudCopyAndPaste()
{
    ModalBar* bar = openBar(kCloud);
    QVERIFY(bar);
    QQuickItem* paste = findItem(bar, QStringLiteral("keyPaste"));
    // A key is a mouse area, whose own "enabled" is what takes or refuses the clicks.
    QCOMPARE(paste->property("enabled"), QVariant(false));
    // pressKeys asks whether the key is visible, not whether it is enabled, so the click is sent
    // and must have no effect.
    QVERIFY(pressKeys(bar, QStringLiteral("P")));
    QCOMPARE(cloudText(bar), QStringLiteral("0000-0000-0000"));

    QVERIFY(QMetaObject::invokeMethod(bar, "setCloudId", Q_ARG(QVariant, QStringLiteral("1234-5678-9012"))));
    QVERIFY(pressKeys(bar, QStringLiteral("Y")));
    QCOMPARE(host()->global()->clipBoardCloudKey, QStringLiteral("123456789012"));
    QCOMPARE(paste->property("enabled"), QVariant(true));

    // Set through the property system, which can notify bindings; writing the member directly
    // would not.
    host()->global()->setProperty("clipBoardCloudKey", QStringLiteral("987654321098"));
    QVERIFY(pressKeys(bar, QStringLiteral("P")));
    QCOMPARE(cloudText(bar), QStringLiteral("9876-5432-1098"));
}

void tst_Keyboards::cloudFinishes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("doLoad");
    QTest::newRow("save") << "saveButton" << false;
    QTest::newRow("load") << "loadButton" << true;
}

void tst_Keyboards::cloudFinishes()
{
    QFETCH(QString, button);
    QFETCH(bool, doLoad);
    // The opposite of what the button answers, so the answer shows the button set it.
    ModalBar* bar = openBar(kCloud, {{"doLoad", !doLoad}});
    QVERIFY(bar);
    QVERIFY(QMetaObject::invokeMethod(bar, "setCloudId", Q_ARG(QVariant, QStringLiteral("0001-0002-0003"))));
    QQuickItem* item = findItem(bar, button);
    QVERIFY(item);
    // 4c + 3i by 1.5c + i at row 12, the pair ending at the header's right edge.
    const QRectF header = sceneRect(findItem(bar, QStringLiteral("keyboardHeader")));
    const QRectF rect = sceneRect(item);
    // 4 * 54 + 3 * 6 = 234 and 1.5 * 54 + 6 = 87.
    QCOMPARE(rect.size(), QSizeF(234, 87));
    QCOMPARE(rect.top(), header.top() + 12 * 60);
    // Save lies one button width, 234, and one gap, 6, to the left of load's right edge.
    QCOMPARE(rect.right(), doLoad ? header.right() : header.right() - 234 - 6);

    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    QSignalSpy closed(bar, &ModalBar::closed);
    click(item);
    // The answer has to be there as soon as the click returns, while the end of closing is waited
    // for below.
    QCOMPARE(done.count(), 1);
    const QVariantMap answer = done.first().first().toMap();
    // The id is text, so the leading zeros of 0001 stay.
    QCOMPARE(answer, (QVariantMap{{"doLoad", doLoad}, {"tId", "000100020003"}}));
    QVERIFY(closed.wait(30000));
}

void tst_Keyboards::cloudIgnoresEnter_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::newRow("enter") << int(Qt::Key_Enter);
    QTest::newRow("return") << int(Qt::Key_Return);
}

void tst_Keyboards::cloudIgnoresEnter()
{
    QFETCH(int, qtKey);
    ModalBar* bar = openBar(kCloud);
    QVERIFY(bar);
    QSignalSpy done(bar, SIGNAL(done(QVariant)));
    // Would show a bar that starts to close without giving an answer.
    QSignalSpy beforeClose(bar, &ModalBar::beforeClose);
    QTest::keyClick(host()->window(), Qt::Key_4);
    QTest::keyClick(host()->window(), Qt::Key(qtKey));
    // The keys reach the bar: the digit was typed, and Enter still answered nothing.
    QCOMPARE(cloudText(bar), QStringLiteral("4000-0000-0000"));
    QCOMPARE(done.count(), 0);
    QCOMPARE(beforeClose.count(), 0);
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_Keyboards, ModalTest::document())
#include "tst_keyboards.moc"
