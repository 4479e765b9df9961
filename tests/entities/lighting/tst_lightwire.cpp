// A dimmable light on a real session to a byte-scripted application server: its command as
// the server reads it, and the server's state variables as the light shows them.
#include "LightFixture.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "sync/session/LNavoPacketType.h"
#include "sync/session/LNavoSession.h"
#include "sync/session/ProjectType.h"

#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include <QDataStream>
#include <QHostAddress>
#include <QSignalSpy>

using namespace Vesk::Orvel;
using namespace BelvoTest::NavoScript;
namespace E = Vesk::Orvel::Logic::Entities;
using Synchronizer::LNavoPacketType;

class TestLightWire : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void levelAndStateOnTheWire()
    {
        System::CoreOptions options;
        LightTest::useMode(options, LightTest::Mode::Server);

        BelvoTest::NavoStandIn server;
        // Handshake; the light's level command (one variable: 17 * 256 + 3, valid, int 50);
        // then a state indication of two variables: 17 * 256 + 2 true and 17 * 256 + 4 50.
        server.addScript(QStringLiteral("expect %1 01000000\n"
                                        "send %2 00000000\n"
                                        "expect %3 01000000 03110000 01 01 32000000\n"
                                        "send %4 02000000 02110000 01 02 01 04110000 01 01 32000000\n"
                                        "expect-close")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP),
                                  anySeq(LNavoPacketType::COMMAND_REQ), hdr(LNavoPacketType::STATE_IND)));
        QVERIFY(server.listen());

        Synchronizer::LNavoSession session;
        QByteArray params;
        {
            QDataStream out(&params, QIODevice::WriteOnly);
            out << QHostAddress(QHostAddress::LocalHost) << server.port() << false;
        }
        session.startCvpSession(Synchronizer::ProjectType::server, params, QString());
        QTRY_COMPARE(session.state(), Synchronizer::PendingSession::Ready);

        auto rec = LightTest::record("DimmingLight", 17);
        E::DimmingLightObject light(&rec->enginery, rec->providers, &session);
        light.invalidateAccessRights(false);
        QSignalSpy validChanged(&light, &E::IEquipment::validChanged);
        light.setLevel(50, true);

        QTRY_VERIFY(light.valid());
        QCOMPARE(light.level()->value().toUInt(), 50u);
        QCOMPARE(light.on()->value().toBool(), true);
        QCOMPARE(validChanged.count(), 1);
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }
};

BELVO_TEST_MAIN(TestLightWire)
#include "tst_lightwire.moc"
