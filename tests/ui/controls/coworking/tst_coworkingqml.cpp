// The coworking pages' QML in a real window: Qt Quick Test cases in qml/, over the program's own
// resources as the coworking registration makes them reachable.
#include "ui/controls/coworking/CoworkingControls.h"

#include <QtQuickTest/quicktest.h>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { Vesk::Orvel::Engine::Controls::registerCoworkingControls(); }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_coworkingqml, Setup)

#include "tst_coworkingqml.moc"
