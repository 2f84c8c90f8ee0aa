#pragma once

// Scenes by build index and name. A scene is a builder function that creates its object tree.
// Loading a scene (single mode) destroys every root object not marked to survive, builds the new
// tree, makes it the active scene and raises `sceneLoaded`. A load asked for during a frame happens
// at the end of that frame, after deferred destruction; one asked for between frames happens at once,
// or, from inside one of the world's walks (an app notice, the OnDestroy calls of a destruction: see
// World.h), as soon as that walk is over. A world being destroyed loads nothing.

#include <functional>
#include <string>
#include <vector>

#include "engine/Callback.h"

namespace engine {

class World;

class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : m_world(world) {}

    // Registers (or replaces) the scene at `buildIndex`.
    void Register(int buildIndex, std::string name, Builder builder);
    bool Has(int buildIndex) const { return Find(buildIndex) != nullptr; }

    // Unknown indices and names are logged and ignored, and so is a load while the world is being
    // destroyed; false then.
    bool LoadScene(int buildIndex);
    bool LoadScene(const std::string& name);

    // -1 before any scene has been loaded.
    int GetActiveSceneIndex() const { return m_nActiveIndex; }
    const std::string& GetActiveSceneName() const { return m_strActiveName; }
    bool IsLoadPending() const { return m_nPendingIndex >= 0; }

    // Raised after a scene was built, with its build index.
    Multicast<int> sceneLoaded;

    // Performs a pending load; called by the world at the end of the frame.
    void PerformPendingLoad();

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    const Entry* Find(int buildIndex) const;
    void LoadNow(const Entry& entry);

    World& m_world;
    std::vector<Entry> m_scenes;
    int m_nActiveIndex = -1;
    std::string m_strActiveName;
    int m_nPendingIndex = -1;
};

} // namespace engine
