/*
 * Destruction unregisters the catcher, so no later dispatch meets a dangling pointer.
 */
#include "core/GlobalEventCatcher.h"

#include "core/GlobalEventManager.h"

GlobalEventCatcher::~GlobalEventCatcher() { GlobalEventManager::deregisterCatcher(this); }
