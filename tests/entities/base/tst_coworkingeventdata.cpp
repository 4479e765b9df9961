/*
 * Checks which fields of a CoworkingEventData take part in == and !=. Each row starts from two
 * identical bookings, applies one change to the second and states whether the two still count as
 * equal. Start, end, subject, free/busy status and the cancelled flag decide equality; response
 * type, organizer and placement do not.
 */
#include "entities/core/base/CoworkingEventData.h"

#include "support/TestMain.h"

#include <functional>

using namespace Vesk::Orvel::Logic::Entities;

namespace {

using Change = std::function<void(CoworkingEventData&)>;

CoworkingEventData booking()
{
    CoworkingEventData d;
    d.start = QDateTime(QDate(2026, 3, 4), QTime(9, 0), Qt::UTC);
    d.end = QDateTime(QDate(2026, 3, 4), QTime(10, 30), Qt::UTC);
    d.subject = QStringLiteral("Budget");
    d.legacyFreeBusyStatus = QStringLiteral("Busy");
    d.isCancelled = false;
    d.myResponseType = QStringLiteral("Accept");
    d.organizer = MailBoxDataItem{QStringLiteral("Ann"), QStringLiteral("ann@example.org"), QString(), QString()};
    d.placement = PersonalCalendar;
    return d;
}

} // namespace

// QTest columns travel through QVariant, so the type has to be declared as a metatype; the macro
// specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class TestCoworkingEventData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void equality_data();
    void equality();
};

void TestCoworkingEventData::equality_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same") << Change([](auto&) {}) << true;
    QTest::newRow("start") << Change([](auto& d) { d.start = d.start.addSecs(60); }) << false;
    QTest::newRow("end") << Change([](auto& d) { d.end = d.end.addSecs(-60); }) << false;
    // Differs from the booking's "Budget" in case alone, so the comparison has to be
    // case-sensitive.
    QTest::newRow("subject") << Change([](auto& d) { d.subject = QStringLiteral("budget"); }) << false;
    QTest::newRow("free/busy") << Change([](auto& d) { d.legacyFreeBusyStatus = QStringLiteral("Tentative"); })
                               << false;
    QTest::newRow("cancelled") << Change([](auto& d) { d.isCancelled = true; }) << false;
    QTest::newRow("response type") << Change([](auto& d) { d.myResponseType = QStringLiteral("Organizer"); })
                                   << true;
    QTest::newRow("organizer name and address") << Change([](auto& d) {
        d.organizer.name = QStringLiteral("Bob");
        d.organizer.email = QStringLiteral("bob@example.org");
    }) << true;
    QTest::newRow("organizer picture") << Change([](auto& d) {
        d.organizer.image = QStringLiteral("iVBORw0KGgo=");
        d.organizer.imageType = QStringLiteral("image/png");
    }) << true;
    QTest::newRow("placement") << Change([](auto& d) { d.placement = ResourceCalendar; }) << true;
}

// Builds both operands afresh, so a change made for one row cannot reach the next. It also checks
// != against the negated expectation and repeats == with the operands swapped, so an asymmetric
// comparison fails too.
void TestCoworkingEventData::equality()
{
    QFETCH(Change, change);
    QFETCH(bool, equal);

    const CoworkingEventData a = booking();
    CoworkingEventData b = booking();
    change(b);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    QCOMPARE(b == a, equal);
}

BELVO_TEST_MAIN(TestCoworkingEventData)
#include "tst_coworkingeventdata.moc"
