#include "support/Silence.h"

namespace BelvoTest {

namespace {
// The innermost silence and the filter that was in place before the outermost one; both are read
// by the filter, which Qt calls with its registry locked.
Silence* g_innermost = nullptr;
QLoggingCategory::CategoryFilter g_rules = nullptr;
} // namespace

Silence::Silence(std::initializer_list<const char*> categories)
{
    for (const char* name : categories)
        m_names << QString::fromLatin1(name);
    m_outer = g_innermost;
    g_innermost = this;
    // Installing the filter runs it over every category there is.
    const QLoggingCategory::CategoryFilter previous = QLoggingCategory::installFilter(&Silence::filter);
    if (!m_outer)
        g_rules = previous;
}

Silence::~Silence()
{
    g_innermost = m_outer;
    if (m_outer)
        QLoggingCategory::installFilter(&Silence::filter);
    else
        QLoggingCategory::installFilter(g_rules);
}

bool Silence::silences(const char* category) const
{
    const QString name = QString::fromLatin1(category);
    for (const QString& silenced : m_names) {
        if (silenced.endsWith(QLatin1String(".*")) ? name.startsWith(silenced.chopped(1)) : name == silenced)
            return true;
    }
    return false;
}

void Silence::filter(QLoggingCategory* category)
{
    if (g_rules)
        g_rules(category);
    for (const Silence* s = g_innermost; s; s = s->m_outer) {
        if (s->silences(category->categoryName())) {
            for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
                category->setEnabled(type, false);
            return;
        }
    }
}

} // namespace BelvoTest
