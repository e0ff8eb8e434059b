#pragma once
// Handlers chosen by identifier. Each class may keep a table of command handlers
// (command id -> member function) and of message handlers (message -> member function
// taking wParam and lParam); a class's table is searched before its base class's.
//
//   class CMainFrame : public CFrameWnd {
//     LRESULT OnSizing(WPARAM edge, LPARAM rect);
//     DECLARE_MESSAGE_MAP()
//   };
//   const MessageMap* CMainFrame::ThisMessageMap() {
//     static const MessageEntry kMessages[] = {MessageHandler(WM_SIZING, &CMainFrame::OnSizing)};
//     static const MessageMap map{CFrameWnd::ThisMessageMap(), {}, kMessages};
//     return &map;
//   }

#include "platform/win/types.h"

#include <span>

class CCmdTarget;

struct CommandEntry {
  UINT id;
  void (CCmdTarget::*handler)();
};

struct MessageEntry {
  UINT message;
  LRESULT (CCmdTarget::*handler)(WPARAM, LPARAM);
};

struct MessageMap {
  const MessageMap* base;
  std::span<const CommandEntry> commands;
  std::span<const MessageEntry> messages;
};

template <class Target>
CommandEntry CommandHandler(UINT id, void (Target::*handler)()) {
  return {id, static_cast<void (CCmdTarget::*)()>(handler)};
}

template <class Target>
MessageEntry MessageHandler(UINT message, LRESULT (Target::*handler)(WPARAM, LPARAM)) {
  return {message, static_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(handler)};
}

// Declares a class's own tables; the class defines ThisMessageMap. Leaves access protected.
#define DECLARE_MESSAGE_MAP()                \
 protected:                                  \
  static const MessageMap* ThisMessageMap(); \
  const MessageMap* GetMessageMap() const override { return ThisMessageMap(); }

class CCmdTarget {
 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  // Runs this object's handler of the command; FALSE when it has none. Frames, views
  // and documents pass a command they do not handle along (see CFrameWnd).
  virtual BOOL OnCmdMsg(UINT id);

 protected:
  static const MessageMap* ThisMessageMap();
  virtual const MessageMap* GetMessageMap() const { return ThisMessageMap(); }
  // Null when no table has the message.
  const MessageEntry* FindMessageHandler(UINT message) const;
};
