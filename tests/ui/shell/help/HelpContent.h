#pragma once

#include <QString>
#include <QStringList>

// The page sets of the help and the files each must hold, as the help bar and the language packs
// name them.
namespace HelpTest {

inline const QStringList kSets{QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("ar"), QStringLiteral("zh")};

// The maker's pages, in section order.
inline const QStringList kMakerPages{
    QStringLiteral("Info"),    QStringLiteral("Nav"),      QStringLiteral("Panels"),     QStringLiteral("Lighting"),
    QStringLiteral("Climate"), QStringLiteral("Security"), QStringLiteral("Alerts"),     QStringLiteral("Cameras"),
    QStringLiteral("Doorphones"), QStringLiteral("Shutters"), QStringLiteral("Settings")};

inline const QStringList kOemPages{QStringLiteral("Info_belvo"), QStringLiteral("Panels_belvo"), QStringLiteral("Lighting_belvo")};

// The sets that also hold the edition's own pages.
inline bool hasOemPages(const QString& set)
{
    return set == QLatin1String("en") || set == QLatin1String("ru");
}

inline QStringList pagesOf(const QString& set)
{
    return hasOemPages(set) ? kMakerPages + kOemPages : kMakerPages;
}

inline QStringList englishImages()
{
    QStringList names;
    const auto series = [&](const QString& stem, int count, const QString& suffix = QString()) {
        for (int i = 1; i <= count; ++i)
            names << QStringLiteral("%1%2%3.png").arg(stem).arg(i).arg(suffix);
    };
    series(QStringLiteral("3Dmove"), 7);
    series(QStringLiteral("Panels"), 7);
    series(QStringLiteral("Panels"), 7, QStringLiteral("a"));
    series(QStringLiteral("Light"), 6);
    series(QStringLiteral("Light"), 6, QStringLiteral("a"));
    series(QStringLiteral("Climate"), 9);
    series(QStringLiteral("Alarm"), 2);
    series(QStringLiteral("Cams"), 4);
    series(QStringLiteral("Intercom"), 2);
    series(QStringLiteral("Log"), 3);
    series(QStringLiteral("Shutters"), 4);
    return names;
}

// Every PNG of the help, as resource paths (":/help/en/images/Light1.png").
inline QStringList allImages()
{
    QStringList paths;
    for (const QString& name : englishImages())
        paths << QStringLiteral(":/help/en/images/") + name;
    for (const char* set : {"ar", "ru"}) {
        for (const char* name : {"Climate1.png", "Panels1.png"})
            paths << QStringLiteral(":/help/%1/images/%2").arg(QLatin1String(set), QLatin1String(name));
    }
    return paths;
}

} // namespace HelpTest
