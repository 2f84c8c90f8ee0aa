/*
 * Keeps a list of scene builders and swaps the world's object tree for the one a builder makes.
 * LoadScene either runs LoadNow at once or stores the index, which PerformPendingLoad later picks
 * up.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, Builder builder)
{
    for (Entry& entry : m_scenes)
        if (entry.buildIndex == buildIndex) {
            // Replacing in place keeps each index unique, which Find relies on when it returns the
            // first match.
            entry = {buildIndex, std::move(name), std::move(builder)};
            return;
        }
    m_scenes.push_back({buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const
{
    for (const Entry& entry : m_scenes)
        if (entry.buildIndex == buildIndex) return &entry;
    return nullptr;
}

bool SceneManager::LoadScene(int buildIndex)
{
    const Entry* entry = Find(buildIndex);
    if (!entry) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return false;
    }
    if (m_world.m_bClosing) {
        Log::Error("Scene '" + entry->name + "' not loaded: its world is being destroyed");
        return false;
    }
    // A walk holds the tree a load would tear down; the world performs the load once it is over.
    if (m_world.IsInFrame() || m_world.m_nWalkDepth > 0) {
        // One slot only: a later request before the load is performed replaces this one. True here
        // means accepted, not yet loaded.
        m_nPendingIndex = buildIndex;
        return true;
    }
    LoadNow(*entry);
    return true;
}

bool SceneManager::LoadScene(const std::string& name)
{
    // If two scenes share a name, the one registered first is loaded.
    for (const Entry& entry : m_scenes)
        if (entry.name == name) return LoadScene(entry.buildIndex);
    Log::Error("Scene '" + name + "' is not registered");
    return false;
}

void SceneManager::PerformPendingLoad()
{
    if (m_nPendingIndex < 0) return;
    const int index = m_nPendingIndex;
    // Cleared before loading, so a request stored while LoadNow runs is kept for the next call.
    m_nPendingIndex = -1;
    // Looked up afresh, so a builder replaced since the request is the one that runs.
    if (const Entry* entry = Find(index)) LoadNow(*entry);
}

void SceneManager::LoadNow(const Entry& entry)
{
    // Copy first: a builder may register scenes, which could move the entry.
    const int index = entry.buildIndex;
    const std::string name = entry.name;
    const Builder builder = entry.builder;
    m_world.DestroyNonSurvivors();
    // Set before the builder runs, so code in it already sees the new scene as active.
    m_nActiveIndex = index;
    m_strActiveName = name;
    if (builder) builder(m_world);
    sceneLoaded.Invoke(index);
}

} // namespace engine
