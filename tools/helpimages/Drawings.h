#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace HelpImages {

// One illustration and where it goes, relative to the help folder ("en/images/Light1.png").
struct Picture
{
    QString path;
    QImage image;
};

// Every illustration of the help pages, in a fixed order. Needs a QGuiApplication and the label
// font registered under the family "HelpLabels".
std::vector<Picture> drawAll();

} // namespace HelpImages
