#pragma once

// Variants timed in turn inside one benchmark, so that the load of a shared machine falls on
// each alike: every iteration runs each variant once, starting with a different one each time,
// and the counters give each variant's median time in ms and the ratios of the first to the
// others.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace BelvoBench {

using Variant = std::pair<std::string, std::function<void()>>;

// The processor time of this thread, which a loaded machine disturbs less than the wall clock.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Processor time of the whole process (all threads, user and system) so far.
inline double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Counters "<name>_ms" per variant and "<first>/<other>" for every other variant.
inline void sideBySide(benchmark::State& state, const std::vector<Variant>& variants)
{
    std::vector<std::vector<double>> times(variants.size());
    size_t start = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        for (size_t k = 0; k < variants.size(); ++k) {
            const size_t i = (start + k) % variants.size();
            clock.start();
            variants[i].second();
            times[i].push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        ++start;
    }
    std::vector<double> medians;
    for (size_t i = 0; i < variants.size(); ++i) {
        medians.push_back(medianOf(times[i]));
        state.counters[variants[i].first + "_ms"] = medians.back();
    }
    for (size_t i = 1; i < variants.size(); ++i)
        if (medians[i] > 0)
            state.counters[variants[0].first + "/" + variants[i].first] = medians[0] / medians[i];
}

// A variant with work that is not timed before each of its runs.
struct Round
{
    std::string name;
    std::function<void()> prepare;
    std::function<void()> run;
};

// As sideBySide, each round's preparation left out of its time.
inline void sideBySideRounds(benchmark::State& state, const std::vector<Round>& rounds)
{
    std::vector<std::vector<double>> times(rounds.size());
    size_t start = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        for (size_t k = 0; k < rounds.size(); ++k) {
            const size_t i = (start + k) % rounds.size();
            state.PauseTiming();
            if (rounds[i].prepare)
                rounds[i].prepare();
            state.ResumeTiming();
            clock.start();
            rounds[i].run();
            times[i].push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        ++start;
    }
    std::vector<double> medians;
    for (size_t i = 0; i < rounds.size(); ++i) {
        medians.push_back(medianOf(times[i]));
        state.counters[rounds[i].name + "_ms"] = medians.back();
    }
    for (size_t i = 1; i < rounds.size(); ++i)
        if (medians[i] > 0)
            state.counters[rounds[0].name + "/" + rounds[i].name] = medians[0] / medians[i];
}

// The ratio counter of each benchmark against its goal, kept for printing after the run's
// table; the last run of a benchmark (the measured one) decides.
inline std::map<std::string, std::string>& goalLines()
{
    static std::map<std::string, std::string> lines;
    return lines;
}

inline void checkGoal(benchmark::State& state, const std::string& name, const std::string& ratio, double goal)
{
    const auto found = state.counters.find(ratio);
    if (found == state.counters.end())
        return;
    const double value = found->second.value;
    char line[160];
    std::snprintf(line, sizeof line, "%-22s %-24s %.2f (goal <= %.1f): %s", name.c_str(), ratio.c_str(), value,
                  goal, value <= goal ? "met" : "MISSED");
    goalLines()[name] = line;
}

inline void printGoals()
{
    for (const auto& line : goalLines())
        std::printf("%s\n", line.second.c_str());
}

} // namespace BelvoBench
