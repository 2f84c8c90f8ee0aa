#pragma once

// A package list: the packages in home-screen order. The game holds several; the configuration's
// m_nCurrentPackageContainer picks the one in use.

#include <vector>

#include "core/LevelObjectContainer.h"

class PackageObjectContainer {
public:
    std::vector<LevelObjectContainer> m_packages;
};
