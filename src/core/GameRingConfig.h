#pragma once

// The two pictures of one ring (type, size): the normal and locked look, and the glowing look.

#include <string>

class GameRingConfig {
public:
    std::string m_lockedSkin; // sprite name of the normal and the locked look
    std::string m_litSkin;    // sprite name of the glowing look (while dragged)

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_lockedSkin", m_lockedSkin);
        f("m_litSkin", m_litSkin);
    }
};
