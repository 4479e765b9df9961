// Camera views, their interpolation, arrangements and the models of a location.
#include "entities/core/project/Arrangement.h"
#include "entities/core/project/Aspect.h"
#include "entities/core/project/IModel.h"
#include "model/Arrangement.h"
#include "model/Location.h"

#include "support/JsonText.h"
#include "support/TestMain.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace Vesk::Orvel;
using Logic::Entities::Aspect;

namespace {

// Angle between the viewing direction and +Z, in degrees.
float fromUp(const Aspect& a)
{
    // The direction has unit length, so its z is the cosine of the angle to +Z: 0 is straight up,
    // 90 level, 180 straight down. The factor turns radians into degrees. With the eye on the
    // centre the normalized vector is zero, which reads as 90.
    return std::acos((a.center - a.eye).normalized().z()) * 57.29578f;
}

bool near(const QVector3D& a, const QVector3D& b)
{
    // The tolerance is absolute, which suits the coordinates of about 10 used here; it absorbs the
    // float error of a rotation.
    return (a - b).length() < 1e-4f;
}

// Record needs a default constructor and a fill() that takes the parsed JSON object.
template <typename Record>
Record readRecord(const char* text)
{
    Record record;
    record.fill(BelvoTest::parseObject(text));
    return record;
}

} // namespace

// The slots share no state: each builds its own views and records, so they can run alone or in any
// order.
class TestAspects : public QObject
{
    Q_OBJECT

private slots:
    void rotateAround_data()
    {
        // Each row must stream its values in the order of these columns, and rotateAround()
        // fetches them by these names.
        QTest::addColumn<QVector3D>("axis");
        QTest::addColumn<float>("angle");
        QTest::addColumn<bool>("made");
        QTest::addColumn<QVector3D>("eye");
        QTest::addColumn<QVector3D>("center");
        const QVector3D eye(0, -10, 10), origin(0, 0, 0);
        // Seen from above, a positive angle turns clockwise: the eye goes from -Y to -X.
        QTest::newRow("about Z by 90") << QVector3D(0, 0, 1) << 90.0f << true << QVector3D(-10, 0, 10) << origin;
        // 40 about X would look 5 degrees from straight down: refused whole.
        QTest::newRow("about X by 40") << QVector3D(1, 0, 0) << 40.0f << false << eye << origin;
        // The view starts 135 degrees from up, so this turn ends at 95, just below level, and is
        // accepted. The two null vectors mean that no exact position is expected.
        QTest::newRow("about X by -40") << QVector3D(1, 0, 0) << -40.0f << true << QVector3D() << QVector3D();
        // A non-unit axis turns like its unit vector.
        QTest::newRow("about 3Z by 90") << QVector3D(0, 0, 3) << 90.0f << true << QVector3D(-10, 0, 10) << origin;
        // Looking level is refused, as is looking up.
        QTest::newRow("about X by -45") << QVector3D(1, 0, 0) << -45.0f << false << eye << origin;
        // This turn goes past level and would end 35 degrees from up.
        QTest::newRow("about X by -100") << QVector3D(1, 0, 0) << -100.0f << false << eye << origin;
    }

    void rotateAround()
    {
        QFETCH(QVector3D, axis);
        QFETCH(float, angle);
        QFETCH(bool, made);
        QFETCH(QVector3D, eye);
        QFETCH(QVector3D, center);

        Aspect a(QVector3D(0, -10, 10), QVector3D(0, 0, 0));
        // Eye (0, -10, 10) looking at the origin gives z = -0.707, hence 135 degrees. The angles
        // in the data rows count from this start.
        QCOMPARE(qRound(fromUp(a)), 135);
        const Aspect before = a;
        a.rotateAround(QVector3D(0, 0, 0), axis, angle);
        if (!made) {
            // A refused turn must leave both points exactly as they were, so the comparison has no
            // tolerance.
            QVERIFY(a == before);
            return;
        }
        QVERIFY(a != before);
        // Only a row with both vectors null skips the position check. A centre at the origin is
        // null too, but there the eye is not.
        if (!eye.isNull() || !center.isNull()) {
            QVERIFY2(near(a.eye, eye), qPrintable(QStringLiteral("eye %1 %2 %3").arg(a.eye.x()).arg(a.eye.y()).arg(a.eye.z())));
            QVERIFY(near(a.center, center));
        }
        // The turn is rigid: eye and centre keep their distance.
        QVERIFY(std::abs((a.center - a.eye).length() - (before.center - before.eye).length()) < 1e-4f);
        const float up = fromUp(a);
        // An accepted view stays below level and more than 10 degrees away from straight down.
        QVERIFY(up > 90.0f && up < 170.0f);
    }

