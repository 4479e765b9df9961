/*
 * Types PINs into a PasswordPinPad, by clicking its keys or through the keyboard, and checks the
 * stored PIN, the wrong-PIN mark, the masked display and the done signal. A sequence is a string
 * of one-character tokens that type() turns into clicks or key presses, so both routes run the
 * same cases. init() makes a new focused pad for each row and cleanup() drops it, so m_pad is
 * valid only between the two.
 */
#include "ControlFixture.h"

#include <QSignalSpy>

using namespace ControlTest;

namespace {

// Must equal the x and y in init(), since keyPositions() adds it to pad-relative rectangles to get
// scene positions.
const QPoint kPadAt(600, 200);

// The pad's key for one character of a typed sequence: a digit, "<" delete-left, "x" clear.
QString keyName(QChar token)
{
    // The two editing keys have names of their own, while a digit is appended as it is: "7" gives
    // "key_7".
    if (token == QLatin1Char('<'))
        return QStringLiteral("key_deleteLeft");
    if (token == QLatin1Char('x'))
        return QStringLiteral("key_clear");
    return QStringLiteral("key_") + token;
}

// The keyboard counterpart of keyName(), taking the same tokens.
Qt::Key keyboardKey(QChar token)
{
    if (token == QLatin1Char('<'))
        return Qt::Key_Backspace;
    if (token == QLatin1Char('x'))
        return Qt::Key_Delete;
    // The Qt codes for the digits are consecutive, so '7' gives Key_0 + 7, which is Key_7. The
    // token must be a digit by now, as digitValue() is -1 for anything else.
    return Qt::Key(Qt::Key_0 + token.digitValue());
}

} // namespace

// The PIN pad at 1920 x 1080, driven by its keys and by the keyboard.
class tst_PinPad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keyPositions_data();
    void keyPositions();
    void typing_data();
    void typing();
    void done_data();
    void done();
    void headerFrame_data();
    void headerFrame();
    void nothingTypedIsLogged();

private:
    void type(const QString& tokens, bool viaKeyboard);

    ControlMaker m_maker;
    QQuickItem* m_pad = nullptr;
};

void tst_PinPad::initTestCase()
{
    QVERIFY(host());
    prepareWindow();
    QCOMPARE(window()->size(), QSize(1920, 1080));
}

void tst_PinPad::init()
{
    QString errors;
    m_pad = m_maker.make("PasswordPinPad { x: 600; y: 200 }", &errors);
    QVERIFY2(m_pad, qPrintable(errors));
    // Key events go to the item with active focus; without this the keyboard rows would type into
    // nothing.
    m_pad->forceActiveFocus();
}

void tst_PinPad::cleanup()
{
    m_maker.clear();
    // Keeps a later row from using a pad of an earlier one.
    m_pad = nullptr;
}

// The QVERIFY here returns from this helper only: a missing key fails the test and ends the
// typing, and the caller goes on to its own checks.
void tst_PinPad::type(const QString& tokens, bool viaKeyboard)
{
    for (QChar token : tokens) {
        if (viaKeyboard) {
            QTest::keyClick(window(), keyboardKey(token));
        } else {
            QQuickItem* key = child(m_pad, keyName(token));
            QVERIFY(key);
            click(key);
        }
    }
}

void tst_PinPad::keyPositions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("rect");   // from the pad's top left
    // A column step is two grid steps, as a key spans two. The last column starts at 3 * step = 6
    // * kC + 6 * kI, and a key of 2 * kC + kI from there ends at 8 * kC + 7 * kI, the header's
    // width.
    const qreal step = 2 * (kC + kI);
    const qreal row = kC + kI;
    QTest::newRow("header") << "header" << QRectF(0, 0, 8 * kC + 7 * kI, kKey);
    // Rows are grid rows, two apart for the same reason: "9" in column 2, row 7 starts at 4 * (kC
    // + kI), 7 * (kC + kI).
    const struct { const char* name; int col; int row; } keys[] = {
        {"1", 0, 3}, {"2", 1, 3}, {"3", 2, 3}, {"deleteLeft", 3, 3},
        {"4", 0, 5}, {"5", 1, 5}, {"6", 2, 5}, {"clear", 3, 5},
        {"7", 0, 7}, {"8", 1, 7}, {"9", 2, 7},
        {"0", 0, 9}, {"ok", 3, 9},
    };
    for (const auto& key : keys)
        QTest::newRow(key.name) << QStringLiteral("key_%1").arg(key.name) << QRectF(key.col * step, key.row * row, kKey, kKey);
}

void tst_PinPad::keyPositions()
{
    QFETCH(QString, name);
    QFETCH(QRectF, rect);
    QQuickItem* item = child(m_pad, name);
    QVERIFY(item);
    QCOMPARE(sceneRect(item), rect.translated(kPadAt));
    // The last column and row end at the pad's own edges.
    QVERIFY(sceneRect(m_pad).contains(sceneRect(item)));
}

