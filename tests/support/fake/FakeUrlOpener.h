#pragma once

// A URL opener for tests: records every address the game asks to open, in order, and answers
// true unless told to fail.

#include <string>
#include <vector>

#include "platform/IUrlOpener.h"

class FakeUrlOpener : public IUrlOpener {
public:
    std::vector<std::string> m_openedUrls; // every request, refused ones included
    bool m_bSucceeds = true;               // the answer to every request

    bool OpenUrl(const std::string& url) override
    {
        m_openedUrls.push_back(url);
        return m_bSucceeds;
    }
};
