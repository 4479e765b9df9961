#pragma once

#include <QAbstractAnimation>

#include <set>

namespace Vesk::Orvel::Engine {

// The highlight fade: over 500 ms, linear, every scene control except the highlighted devices
// fades out (hide) or back in, through its shading opacity. A run started while one goes on keeps
// its time and takes the new direction and set. GUI thread.
class ShadingAnimator : public QAbstractAnimation
{
public:
    static constexpr int kDurationMs = 500;

    explicit ShadingAnimator(QObject* parent);

    void run(bool hide, const std::set<int>& ids);

    bool hide() const { return m_hide; }
    const std::set<int>& highlighted() const { return m_highlighted; }

    int duration() const override { return kDurationMs; }

protected:
    void updateCurrentTime(int currentTime) override;

private:
    bool m_hide = false;
    std::set<int> m_highlighted;
};

} // namespace Vesk::Orvel::Engine
