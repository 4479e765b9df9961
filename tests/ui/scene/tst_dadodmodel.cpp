// Scene models built from small projects through the scene's own build: which devices get a
// control, in which order, with which surfaces and label anchors, and what attaching a location
// wakes.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneProject.h"

#include "app/settings/CoreOptions.h"
#include "support/TestMain.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"

#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
using namespace BelvoSceneTest;

class tst_DadodModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_options = std::make_unique<Vesk::Orvel::System::CoreOptions>();
        setRecordingMakers(0, 70);
    }

    void cleanupTestCase()
    {
        clearMakers(0, 70);
    }

    void oneControlPerDevice()
    {
        SceneProject p;
        p.enginery(1, "DimmingLight").enginery(2, "LightingArea");
        p.model(model(5, {construction("#ffffff", {boxSubsurface({0, 0, 0}, {10, 10, 1})})}, {},
                      {enginerySurface(2, 'S', {quadSubsurface({0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2})}),
                       enginerySurface(1, 'S', {boxSubsurface({0, 0, 3}, {1, 1, 4})}),
                       enginerySurface(1, 'C', {boxSubsurface({0, 0, 3}, {2, 2, 4})})},
                      {label(1, {1, 2, 3}), label(1, {4, 5, 6})}));
        p.build();
        const E::DadodModels models = p.sceneModels();
        QCOMPARE(int(models.size()), 1);
        const E::DadodModel& m = *models.front();
        QCOMPARE(m.id(), 5);
        QCOMPARE(int(m.controls().size()), 2);
        E::DadodControl* light = m.control(1);
        QVERIFY(light);
        QCOMPARE(int(light->surfaces().size()), 2);
        QCOMPARE(light->label().position, QVector3D(4, 5, 6));
        QVERIFY(light->label().present);
        // The area comes after the light.
        QCOMPARE(m.controls().back()->devId(), 2);
    }

private:
    std::unique_ptr<Vesk::Orvel::System::CoreOptions> m_options;
};

BELVO_TEST_MAIN(tst_DadodModel)
#include "tst_dadodmodel.moc"
