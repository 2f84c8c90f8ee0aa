#pragma once

// STUB: the tween helper replaces this file.
namespace engine {
class TweenManager {
public:
    // Advances every running tween; scaled and real seconds of this frame.
    void Update(float scaledSeconds, float realSeconds) { (void)scaledSeconds; (void)realSeconds; }
};
} // namespace engine
