/*
 * Measures machine load by comparing wall time with thread processor time in a background thread,
 * and stretches test allowances by the worst ratio seen. The first call of any LoadLag method
 * starts the one sampler; the atomics carry its results to the callers.
 */
#include "support/LoadLag.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace BelvoTest {

namespace {

constexpr qint64 kSpinNs = 2'000'000;
constexpr auto kPause = std::chrono::milliseconds(20);

qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

class Sampler
{
public:
    Sampler()
        : m_thread([this] { run(); })
    {
    }
    ~Sampler()
    {
        m_stop.store(true);
        m_thread.join();
    }

    double worstRatio() const { return double(m_worstPermille.load()) / 1000.0; }

private:
    void run()
    {
        using Clock = std::chrono::steady_clock;
        while (!m_stop.load()) {
            std::this_thread::sleep_for(kPause);
            const auto wallFrom = Clock::now();
            const qint64 cpuFrom = threadCpuNs();
            qint64 cpu = 0;
            while ((cpu = threadCpuNs() - cpuFrom) < kSpinNs) {
            }
            const qint64 wall = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - wallFrom).count();
            // A spin of 2 ms that took 6 ms by the clock gives 3000, a ratio of 3.0.
            const qint64 permille = std::max<qint64>(1000, wall * 1000 / std::max<qint64>(1, cpu));
            qint64 worst = m_worstPermille.load();
            // A failed exchange reloads worst, so a higher value is never overwritten by a lower
            // one.
            while (permille > worst && !m_worstPermille.compare_exchange_weak(worst, permille)) {
            }
        }
    }

    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_worstPermille{1000};
    // Declared last, so that both atomics exist before run() starts reading them.
    std::thread m_thread;
};

Sampler& sampler()
{
    static Sampler s;
    return s;
}

} // namespace

void LoadLag::start()
{
    sampler();
}

double LoadLag::worstRatio()
{
    return sampler().worstRatio();
}

qint64 LoadLag::slackMs(qint64 base)
{
    return qint64(std::ceil(double(base) * worstRatio()));
}

qint64 LoadLag::runSlackMs(qint64 base, int steps)
{
    // With base 100, 10 steps and ratio 3: 300 + 10 * 2 * 2 = 340.
    return slackMs(base) + qint64(std::ceil(double(steps) * 2.0 * (worstRatio() - 1.0)));
}

} // namespace BelvoTest
