#pragma once

// Peak memory of one benchmark variant: a child process started with "--variant NAME PATH"
// runs only that variant and prints its VmHWM, so the variants' peaks do not mix.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QList>

#include <cstdio>
#include <cstring>

namespace BelvoBench {

// A "Vm…:" line of this process's status in KiB, -1 when there is none.
inline long statusKiB(const QByteArray& field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

inline long peakKiB()
{
    return statusKiB("VmHWM");
}

// As a "--variant" child: runs `variant(name, path)`. Otherwise: `report(argv[0])` (which
// starts the children), then the registered benchmarks.
inline int benchMain(int argc, char** argv, int (*variant)(const QString&, const QString&), void (*report)(const char*))
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--variant") == 0)
        return variant(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));
    report(argv[0]);
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BelvoBench
