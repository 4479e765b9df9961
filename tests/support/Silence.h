#pragma once

#include <QLoggingCategory>
#include <QStringList>

#include <initializer_list>

namespace BelvoTest {

// Turns off every level of the named logging categories while it lives, and gives them back the
// levels the rules give them afterwards: a layer by its name ("belvo.sync"), or a group of layers
// by a name ending in ".*" ("belvo.entities.*"). Every other category, Qt's own among them, still
// shows. Silences nest, each adding its names.
class Silence
{
public:
    explicit Silence(std::initializer_list<const char*> categories);
    ~Silence();
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

private:
    static void filter(QLoggingCategory* category);
    bool silences(const char* category) const;

    QStringList m_names;
    Silence* m_outer = nullptr;
};

} // namespace BelvoTest
