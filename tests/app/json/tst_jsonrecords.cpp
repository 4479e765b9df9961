/*
 * Checks what the JSON records build on: bases whose fill and save throw until overridden, and
 * sharing through QSharedDataPointer, where copied pointers use one object until a non-const
 * access clones it. Counted and Derived reveal when a clone is made and whether it keeps its
 * run-time type. The sharing checks look through constData(), because a plain -> on a non-const
 * pointer can itself detach.
 */
#include "app/json/JsonError.h"
#include "app/json/JsonGeneric.h"
#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/json/JsonReaders.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;

namespace {

// Counts how often it is copied, so the test sees exactly when a detach clones.
class Counted : public JsonItem, public JsonObject<Counted>
{
public:
    Counted() = default;
    // Being written by hand, this copies only what it lists, so a member added later must be added
    // here too.
    Counted(const Counted& other) : JsonItem(other), JsonObject<Counted>(other), m_name(other.m_name)
    {
        ++copies;
    }
    void fill(const QJsonObject& object) override { m_name = getField<QString>(object, "name", true); }
    QJsonObject save() const override { return QJsonObject{{"name", m_name}}; }
    QString m_name;
    // Shared by all Counted objects, including Derived ones, so a test has to reset it before
    // counting.
    static int copies;
};
int Counted::copies = 0;

// A subclass held through a pointer to its base: a detach must keep the subclass.
class Derived : public Counted
{
public:
    // A class derived further needs its own override, or its clones would be plain Derived
    // objects.
    QClonable* clone() const override { return new Derived(*this); }
    int extra = 7;
};

// Overriding only fill leaves save refusing, which shows that the two are independent.
class ReadOnly : public JsonItem
{
public:
    void fill(const QJsonObject&) override {}
};

// Only JsonError is caught; another exception passes through. The marker text keeps "no throw"
// distinct from an empty message.
QString thrownBy(const std::function<void()>& f)
{
    try {
        f();
    } catch (const JsonError& e) {
        return e.message();
    }
    return QStringLiteral("<nothing thrown>");
}

} // namespace

BELVO_DECLARE_CLONABLE(Counted)

class TestJsonRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refusingBases()
    {
        JsonItem item;
        // The text is compared letter for letter, so its spelling is fixed by this test.
        QCOMPARE(thrownBy([&] { item.fill(QJsonObject()); }), QStringLiteral("fiil is not possible"));
        QCOMPARE(thrownBy([&] { item.save(); }), QStringLiteral("save is not possible"));
        JsonGeneric generic;
        QCOMPARE(thrownBy([&] { generic.fill(QJsonValue(1)); }), QStringLiteral("fiil is not possible"));
        QCOMPARE(thrownBy([&] { generic.save(); }), QStringLiteral("save is not possible"));
        ReadOnly readOnly;
        QCOMPARE(thrownBy([&] { readOnly.fill(QJsonObject()); }), QStringLiteral("<nothing thrown>"));
        QCOMPARE(thrownBy([&] { readOnly.save(); }), QStringLiteral("save is not possible"));
    }

    void copyOnWrite()
    {
        Counted::copies = 0;
        QSharedDataPointer<Counted> original(new Counted);
        original->m_name = QStringLiteral("a");
        QCOMPARE(Counted::copies, 0);

        QSharedDataPointer<Counted> copy = original;
        QCOMPARE(copy.constData(), original.constData());
        QCOMPARE(original.constData()->ref.loadRelaxed(), 2);
        QCOMPARE(Counted::copies, 0);

        copy->m_name = QStringLiteral("b");   // first non-const access
        QCOMPARE(Counted::copies, 1);
        QVERIFY(copy.constData() != original.constData());
        copy->m_name += QStringLiteral("c");
        // After the first write copy is the sole owner, so a second write needs no clone.
        QCOMPARE(Counted::copies, 1);
        QCOMPARE(original.constData()->m_name, QStringLiteral("a"));
        QCOMPARE(copy.constData()->m_name, QStringLiteral("bc"));
        QCOMPARE(original.constData()->ref.loadRelaxed(), 1);
        QCOMPARE(copy.constData()->ref.loadRelaxed(), 1);
        QCOMPARE(Counted::copies, 1);
    }

    void detachKeepsSubclass()
    {
        QSharedDataPointer<Counted> base(new Derived);
        QSharedDataPointer<Counted> copy = base;
        copy->m_name = QStringLiteral("x");
        // The cast succeeds only if the detach went through Derived's clone.
        auto* derived = dynamic_cast<const Derived*>(copy.constData());
        QVERIFY(derived);
        QCOMPARE(derived->extra, 7);
        QVERIFY(copy.constData() != base.constData());
    }

    void valueShellBox()
    {
        QSharedDataPointer<QValueShell<QUuid>> box(new QValueShell<QUuid>(QUuid::createUuid()));
        QCOMPARE(box.constData()->ref.loadRelaxed(), 1);
        QSharedDataPointer<QValueShell<QUuid>> other = box;
        // The non-const access gives other its own box first, so the UUID in box remains.
        other->setValue(QUuid());
        QVERIFY(!box->value().isNull());
        QVERIFY(other->value().isNull());
        // A default pointer holds no box at all, unlike a box holding 0.
        QSharedDataPointer<QValueShell<int>> absent;
        QVERIFY(!absent);
    }
};

BELVO_TEST_MAIN(TestJsonRecords)
#include "tst_jsonrecords.moc"
