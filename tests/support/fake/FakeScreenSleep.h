#pragma once

// Screen sleep control for tests: the current setting and every call, in order.

#include <vector>

#include "platform/IScreenSleep.h"

class FakeScreenSleep : public IScreenSleep {
public:
    bool m_bNeverSleep = false; // as at launch: the system's setting
    std::vector<bool> m_calls;  // the argument of every call

    void SetNeverSleep(bool neverSleep) override
    {
        m_bNeverSleep = neverSleep;
        m_calls.push_back(neverSleep);
    }
};
