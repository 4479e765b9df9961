// The state topics of hardware entities: 100,000 topic lists of a provider two tiers down (under
// a DALI line under its server) against the same text made by one QString::arg chain, side by
// side in one run. Goal: at most 2x the chain, in both dialects. Beside them the topic tail alone,
// which only an entity's first build of its topics pays for.
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/hardware/live/DaliObject.h"
#include "entities/hardware/live/FerroObject.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "model/Server.h"
#include "sync/topics/MQTTManagerObject.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

namespace {

constexpr int kRounds = 100000;

// A light sensor of the DALI line: the family its topics end with.
class Sensor : public E::ProviderObject
{
public:
    using ProviderObject::ProviderObject;
    Rozodu::ClassId::Enum self() const override { return C::DaliLightSensor; }
};

struct Tree
{
    Zir::Server serverRecord;
    Zir::Manager managerRecord;
    Zir::Provider providerRecord;
    QSharedPointer<Sensor> sensor;
    QSharedPointer<E::DaliObject> line;
    QSharedPointer<E::FerroObject> server;

    Tree()
    {
        serverRecord.fill(QJsonObject{{"id", 3}, {"type", "Ferro"}});
        managerRecord.fill(QJsonObject{{"id", 5}, {"type", "Dali"}, {"serverID", 3}});
        providerRecord.fill(QJsonObject{{"id", 7}, {"type", "DaliLightSensor"}, {"managerID", 5}});
        sensor = QSharedPointer<Sensor>::create(&providerRecord, nullptr);
        E::ManagerShell::Providers providers{sensor};
        line = QSharedPointer<E::DaliObject>::create(&managerRecord, providers, nullptr);
        E::ServerShell::Managers managers{line};
        server = QSharedPointer<E::FerroObject>::create(&serverRecord, managers, nullptr);
        sensor->setZirParent(line);
        line->setZirParent(server);
    }
    ~Tree()
    {
        sensor->setZirParent({});
        line->setZirParent({});
    }
};

void BM_ProviderTopics(benchmark::State& state)
{
    const bool ferro = state.range(0) != 0;
    System::CoreOptions options;
    options.setUseFerroProto(ferro);
    Tree tree;
    int size = 0;
    const auto topics = [&] {
        for (int i = 0; i < kRounds; ++i)
            size += tree.sensor->buildTopics(12, {}).constFirst().size();
    };
    const auto chain = [&] {
        for (int i = 0; i < kRounds; ++i) {
            const QString topic = ferro
                ? QStringLiteral("%1/State/%2/Hardware/%3/%4/%5/%6/#")
                      .arg(QStringLiteral("Ferro"), QString::number(12), QStringLiteral("Dali"), QString::number(5),
                           QStringLiteral("DaliLightSensor"), QString::number(7))
                : QStringLiteral("%1/State/%2/Hardware/AppServer/%3/%4/%5/%6/%7/#")
                      .arg(QStringLiteral("Rozodu"), QString::number(12), QString::number(3), QStringLiteral("Dali"),
                           QString::number(5), QStringLiteral("DaliLightSensor"), QString::number(7));
            size += topic.size();
        }
    };
    // What a first build of an entity's topics spends on the tail alone, which later ones reuse.
    const auto tailOnly = [&] {
        for (int i = 0; i < kRounds; ++i) {
            QVector<int> ids{3, 5};
            size += Synchronizer::MQTTManagerObject::topicTail(ids, C::DaliLightSensor, ferro).size();
        }
    };
    BelvoBench::sideBySide(state, {{"buildTopics", topics}, {"argChain", chain}, {"topicTail", tailOnly}});
    benchmark::DoNotOptimize(size);
    state.SetLabel(ferro ? "Ferro" : "Rozodu");
}

} // namespace

BENCHMARK(BM_ProviderTopics)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
