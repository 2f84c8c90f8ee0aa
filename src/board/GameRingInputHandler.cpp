/*
 * Measures the slot once, in Awake; a later resize leaves m_distance unchanged.
 */
#include "board/GameRingInputHandler.h"

#include "engine/RectTransform.h"

void GameRingInputHandler::Awake()
{
    m_distance = Transform().GetSize().x * 0.5f;
}
