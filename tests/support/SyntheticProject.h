#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace BelvoTest {

// How many records of each kind a generated project holds; the defaults are the size of a
// large real site.
struct ProjectSize
{
    int engineries = 10000;
    int providers = 10000;
    int managers = 20;
    int subgineries = 2000;
    int locations = 500;
    int models = 500;
    int users = 50;
    // Models with geometry: a floor, a wall and a glass pane, a navigation pane per location one
    // of its placements leads to, and a small box with a label for every device a placement of
    // the model lists. Without it the models are empty records.
    bool meshes = false;
};

// The archive members of a generated project (member file name -> JSON bytes), one header and
// one array per kind: engineries cycling through every enginery attributes class, each with a
// one-ingredient recipe; providers spread over the managers of one server; groups of five
// engineries of four subsystems; locations in a binary tree, each with two placements of ten
// controls and one arrangement; models, without meshes unless asked for; users. Every record
// reads without a message, and every id a record names exists.
QMap<QString, QByteArray> syntheticProject(const ProjectSize& size = ProjectSize());

// The number of distinct enginery kinds the generator cycles through.
int syntheticEngineryKinds();

} // namespace BelvoTest
