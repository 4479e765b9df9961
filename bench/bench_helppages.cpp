// Every help page created with its pictures, as the help bar creates one (page width and fY of a
// 1920 x 1080 window), against QImageReader decoding the same PNGs in the same run: the share of
// a page's creation that is not picture decoding. Inside the real application object with the
// shell's test host; "per_page" is the mean time over the fifty pages.
#include "ShellHostBench.h"
#include "ui/shell/help/HelpContent.h"

#include <QImageReader>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double kPageWidth = 1255;
constexpr double kPageHeight = 868;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

struct Page
{
    QUrl url;
    QStringList pictures; // resource paths
};

std::unique_ptr<QObject> createPage(QQmlComponent& component)
{
    return std::unique_ptr<QObject>(component.createWithInitialProperties(
        {{QStringLiteral("width"), kPageWidth}, {QStringLiteral("fY"), kPageHeight}}, host()->rootContext()));
}

// The fifty pages and the pictures each shows, read once from the pages themselves.
const std::vector<Page>& pages()
{
    static const std::vector<Page> all = [] {
        std::vector<Page> list;
        for (const QString& set : HelpTest::kSets) {
            for (const QString& name : HelpTest::pagesOf(set)) {
                Page page{QUrl(QStringLiteral("qrc:/help/%1/%2.qml").arg(set, name)), {}};
                QQmlComponent component(host(), page.url);
                const std::unique_ptr<QObject> made = createPage(component);
                for (QQuickItem* item : made ? made->findChildren<QQuickItem*>() : QList<QQuickItem*>()) {
                    if (item->inherits("QQuickImage"))
                        page.pictures << QLatin1Char(':') + item->property("source").toUrl().path();
                }
                list.push_back(page);
            }
        }
        return list;
    }();
    return all;
}

void perPage(benchmark::State& state)
{
    state.counters["per_page"] = benchmark::Counter(double(pages().size()),
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

static void BM_CreateHelpPages(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Page& page : pages()) {
            QQmlComponent component(host(), page.url);
            const std::unique_ptr<QObject> made = createPage(component);
            benchmark::DoNotOptimize(made.get());
            if (!made) {
                state.SkipWithError("a page did not build");
                return;
            }
        }
    }
    perPage(state);
}
BENCHMARK(BM_CreateHelpPages)->Unit(benchmark::kMillisecond);

// The yardstick: the same pictures decoded by QImageReader, page by page.
static void BM_DecodePictures(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Page& page : pages()) {
            for (const QString& path : page.pictures) {
                QImageReader reader(path);
                const QImage image = reader.read();
                benchmark::DoNotOptimize(image.constBits());
            }
        }
    }
    perPage(state);
}
BENCHMARK(BM_DecodePictures)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(),
                                  [] { return host() && host()->window(); });
}
