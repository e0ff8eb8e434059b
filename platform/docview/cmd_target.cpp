/*
 * Finds handlers by walking the maps from the object's own class towards its bases; the first
 * match wins, so a derived entry hides a base entry.
 */
#include "platform/docview/cmd_target.h"

// The root of the chain: its null base ends both searches.
const MessageMap* CCmdTarget::ThisMessageMap() {
  static const MessageMap map{nullptr, {}, {}};
  return &map;
}

BOOL CCmdTarget::OnCmdMsg(UINT id) {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const CommandEntry& entry : map->commands) {
      if (entry.id == id) {
        (this->*entry.handler)();
        return TRUE;
      }
    }
  }
  return FALSE;
}

const MessageEntry* CCmdTarget::FindMessageHandler(UINT message) const {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const MessageEntry& entry : map->messages) {
      if (entry.message == message) return &entry;
    }
  }
  return nullptr;
}
