/*
 * Deregisters a catcher from GlobalEventManager as part of its own destruction.
 */
#include "app/GlobalEventCatcher.h"

#include "app/GlobalEventManager.h"

GlobalEventCatcher::~GlobalEventCatcher() { GlobalEventManager::deregisterCatcher(this); }