    void rotateAroundOffCentrePivot()
    {
        // About a vertical line through (5, 0, 0): the eye circles it and the centre moves along.
        Aspect a(QVector3D(0, -10, 10), QVector3D(0, 0, 0));
        a.rotateAround(QVector3D(5, 0, 0), QVector3D(0, 0, 1), 90.0f);
        // Relative to the pivot the eye is at (-5, -10, 10). The quarter turn makes that (-10, 5,
        // 10), and adding the pivot back gives (-5, 5, 10).
        QVERIFY(near(a.eye, QVector3D(-5, 5, 10)));
        QVERIFY(near(a.center, QVector3D(5, 5, 0)));
    }

    void eyeOnCentreNeverTurns()
    {
        // With both points equal there is no viewing direction, so a turn about any pivot has to
        // leave the view alone.
        Aspect a(QVector3D(1, 2, 3), QVector3D(1, 2, 3));
        const Aspect before = a;
        for (float angle : {10.0f, 90.0f, -40.0f})
            a.rotateAround(QVector3D(), QVector3D(0, 0, 1), angle);
        QVERIFY(a == before);
    }

    void equalityIsExact()
    {
        const Aspect a(QVector3D(1, 2, 3), QVector3D(4, 5, 6));
        QVERIFY(a == Aspect(QVector3D(1, 2, 3), QVector3D(4, 5, 6)));
        for (int component = 0; component < 6; ++component) {
            Aspect b = a;
            QVector3D& v = component < 3 ? b.eye : b.center;
            const int i = component % 3;
            // Moves one coordinate to the next float towards 100, the smallest possible change.
            // Component 4, for example, is the centre's y.
            v[i] = std::nextafter(v[i], 100.0f);
            QVERIFY2(a != b, qPrintable(QString::number(component)));
            QVERIFY(!(a == b));
        }
        Aspect withNan = a;
        withNan.center.setY(std::numeric_limits<float>::quiet_NaN());
        // A NaN coordinate equals nothing, itself included, so == is false and != true even for
        // the same object.
        QVERIFY(!(withNan == withNan));
        QVERIFY(withNan != withNan);
        QVERIFY(Aspect() == Aspect(QVector3D(0, 0, 0), QVector3D(0, 0, 0)));
    }

    void interpolation()
    {
        const Aspect a(QVector3D(0, -10, 10), QVector3D(1, 1, 1));
        const Aspect b(QVector3D(0.1f, 20, -4), QVector3D(3, 5, 7.3f));
        // Both ends must be hit exactly, so an animation that finishes at 1 lands on its target
        // without drift.
        QVERIFY(Logic::Entities::lerp(a, b, 0.0f) == a);
        QVERIFY(Logic::Entities::lerp(a, b, 1.0f) == b);
        const Aspect mid = Logic::Entities::lerp(a, b, 0.5f);
        QVERIFY(near(mid.eye, QVector3D(0.05f, 5, 3)));
        QVERIFY(near(mid.center, QVector3D(2, 3, 4.15f)));
        // No clamping: 2 extrapolates.
        QVector3D out;
        lerp(out, QVector3D(0, 0, 0), QVector3D(1, -2, 4), 2.0f);
        QCOMPARE(out, QVector3D(2, -4, 8));

        // Rounding: the a term in double, the b term in float, summed in double.
        const float x = 0.1f, y = 0.7f, t = 0.3f;
        // Here 0.1 * 0.7 + 0.7 * 0.3 gives about 0.28; y * t is multiplied as float before it is
        // widened.
        const float expected = float(double(x) * (1.0 - double(t)) + double(y * t));
        lerp(out, QVector3D(x, 0, 0), QVector3D(y, 0, 0), t);
        QCOMPARE(out.x(), expected);
    }

