#pragma once

// One connection of a level: the two formations it joins. The bar itself is laid out from the two
// formations' positions when the level loads.

#include "core/VelquorUtils.h"

class ConnectionElement {
public:
    int m_startID = 0; // formation index of the first ("left") end
    int m_endID = 0;   // formation index of the second ("right") end
    // The bar's Z angle as the editor saw it, degrees; not read when a level loads.
    float m_rotationZ = VelquorUtils::UNINITIALIZED_FLOAT;

    ConnectionElement() = default;
    // The angle argument is not stored: m_rotationZ starts unset like the default constructor's,
    // since the board derives the bar's angle from the formations anyway.
    ConnectionElement(int startID, int endID, float fRotation) : m_startID(startID), m_endID(endID)
    {
        static_cast<void>(fRotation);
    }

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_startID", m_startID);
        f("m_endID", m_endID);
        f("m_rotationZ", m_rotationZ);
    }
};
