#pragma once

#include <QQuickItem>

#include <vector>

namespace Vesk::Orvel::Engine {

class Dadod;
class DadodLabelControl;

// QML "LabelsArea": the scene's label layer, a child of the scene item filling it. It owns one
// label control per scene control with a label anchor (chosen by the device type through the
// label makers), keeps each shown balloon on its anchor's screen position, scales them all by
// the balloon scale setting, hides those off-screen, behind the building or on a model that is
// not fully opaque, and stacks nearer ones above farther ones. GUI thread only.
class DadodLabelsArea : public QQuickItem
{
    Q_OBJECT
public:
    explicit DadodLabelsArea(QQuickItem* parent = nullptr);
    ~DadodLabelsArea() override;

    // The scene item: the area's parent object; null when it is something else.
    Dadod* dadod() const;
    const std::vector<DadodLabelControl*>& labelControls() const { return m_controls; }
    // Destroys every label control; their items go on the event loop.
    void clearLabels();

protected:
    void componentComplete() override;

private Q_SLOTS:
    void modelsChanged();
    void updatePositions();
    void updatePresented();

private:
    std::vector<DadodLabelControl*> m_controls;
};

} // namespace Vesk::Orvel::Engine