    void colorBlend()
    {
        const QColor grey = lerpColor(QColor(0, 0, 0), QColor(255, 255, 255), 0.5);
        // The tolerance allows for QColor storing its channels as 16-bit integers.
        QVERIFY(std::abs(grey.redF() - 0.5) < 1e-4);
        QVERIFY(std::abs(grey.greenF() - 0.5) < 1e-4);
        QVERIFY(std::abs(grey.blueF() - 0.5) < 1e-4);
        QCOMPARE(grey.alphaF(), 1.0);
        const QColor faded = lerpColor(QColor(255, 0, 0, 255), QColor(0, 0, 255, 0), 0.25);
        QVERIFY(std::abs(faded.redF() - 0.75) < 1e-4);
        QVERIFY(std::abs(faded.blueF() - 0.25) < 1e-4);
        // Alpha is blended like the colours: a quarter of the way from 1 to 0 is 0.75.
        QVERIFY(std::abs(faded.alphaF() - 0.75) < 1e-4);
    }

    void arrangement()
    {
        const auto record = readRecord<Zir::Arrangement>(R"({
            "title": "Entrance",
            "position": {"x": 1, "y": 2, "z": 3}, "center": {"x": 4, "y": 5, "z": 6},
            "models": [
                {"id": 5, "visibility": true, "position": {"x": 1, "y": 1, "z": 1}},
                {"id": 6, "visibility": true},
                {"id": 5, "visibility": false, "position": {"x": 9, "y": 9, "z": 9}}],
            "widget": [{}, {}]})");
        const Logic::Entities::Arrangement view(&record);
        QVERIFY(view.aspect == Aspect(QVector3D(1, 2, 3), QVector3D(4, 5, 6)));
        QCOMPARE(view.models.size(), 2);
        // A model listed twice keeps its last entry.
        QCOMPARE(view.models.value(5).position, QVector3D(9, 9, 9));
        // The JSON flag becomes a float, so false reads as 0.
        QCOMPARE(view.models.value(5).visibility, 0.0f);
        QVERIFY(!view.modelVisible(5));
        QVERIFY(view.modelVisible(6));
        // A model that the arrangement does not list counts as hidden.
        QVERIFY(!view.modelVisible(7));
        QCOMPARE(view.widgets.size(), 2);
        // The view points at the record's own widget and not at a copy, so the record is declared
        // first and outlives the view.
        QCOMPARE(view.widgets.at(0), record.get_widget().at(0).constData());

        const Logic::Entities::Arrangement empty;
        QVERIFY(empty.aspect == Aspect());
        QVERIFY(empty.models.isEmpty());
        QVERIFY(empty.widgets.isEmpty());
    }

    void model()
    {
        const auto record = readRecord<Zir::Location::Model>(R"({
            "id": 12,
            "transitions": [
                {"locationID": 7, "sameLevel": false}, {"locationID": 8, "sameLevel": true},
                {"locationID": 7, "sameLevel": false}, {"locationID": 8, "sameLevel": true}],
            "controls": [
                {"engineryID": 30, "clickable": false}, {"engineryID": 30, "clickable": true},
                {"engineryID": 31, "clickable": true}]})");
        QObject location;
        // The location is the QObject parent and deletes the model when it leaves scope.
        auto* model = new Logic::Entities::IModel(&location, record);
        QCOMPARE(model->parent(), &location);
        QCOMPARE(model->property("id").toInt(), 12);
        // sameLevel decides the set: true makes location 8 a neighbour, false makes 7 a
        // sub-location. The repeated transitions collapse because both are sets.
        QCOMPARE(model->neighbours(), std::set<int>({8}));
        QCOMPARE(model->subLocs(), std::set<int>({7}));
        // The first control of an enginery wins.
        QVERIFY(!model->controlIsActive(30));
        QVERIFY(model->controlIsActive(31));
        QVERIFY(!model->controlIsActive(99));
        // Checked after the lookup of 99, so it also shows that asking for an unknown enginery
        // adds no entry.
        QCOMPARE(model->ctrlActiveMap().size(), 2);
    }
};

BELVO_TEST_MAIN(TestAspects)
#include "tst_aspects.moc"
