#include "app/OrvelApp.h"
#include "belvo/PlaceholderHost.h"

int main(int argc, char** argv)
{
    using namespace Vesk::Orvel::System;
    return runOrvelApp(argc, argv, [] { return std::make_unique<PlaceholderHost>(); });
}
