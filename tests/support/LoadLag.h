#pragma once

#include <QtGlobal>

namespace BelvoTest {

// How much slower than its own processor time this process's work runs on the machine as it is,
// sampled from the first call on by a thread of its own: every 20 ms it spins for 2 ms of its
// own processor time and notes how long that took by the clock. On an idle machine the ratio is
// about 1; on one whose processors run many tests at once it reaches 5 or 10, and every answer,
// timer step and reply a test waits for costs that many times its work, however right the
// product is. A test's upper bound on a delay scales its allowance for that work by the ratio (a
// lower bound never does), so that on an idle machine it still tells an answer given with its
// delay from one an interval late.
class LoadLag
{
public:
    // Starts the sampling, if it has not started: call it before the timed steps.
    static void start();
    // The highest ratio of clock to processor time one sample has seen since the start, at
    // least 1.
    static double worstRatio();
    // An allowance of base milliseconds for work on an idle machine, stretched by that ratio.
    static qint64 slackMs(qint64 base);
    // The allowance for a run of `steps` timer steps: the one above, and each step's own work of
    // about 2 ms stretched as well.
    static qint64 runSlackMs(qint64 base, int steps);
};

} // namespace BelvoTest
