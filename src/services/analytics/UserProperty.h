#pragma once

// The names of the analytics user properties the game sets.

class UserProperty {
public:
    static constexpr const char* UA_SOURCE = "UASource"; // the acquisition source, set with "uaSourceSet"
};
