// First-generation shading on a real session to a byte-scripted application server, the devices
// and the mechanics group built by the live registry from a project: a blind's command as the
// server reads it, the server's states as the blind shows them, and the group's command once its
// location attached it. The bytes are written out by hand, so that an index wrong on both the
// live and the demo side still fails here.
#include "ShadingProject.h"

#include "app/settings/CoreOptions.h"
#include "entities/lighting/LightFixture.h"
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/MechanicsObject.h"
#include "sync/session/LNavoPacketType.h"
#include "sync/session/LNavoSession.h"

#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include <QSignalSpy>

using namespace Vesk::Orvel;
using namespace BelvoTest::NavoScript;
namespace E = Vesk::Orvel::Logic::Entities;
using Synchronizer::LNavoPacketType;

class TestShadingWire : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blindAndMechanicsOnTheWire()
    {
        System::CoreOptions options;
        LightTest::useMode(options, LightTest::Mode::Server);

        // Handshake; the blind's close (one variable: 30 * 256 + 3, valid, bool true); a state
        // indication of its ten flags, closing (+ 4) true and the others false, and its closeness
        // level (+ 9) 57; then the group's stop (106 * 256 + 4, true).
        const QString flags = QStringLiteral("011E0000 01 02 00 021E0000 01 02 00 041E0000 01 02 01 051E0000 01 02 00"
                                             " 071E0000 01 02 00 091E0000 01 01 39000000 0B1E0000 01 02 00"
                                             " 0C1E0000 01 02 00 0E1E0000 01 02 00 0F1E0000 01 02 00"
                                             " 111E0000 01 02 00");
        BelvoTest::NavoStandIn server;
        server.addScript(QStringLiteral("expect %1 01000000\n"
                                        "send %2 00000000\n"
                                        "expect %3 01000000 031E0000 01 02 01\n"
                                        "send %4 0B000000 %5\n"
                                        "expect %3 01000000 046A0000 01 02 01\n"
                                        "expect-close")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP),
                                  anySeq(LNavoPacketType::COMMAND_REQ), hdr(LNavoPacketType::STATE_IND), flags));
        QVERIFY(server.listen());

        Synchronizer::LNavoSession session;
        QVERIFY(server.startSession(session));

        const auto project = ShadingTest::buildProject(ShadingTest::shadingProject(), &session);
        auto* blind = qobject_cast<E::BlindObject*>(project->getEnginery(30).data());
        auto* mechanics = qobject_cast<E::MechanicsObject*>(project->getDuvovodaz(ShadingTest::kMechanics).data());
        QVERIFY(blind && mechanics);
        blind->invalidateAccessRights(false);
        QSignalSpy validChanged(blind, &E::IEquipment::validChanged);
        blind->close();

        QTRY_VERIFY2(blind->valid(), qPrintable(server.failures().join('\n')));
        QVERIFY(blind->_isClosing());
        QVERIFY(!blind->_isOpening() && !blind->_isClosed());
        QCOMPARE(blind->closenessLevel()->value().toInt(), 57);
        QCOMPARE(validChanged.count(), 1);

        mechanics->invalidateAccessRights(false);
        mechanics->attach();
        mechanics->stop();
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
        mechanics->detach();
    }
};

BELVO_TEST_MAIN(TestShadingWire)
#include "tst_shadingwire.moc"