void tst_PinPad::typing_data()
{
    QTest::addColumn<bool>("viaKeyboard");
    QTest::addColumn<bool>("wrongBefore");   // the pad holds "9876", marked wrong
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("wrongAfter");

    // The PIN holds at most 15 digits, so the sixteenth leaves it as it was. After a wrong PIN the
    // first digit replaces "9876" and clears the mark, and the next one is appended: "45" must
    // give "45", not "5". Delete-left then empties the pad instead of leaving "987".
    const struct { const char* name; bool wrong; const char* typed; const char* pin; bool wrongAfter; } rows[] = {
        {"digits", false, "1234567890", "1234567890", false},
        {"16th digit ignored", false, "1234567890123456", "123456789012345", false},
        {"after wrong PIN a digit starts afresh", true, "4", "4", false},
        {"after wrong PIN more digits", true, "45", "45", false},
        {"delete-left", false, "123<", "12", false},
        {"delete-left on empty", false, "<", "", false},
        {"delete-left after wrong PIN clears all", true, "<", "", false},
        {"clear", false, "12x", "", false},
        {"clear after wrong PIN", true, "x", "", false},
        {"typing after clear", false, "12x3", "3", false},
    };
    // Runs the whole table twice, once per input route, with the route in the row's name.
    for (bool keyboard : {false, true}) {
        for (const auto& row : rows) {
            QTest::addRow("%s, %s", keyboard ? "keyboard" : "keys", row.name)
                << keyboard << row.wrong << QString::fromLatin1(row.typed) << QString::fromLatin1(row.pin) << row.wrongAfter;
        }
    }
}

void tst_PinPad::typing()
{
    QFETCH(bool, viaKeyboard);
    QFETCH(bool, wrongBefore);
    QFETCH(QString, typed);
    QFETCH(QString, pin);
    QFETCH(bool, wrongAfter);
    if (wrongBefore) {
        m_pad->setProperty("pwd", QStringLiteral("9876"));
        m_pad->setProperty("wrongPass", true);
    }
    type(typed, viaKeyboard);
    QCOMPARE(m_pad->property("pwd").toString(), pin);
    QCOMPARE(m_pad->property("wrongPass").toBool(), wrongAfter);
    QQuickItem* stars = child(m_pad, QStringLiteral("stars"));
    QVERIFY(stars);
    // One star per digit kept, so an empty PIN must show an empty text.
    QCOMPARE(stars->property("text").toString(), QString(pin.size(), QLatin1Char('*')));
}

void tst_PinPad::done_data()
{
    QTest::addColumn<int>("key");   // 0: the OK key on the pad
    QTest::newRow("OK key") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

void tst_PinPad::done()
{
    QFETCH(int, key);
    QSignalSpy done(m_pad, SIGNAL(done()));
    type(QStringLiteral("42"), true);
    // 0 stands for the pad's own OK key, which has no keyboard code in this table.
    if (key == 0)
        click(child(m_pad, QStringLiteral("key_ok")));
    else
        QTest::keyClick(window(), Qt::Key(key));
    QCOMPARE(done.size(), 1);
    // Reporting leaves the PIN for the owner to check.
    QCOMPARE(m_pad->property("pwd").toString(), QStringLiteral("42"));
}

void tst_PinPad::headerFrame_data()
{
    QTest::addColumn<bool>("wrongPass");
    QTest::addColumn<QColor>("frame");
    // The skin can be read here because Qt Test runs data functions after initTestCase().
    QTest::newRow("normal") << false << host()->skin()->property("settingsMain").value<QColor>();
    QTest::newRow("wrong PIN") << true << QColor(0xFF, 0, 0);
}

void tst_PinPad::headerFrame()
{
    QFETCH(bool, wrongPass);
    QFETCH(QColor, frame);
    m_pad->setProperty("wrongPass", wrongPass);
    QQuickItem* header = child(m_pad, QStringLiteral("header"));
    QVERIFY(header);
    // The border is a grouped property, so its colour is reached through the object behind it.
    QObject* border = header->property("border").value<QObject*>();
    QVERIFY(border);
    QCOMPARE(border->property("color").value<QColor>(), frame);
}

// Enters 314159 partly by keys and partly by keyboard, then reports it both ways, so each route
// has its chance to log.
void tst_PinPad::nothingTypedIsLogged()
{
    BelvoTest::MessageCapture messages;
    type(QStringLiteral("3141"), false);
    type(QStringLiteral("59"), true);
    QTest::keyClick(window(), Qt::Key_Return);
    click(child(m_pad, QStringLiteral("key_ok")));
    QCOMPARE(m_pad->property("pwd").toString(), QStringLiteral("314159"));
    // Looks for pieces, so that part of the PIN is noticed too. "159" spans the change from keys
    // to keyboard.
    for (const QString& text : messages.texts())
        QVERIFY2(!text.contains(QLatin1String("314")) && !text.contains(QLatin1String("159")), qPrintable(text));
}

BELVO_SHELL_TEST_MAIN(tst_PinPad)
#include "tst_pinpad.moc"
