/*
 * Loads one QML component per label kind and makes label items from them on request. init() fills
 * an array indexed by the kind's value, createLabel() instantiates from it, and release() empties
 * it so that a later init() can load again. The stored engine pointer turns null when the engine
 * is destroyed, and that decides whether the components may still be used or deleted.
 */
#include "ui/scene/labels/LabelsFactory.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <QtDebug>

#include "app/OrvelApp.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/surfaces/SceneLog.h"

namespace Vesk::Orvel::Engine {

LabelsFactory factory;

namespace {

// In the order the components are made.
constexpr LabelType kOrder[kLabelTypeCount] = {LabelType::TextLabel, LabelType::CoworkingResLabel,
                                              LabelType::ListLabel, LabelType::ParamsLabel};

const char* urlOf(LabelType type)
{
    switch (type) {
    case LabelType::TextLabel:
        return "qrc:/Classic/Common/Labels/TextLabel.qml";
    case LabelType::CoworkingResLabel:
        return "qrc:/Classic/Duvovodaz/Coworking/CoworkingResLabel.qml";
    case LabelType::ListLabel:
        return "qrc:/Classic/Common/Labels/ListLabel.qml";
    case LabelType::ParamsLabel:
        return "qrc:/Classic/Common/Labels/ParamsLabel.qml";
    }
    return "";
}

// Gives -1 for a value cast in from outside the enum, such as 4, so callers can refuse it before
// indexing m_components.
int indexOf(LabelType type)
{
    const int index = int(type);
    return index >= 0 && index < kLabelTypeCount ? index : -1;
}

} // namespace

LabelsFactory::~LabelsFactory()
{
    // At exit the engine is gone, and a component cannot be destroyed without it: what the
    // labels area did not release is left to the process's end.
    if (m_engine)
        release();
}

void LabelsFactory::init()
{
    auto* engine = qobject_cast<QQmlEngine*>(GetEngine());
    if (!engine) {
        qCWarning(lcScene) << "label components need the application's QML engine";
        return;
    }
    // With the same engine, a component that failed to load is not tried again until release() has
    // run.
    if (m_engine == engine)
        return;
    // Must come before the new engine is stored: release() decides by the old pointer whether to
    // delete the old components, and then clears it.
    release();
    m_engine = engine;
    static bool warned[kLabelTypeCount] = {};
    for (LabelType type : kOrder) {
        const int index = indexOf(type);
        // Synchronous loading lets isReady() be judged right away; a component still loading would
        // be dropped as failed.
        auto* component = new QQmlComponent(engine, QUrl(QString::fromLatin1(urlOf(type))),
                                            QQmlComponent::PreferSynchronous);
        if (component->isReady()) {
            m_components[size_t(index)] = component;
            continue;
        }
        if (!warned[index]) {
            warned[index] = true;
            qCWarning(lcScene).noquote() << "label component" << urlOf(type) << "does not load:" << component->errorString();
        }
        delete component;
    }
}

DadodLabel* LabelsFactory::createLabel(LabelType type)
{
    const int index = indexOf(type);
    if (index < 0 || !m_engine || !m_components[size_t(index)])
        return nullptr;
    // create() hands ownership to the caller, which is why a root of the wrong class is deleted
    // below and a label is destroyed through releaseLabel().
    QObject* made = m_components[size_t(index)]->create(m_engine->rootContext());
    if (!made) {
        qCWarning(lcScene).noquote() << "label component" << urlOf(type) << "fails:"
                                     << m_components[size_t(index)]->errorString();
        return nullptr;
    }
    auto* label = qobject_cast<DadodLabel*>(made);
    if (!label) {
        qCWarning(lcScene).noquote() << "label component" << urlOf(type) << "has a root that is no DadodLabel";
        delete made;
        return nullptr;
    }
    return label;
}

void LabelsFactory::releaseLabel(LabelType type, DadodLabel* label)
{
    Q_UNUSED(type)
    if (!label)
        return;
    label->setParentItem(nullptr);
    delete label;
}

void LabelsFactory::release()
{
    // Components of an engine that went cannot be destroyed any more; they are dropped.
    if (!m_engine)
        m_components.fill(nullptr);
    // By reference, so that the null is written into the array and no slot keeps a deleted
    // pointer.
    for (QQmlComponent*& component : m_components) {
        delete component;
        component = nullptr;
    }
    m_engine.clear();
}

bool LabelsFactory::hasComponent(LabelType type) const
{
    const int index = indexOf(type);
    return index >= 0 && m_components[size_t(index)] != nullptr;
}

} // namespace Vesk::Orvel::Engine
