#pragma once

// A quit helper for tests: counts the requests; the test goes on running.

#include "platform/IQuitHelper.h"

class FakeQuitHelper : public IQuitHelper {
public:
    int m_nQuitCalls = 0;

    void Quit() override { ++m_nQuitCalls; }
};
