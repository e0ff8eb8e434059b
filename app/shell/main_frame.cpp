#include "app/shell/main_frame.h"

#include "app/returndata/converter_view.h"
#include "app/shell/resource_ids.h"
#include "platform/win/first_sight.h"

#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>

namespace {

// Never maximised, no maximise box, and no document name in the title: the filing
// component finds this window by its class and its exact title.
constexpr DWORD kStyleMask = 0xFEFE7FFF;

struct MenuItem {
  const char* caption;  // null for a separator
  UINT command;
};

// Qt marks access keys with "&" too.
void AddMenu(QMenuBar& bar, HWND frame, const char* title, std::initializer_list<MenuItem> items) {
  QMenu* menu = bar.addMenu(QString::fromLatin1(title));
  for (const MenuItem& item : items) {
    if (item.caption == nullptr) {
      menu->addSeparator();
      continue;
    }
    const UINT command = item.command;
    QObject::connect(menu->addAction(QString::fromLatin1(item.caption)), &QAction::triggered,
                     [frame, command] { SendMessageA(frame, WM_COMMAND, command, 0); });
  }
}

// The key as the sender wrote it, never read past the buffer's 1024 bytes.
std::string KeyIn(LPARAM buffer) {
  const char* text = reinterpret_cast<const char*>(buffer);
  return std::string(text, strnlen(text, kMaxAnswerLength + 1));
}

}  // namespace

const MessageMap* CMainFrame::ThisMessageMap() {
  static const MessageEntry kMessages[] = {
      MessageHandler(WM_SIZING, &CMainFrame::OnSizing),
      MessageHandler(WM_APP, &CMainFrame::OnAppRequestText),
      MessageHandler(WM_APP + 1, &CMainFrame::OnAppRequestValue),
  };
  static const MessageMap map{CFrameWnd::ThisMessageMap(), {}, kMessages};
  return &map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& createStruct) {
  createStruct.style &= kStyleMask;
  createStruct.cx = kMainFrameWidth;
  createStruct.cy = kMainFrameHeight;
  createStruct.lpszClass = kMainWindowClass;
  return CFrameWnd::PreCreateWindow(createStruct);
}

int CMainFrame::OnCreate(LPCREATESTRUCT createStruct) {
  if (CFrameWnd::OnCreate(createStruct) == -1) return -1;
  auto* window = qobject_cast<QMainWindow*>(GetWidget());
  if (window == nullptr) return 0;
  // Laying a menu bar out loads the fonts; a run that keeps the window minimised
  // never sees it.
  WhenFirstSeen(*window, [window, frame = m_hWnd] {
    QMenuBar& bar = *window->menuBar();
    AddMenu(bar, frame, "&File", {{"E&xit", ID_APP_EXIT}});
    AddMenu(bar, frame, "&Help",
            {{"&Help", ID_HELP_INDEX}, {nullptr, 0}, {"About Fendrake Lomux...", ID_ABOUT_PROGRAM}});
  });
  return 0;
}

LRESULT CMainFrame::OnSizing(WPARAM edge, LPARAM rect) {
  RECT* bounds = reinterpret_cast<RECT*>(rect);
  if (bounds->right - bounds->left > kMainFrameWidth) bounds->right = bounds->left + kMainFrameWidth;
  if (bounds->bottom - bounds->top > kMainFrameHeight) {
    bounds->bottom = bounds->top + kMainFrameHeight;
  }
  return TRUE;
}

LRESULT CMainFrame::OnAppRequestText(WPARAM instance, LPARAM buffer) {
  const std::string key = KeyIn(buffer);
  CBrelConverterView* view = RecordView();
  const std::string answer =
      view ? view->GetFormFieldValue(static_cast<int>(instance), key) : std::string();
  char* out = reinterpret_cast<char*>(buffer);
  std::memset(out, 0, kMaxAnswerLength);
  const std::size_t length = std::min(answer.size(), kMaxAnswerLength);
  std::memcpy(out, answer.data(), length);
  out[length] = '\0';
  return static_cast<LRESULT>(length);
}

LRESULT CMainFrame::OnAppRequestValue(WPARAM unused, LPARAM key) {
  CBrelConverterView* view = RecordView();
  return view ? view->CountFormInstances(KeyIn(key)) : 0;
}

CBrelConverterView* CMainFrame::RecordView() const {
  CView* view = GetActiveView();
  // Asked for every box: the program's own view is told by its exact type, without the
  // search through the class tree that a cast needs.
  if (view != nullptr && typeid(*view) == typeid(CBrelConverterView)) {
    return static_cast<CBrelConverterView*>(view);
  }
  return dynamic_cast<CBrelConverterView*>(view);
}
