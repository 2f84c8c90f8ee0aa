#pragma once

// Closes the application on the player's request (the quit question of the package menu). Main
// thread.

class IQuitHelper {
public:
    virtual ~IQuitHelper() = default;

    // Asks the application to close. It does not close inside the call: the current frame ends
    // normally and the host shuts down after it. Calling it again changes nothing.
    virtual void Quit() = 0;
};
