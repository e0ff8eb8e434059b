/*
 * Exercises the document/view framework through a small application whose document, view, frame
 * and application classes note the commands they handle. The fixture gives each test a new
 * application and a temporary registry; a test that needs documents adds the template first, then
 * drives the application by window messages, shell commands or AfxWinMain. The command handlers
 * write to one shared list, and the frame reads a shared title flag while its window is being
 * made, so that flag must be set before the document is. The profile tests write through the
 * application and read back with plain registry calls, which shows where the values really land.
 */
#include "platform/com/classes_root.h"
#include "platform/docview/command_line_info.h"
#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/ole_template_server.h"
#include "platform/docview/single_doc_template.h"
#include "platform/docview/view.h"
#include "platform/docview/win_app.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"
#include "platform/tests/qt_application.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/command_line.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <QMainWindow>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The variable exists for its initializer: the environment is registered before main runs the
// tests, and gtest then owns and deletes it.
const testing::Environment* const kQt =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

constexpr char kAppTitle[] = "Fendrake Lomux";
// Seven fields parted by line feeds, in the order CDocTemplate gives them: the window title is
// first, "Kelvo" third, and the sixth, "Kelvo.Document", is the ProgID that the template server
// test looks for. The empty fields must stay, or the later ones would shift.
constexpr char kDocString[] = "Fendrake Lomux\n\nKelvo\n\n\nKelvo.Document\nKelvo Document";
constexpr char kFrameClass[] = "LomuxWindowClass";
constexpr int kFrameWidth = 596;
constexpr int kFrameHeight = 431;

// Commands that show the route: each is handled by the objects its name lists.
constexpr UINT kViewDocumentFrameApp = 100;
constexpr UINT kDocumentFrameApp = 101;
constexpr UINT kFrameApp = 102;
constexpr UINT kAppOnly = 103;
// In none of the four command tables, so it travels the whole route and leaves handledBy empty.
constexpr UINT kNobody = 104;

// Handlers append in the order they run, so a command that went on to a second object would show
// up as a second entry. SetUp clears it, and the routing test clears it again before each command.
std::vector<std::string> handledBy;
// Read by TestFrame::PreCreateWindow, so a change affects only frames made afterwards.
bool addDocumentNameToTitle = false;

class TestDocument : public CDocument {
 public:
  // Only files named "good..." open.
  BOOL OnOpenDocument(LPCSTR path) override {
    // The slash is part of the match: "/tmp/good.qvz" opens and "/tmp/bad.qvz" fails, but a bare
    // "good.qvz" would fail too.
    return std::string(path).find("/good") != std::string::npos;
  }

 private:
  void Handle() { handledBy.push_back("document"); }
  DECLARE_MESSAGE_MAP()
};

// The map names the base class's map first, so that a lookup can go on there, then this class's
// commands, then its window messages, of which a document has none. The map is static, so the
// returned pointer stays valid after the call.
const MessageMap* TestDocument::ThisMessageMap() {
  static const CommandEntry kCommands[] = {
      CommandHandler(kViewDocumentFrameApp, &TestDocument::Handle),
      CommandHandler(kDocumentFrameApp, &TestDocument::Handle),
  };
  static const MessageMap map{CDocument::ThisMessageMap(), kCommands, {}};
  return &map;
}

class TestView : public CView {
 public:
  // A count rather than a flag, so that a second initial update is noticed as well as a missing
  // one.
  int initialUpdates = 0;
  void OnInitialUpdate() override { ++initialUpdates; }

 private:
  void Handle() { handledBy.push_back("view"); }
  DECLARE_MESSAGE_MAP()
};

const MessageMap* TestView::ThisMessageMap() {
  // Only the first command is listed here; the other three pass the view by, which is what lets
  // the later objects on the route be seen.
  static const CommandEntry kCommands[] = {
      CommandHandler(kViewDocumentFrameApp, &TestView::Handle),
  };
  static const MessageMap map{CView::ThisMessageMap(), kCommands, {}};
  return &map;
}

// Made like the program's main frame: fixed class, size and title, and a size limit.
class TestFrame : public CFrameWnd {
 public:
  BOOL PreCreateWindow(CREATESTRUCT& createStruct) override {
    // These bits are cleared before the base class is called, so that it works with the final
    // style, size and class.
    createStruct.style &= ~static_cast<LONG>(WS_MAXIMIZE | WS_MAXIMIZEBOX);
    // With FWS_ADDTOTITLE left on, the frame puts the document's name before the title: "Untitled
    // - Fendrake Lomux" instead of "Fendrake Lomux".
    if (!addDocumentNameToTitle) createStruct.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
    createStruct.cx = kFrameWidth;
    createStruct.cy = kFrameHeight;
    createStruct.lpszClass = kFrameClass;
    return CFrameWnd::PreCreateWindow(createStruct);
  }

 private:
  void Handle() { handledBy.push_back("frame"); }
  // WM_SIZING passes the proposed rectangle by pointer, and the answer is given by changing it in
  // place and returning TRUE. Width and height are limited separately, so 800 by 200 becomes 596
  // by 200. The left and top edges stay put, whichever edge is being dragged.
  LRESULT OnSizing(WPARAM edge, LPARAM lParam) {
    RECT* rect = reinterpret_cast<RECT*>(lParam);
    if (rect->right - rect->left > kFrameWidth) rect->right = rect->left + kFrameWidth;
    if (rect->bottom - rect->top > kFrameHeight) rect->bottom = rect->top + kFrameHeight;
    return TRUE;
  }
  // The doubling shows both that wParam arrived and that the result went back to the sender: 21
  // gives 42.
  LRESULT OnApp(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }
  DECLARE_MESSAGE_MAP()
};

const MessageMap* TestFrame::ThisMessageMap() {
  static const CommandEntry kCommands[] = {
      CommandHandler(kViewDocumentFrameApp, &TestFrame::Handle),
      CommandHandler(kDocumentFrameApp, &TestFrame::Handle),
      CommandHandler(kFrameApp, &TestFrame::Handle),
  };
  // Window messages have a table of their own beside the commands; the frame is the one class here
  // that fills it.
  static const MessageEntry kMessages[] = {
      MessageHandler(WM_SIZING, &TestFrame::OnSizing),
      MessageHandler(WM_APP, &TestFrame::OnApp),
  };
  static const MessageMap map{CFrameWnd::ThisMessageMap(), kCommands, kMessages};
  return &map;
}

// An application whose start a test can replace and whose main loop leaves a trace, so that the
// steps of AfxWinMain can be checked from outside.
class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp(kAppTitle) {}

  // Called by InitInstance with the application itself, so a replacement needs no capture to reach
  // it. The default reports success and makes no window.
  std::function<BOOL(TestApp&)> initInstance = [](TestApp&) { return TRUE; };
  bool ran = false;
  // Not zero, so that a test can tell ExitInstance's result from an ordinary successful exit.
  static constexpr int kExitCode = 3;

  BOOL InitInstance() override { return initInstance(*this); }
  int Run() override {
    // Set before the loop starts, so it tells that Run was reached, however soon the loop ends.
    ran = true;
    return CWinApp::Run();
  }
  int ExitInstance() override { return kExitCode; }

  // The template goes to the application as a unique_ptr; the pointer that comes back is for
  // looking up the current document and must not be deleted. The three factories make a new
  // document, frame and view when the template asks for them.
  CSingleDocTemplate* AddTestTemplate() {
    return AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        kDocString, [] { return std::make_unique<TestDocument>(); },
        [] { return std::make_unique<TestFrame>(); }, [] { return std::make_unique<TestView>(); }));
  }
  // Null when there is no main window, and also when the main window is not a TestFrame.
  TestFrame* MainFrame() const { return dynamic_cast<TestFrame*>(m_pMainWnd); }

 private:
  void Handle() { handledBy.push_back("app"); }
  DECLARE_MESSAGE_MAP()
};

const MessageMap* TestApp::ThisMessageMap() {
  // The application lists all four commands but comes last on the route, so it sees only those
  // that nobody before it took, here kAppOnly.
  static const CommandEntry kCommands[] = {
      CommandHandler(kViewDocumentFrameApp, &TestApp::Handle),
      CommandHandler(kDocumentFrameApp, &TestApp::Handle),
      CommandHandler(kFrameApp, &TestApp::Handle),
      CommandHandler(kAppOnly, &TestApp::Handle),
  };
  static const MessageMap map{CWinApp::ThisMessageMap(), kCommands, {}};
  return &map;
}

class DocViewTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = kFrameClass;
    // An assertion that ends the test at once, since no frame could be made without the class.
    // Registration also fails if the class is still there from an earlier test, which is why
    // TearDown removes it.
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    addDocumentNameToTitle = false;
    handledBy.clear();
  }

  void TearDown() override {
    // The order matters: a window class cannot be unregistered while a window of it exists, so the
    // documents are closed first and the events left over from closing are run before the class
    // goes.
    app_.CloseAllDocuments();
    ProcessPendingEvents();
    EXPECT_TRUE(UnregisterClassA(kFrameClass, nullptr));
  }

  // The main frame of a new document, hidden as the program makes it.
  TestFrame* NewHiddenDocument() {
    // Set again for every document because the show state is used up by the first window made;
    // after that it reads -1.
    app_.m_nCmdShow = SW_HIDE;
    app_.OnFileNew();
    return app_.MainFrame();
  }

  // Reads a value under HKEY_CURRENT_USER without the application's profile functions. A missing
  // key, a missing value and a number each get a text of their own, so one string comparison can
  // tell them apart; a null name asks for the key's default value.
  std::string RegistryText(const char* path, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
      return "<no key>";
    // Zeroed, so that a text stored without its terminator still ends, as long as it is shorter
    // than the buffer.
    char data[256] = {};
    // Holds the buffer's size going in and the stored size coming out. A value over 256 bytes
    // makes the query fail and is reported as "<no value>".
    DWORD size = sizeof data;
    DWORD type = 0;
    LONG result =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return "<no value>";
    if (type == REG_DWORD) return "dword " + std::to_string(*reinterpret_cast<DWORD*>(data));
    return data;
  }

  // Declared before app_, so it is made first and destroyed last, and the application lives wholly
  // within the temporary registry.
  TempRegistry registry_;
  TestApp app_;
};

TEST_F(DocViewTest, TemplateMakesAHiddenFrameOfTheRegisteredClassSizeAndTitle) {
  struct Case {
    bool addDocumentName;
    const char* title;
  };
  const Case kCases[] = {{false, "Fendrake Lomux"}, {true, "Untitled - Fendrake Lomux"}};
  CSingleDocTemplate* docTemplate = app_.AddTestTemplate();
  for (const Case& c : kCases) {
    addDocumentNameToTitle = c.addDocumentName;
    TestFrame* frame = NewHiddenDocument();
    ASSERT_NE(frame, nullptr) << c.title;
    CDocument* document = docTemplate->GetDocument();

    // Looking the window up by class and title together and comparing handles checks both names at
    // once.
    EXPECT_EQ(FindWindowA(kFrameClass, c.title), frame->m_hWnd) << c.title;
    char title[64];
    GetWindowTextA(frame->m_hWnd, title, sizeof title);
    EXPECT_STREQ(title, c.title);
    QWidget* widget = frame->GetWidget();
    EXPECT_TRUE(widget->isHidden()) << c.title;
    EXPECT_EQ(widget->size(), QSize(kFrameWidth, kFrameHeight)) << c.title;
    EXPECT_FALSE(widget->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) << c.title;
    EXPECT_EQ(app_.m_nCmdShow, -1) << "the show state is used once";

    auto* view = dynamic_cast<TestView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr) << c.title;
    EXPECT_EQ(view->GetDocument(), document);
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(static_cast<QMainWindow*>(widget)->centralWidget(), view->GetWidget());
    // The title flag is read only when a frame is made, so the first frame has to go before the
    // second case can show its own title.
    app_.CloseAllDocuments();
  }
}

TEST_F(DocViewTest, CommandsGoToViewThenDocumentThenFrameThenApplication) {
  app_.AddTestTemplate();
  HWND frame = NewHiddenDocument()->m_hWnd;
  struct Case {
    UINT id;
    const char* handler;
  };
  const Case kCases[] = {
      {kViewDocumentFrameApp, "view"},
      {kDocumentFrameApp, "document"},
      {kFrameApp, "frame"},
      {kAppOnly, "app"},
  };
  for (const Case& c : kCases) {
    handledBy.clear();
    // SendMessageA returns after the message is handled, so the list can be compared at once. The
    // comparison with a one-element list also checks that the route stopped at the first handler.
    SendMessageA(frame, WM_COMMAND, c.id, 0);
    EXPECT_EQ(handledBy, std::vector<std::string>{c.handler}) << c.id;
  }
  handledBy.clear();
  SendMessageA(frame, WM_COMMAND, kNobody, 0);
  EXPECT_TRUE(handledBy.empty());
}

TEST_F(DocViewTest, FrameMessageTableTakesAppMessages) {
  app_.AddTestTemplate();
  HWND frame = NewHiddenDocument()->m_hWnd;
  EXPECT_EQ(SendMessageA(frame, WM_APP, 21, 0), 42);
  EXPECT_EQ(SendMessageA(frame, WM_APP + 1, 21, 0), 0) << "not in the table";
}

TEST_F(DocViewTest, DraggingCannotMakeTheFrameLargerThanItsLimit) {
  app_.AddTestTemplate();
  TestFrame* frame = NewHiddenDocument();
  // The other tests keep the frame hidden, but a drag needs a native window to act on. The events
  // of showing are run before the first resize, so that they cannot disturb its result.
  frame->ShowWindow(SW_SHOWNORMAL);
  QWidget* widget = frame->GetWidget();
  ProcessPendingEvents();
  enum class By { User, Program };
  struct Case {
    By by;
    QSize asked;
    QSize result;
  };
  // Each case starts from the size the last one left. The user's 700 by 500 is cut to 596 by 431,
  // while the same size set by the program stays as asked.
  const Case kCases[] = {
      {By::User, {700, 500}, {kFrameWidth, kFrameHeight}},
      {By::User, {500, 300}, {500, 300}},
      {By::User, {800, 200}, {kFrameWidth, 200}},
      {By::Program, {700, 500}, {700, 500}},  // only the user's drag is offered to WM_SIZING
  };
  for (const Case& c : kCases) {
    if (c.by == By::User) {
      // The path a drag takes: the window system resizes the window, then tells the widget.
      widget->windowHandle()->resize(c.asked);
    } else {
      SetWindowPos(frame->m_hWnd, nullptr, 0, 0, c.asked.width(), c.asked.height(),
                   SWP_NOMOVE | SWP_NOZORDER);
    }
    // The new size reaches the widget as an event, so its size is read only after the events have
    // run.
    ProcessPendingEvents();
    EXPECT_EQ(widget->size(), c.result) << c.asked.width() << "x" << c.asked.height();
  }
}

TEST_F(DocViewTest, ClosingTheMainFrameClosesTheDocument) {
  enum class Close { ByMessage, ByUser };
  CSingleDocTemplate* docTemplate = app_.AddTestTemplate();
  for (Close how : {Close::ByMessage, Close::ByUser}) {
    TestFrame* frame = NewHiddenDocument();
    // Kept aside because closing destroys the frame; afterwards only the handle's value is used,
    // never the frame pointer.
    HWND window = frame->m_hWnd;
    if (how == Close::ByMessage) {
      SendMessageA(window, WM_CLOSE, 0, 0);
    } else {
      // Closing the widget is what the title bar's button does, and it must end in the same state
      // as a WM_CLOSE message. The second round also shows that the template can make a new
      // document after its first was closed.
      frame->GetWidget()->close();
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(app_.m_pMainWnd, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(docTemplate->GetDocument(), nullptr);
    ProcessPendingEvents();
  }
}

TEST_F(DocViewTest, CommandLineSwitchesAndFirstFileWord) {
  using Info = CCommandLineInfo;
  struct Case {
    std::vector<std::string> words;
    Info::ShellCommand command;
    std::string fileName;
    bool embedded;
    bool automated;
  };
  // The first word that is not a switch becomes the file name and later ones are dropped, such as
  // "b.qvz" or "printer". The long switches are taken with either "/" or "-" and in any case. An
  // unknown switch like "/IRMARK" is passed over, so the word after it is the file name. With
  // "/Automation" a file name is still kept, but the command stays FileNothing.
  const Case kCases[] = {
      {{}, Info::FileNew, "", false, false},
      {{"a.qvz"}, Info::FileOpen, "a.qvz", false, false},
      {{"a.qvz", "b.qvz"}, Info::FileOpen, "a.qvz", false, false},
      {{"/Automation"}, Info::FileNothing, "", false, true},
      {{"-embedding"}, Info::FileNothing, "", true, false},
      {{"/Automation", "a.qvz"}, Info::FileNothing, "a.qvz", false, true},
      {{"/Register"}, Info::AppRegister, "", false, false},
      {{"-REGSERVER"}, Info::AppRegister, "", false, false},
      {{"/Unregister"}, Info::AppUnregister, "", false, false},
      {{"/unregserver"}, Info::AppUnregister, "", false, false},
      {{"/p", "a.qvz"}, Info::FilePrint, "a.qvz", false, false},
      {{"/pt", "a.qvz", "printer"}, Info::FilePrintTo, "a.qvz", false, false},
      {{"/dde"}, Info::FileDDE, "", false, false},
      {{"/P"}, Info::FileNew, "", false, false},  // the shell's switches are case-sensitive
      {{"/IRMARK", "LOMUX=/tmp/My Return.qvz", "URL=https://x/s"},
       Info::FileOpen,
       "LOMUX=/tmp/My Return.qvz",
       false,
       false},
  };
  for (const Case& c : kCases) {
    // Only for the failure messages; the parser is given the separate words, so a space inside a
    // word does not split it.
    std::string line;
    for (const std::string& word : c.words) line += word + " ";
    Info info;
    app_.ParseCommandLine(info, c.words);
    EXPECT_EQ(info.m_nShellCommand, c.command) << line;
    EXPECT_EQ(info.m_strFileName, c.fileName) << line;
    EXPECT_EQ(info.m_bRunEmbedded != FALSE, c.embedded) << line;
    EXPECT_EQ(info.m_bRunAutomated != FALSE, c.automated) << line;
  }
}

TEST_F(DocViewTest, ShellCommandsOpenRegisterOrEnd) {
  using Info = CCommandLineInfo;
  struct Case {
    Info::ShellCommand command;
    const char* fileName;
    BOOL result;
    bool mainWindow;
  };
  // FALSE tells the caller not to go on to the main loop, either because the command failed or
  // because its work is done, as after registering. FileNothing succeeds without a window, so the
  // result alone does not say whether there is one.
  const Case kCases[] = {
      {Info::FileNew, "", TRUE, true},
      {Info::FileOpen, "/tmp/good.qvz", TRUE, true},
      {Info::FileOpen, "/tmp/bad.qvz", FALSE, false},
      {Info::FileNothing, "", TRUE, false},
      {Info::AppRegister, "", FALSE, false},
      {Info::AppUnregister, "", FALSE, false},
      {Info::FilePrint, "/tmp/good.qvz", FALSE, false},
  };
  CSingleDocTemplate* docTemplate = app_.AddTestTemplate();
  for (const Case& c : kCases) {
    Info info;
    info.m_nShellCommand = c.command;
    info.m_strFileName = c.fileName;
    app_.m_nCmdShow = SW_HIDE;
    EXPECT_EQ(app_.ProcessShellCommand(info), c.result) << c.command << " " << c.fileName;
    EXPECT_EQ(app_.m_pMainWnd != nullptr, c.mainWindow) << c.command << " " << c.fileName;
    EXPECT_EQ(docTemplate->GetDocument() != nullptr, c.mainWindow);
    if (c.command == Info::FileOpen && c.result) {
      EXPECT_EQ(docTemplate->GetDocument()->GetTitle(), "good.qvz");
      EXPECT_EQ(docTemplate->GetDocument()->GetPathName(), "/tmp/good.qvz");
    }
    // Without this, the window of a successful case would still be there when the next case
    // expects none.
    app_.CloseAllDocuments();
  }
}

// Made at every start: one commit, so that a client asking for the class meanwhile
// finds all of it or none.
TEST_F(DocViewTest, TheTemplateServerRegistersItsClassInOneCommit) {
  constexpr CLSID kClass = GuidLiteral("{2798C623-42AC-11D4-A237-00C04F79B6EC}");
  COleTemplateServer server;
  server.ConnectTemplate(kClass, app_.AddTestTemplate(), TRUE);
  // Taken after the template is connected, so the difference counts only the commits made by
  // UpdateRegistry.
  const std::uint64_t commits = RegistryCommitCount();
  EXPECT_TRUE(server.UpdateRegistry(OAT_DISPATCH_OBJECT));
  EXPECT_EQ(RegistryCommitCount(), commits + 1);
  std::string text;
  // The class is looked up in both directions, from ProgID to CLSID and from CLSID to ProgID,
  // since either half alone would leave some clients without an answer.
  EXPECT_EQ(ReadClassesRootText("Kelvo.Document\\CLSID", nullptr, text), ERROR_SUCCESS);
  EXPECT_EQ(text, "{2798C623-42AC-11D4-A237-00C04F79B6EC}");
  EXPECT_EQ(ReadClassesRootText(ClassKey(kClass, "ProgID"), nullptr, text), ERROR_SUCCESS);
  EXPECT_EQ(text, "Kelvo.Document");
}

TEST_F(DocViewTest, ProfileLivesUnderTheRegistryKeyAndProfileName) {
  // Until SetRegistryKey is called, a write is refused and a read gives the caller's default.
  EXPECT_FALSE(app_.WriteProfileStringA("Paths", "Data", "/srv")) << "no registry key yet";
  EXPECT_EQ(app_.GetProfileStringA("Paths", "Data", "none"), "none");

  app_.SetRegistryKey("Morvex Works");
  EXPECT_STREQ(app_.m_pszProfileName, kAppTitle);
  EXPECT_TRUE(app_.WriteProfileStringA("Paths", "Data", "/srv/data"));
  EXPECT_TRUE(app_.WriteProfileIntA("Paths", "Year", 2024));
  const char kOwnSection[] = "Software\\Morvex Works\\Fendrake Lomux\\Paths";
  EXPECT_EQ(RegistryText(kOwnSection, "Data"), "/srv/data");
  EXPECT_EQ(RegistryText(kOwnSection, "Year"), "dword 2024");
  EXPECT_EQ(app_.GetProfileStringA("Paths", "Data"), "/srv/data");
  EXPECT_EQ(app_.GetProfileIntA("Paths", "Year", 7), 2024u);
  EXPECT_EQ(app_.GetProfileIntA("Paths", "Data", 7), 7u) << "a text is not a number";
  EXPECT_EQ(app_.GetProfileStringA("Paths", "Missing", "none"), "none");
  EXPECT_EQ(app_.GetProfileIntA("Nowhere", "Year", 7), 7u);

  // Another profile name moves later reads and writes to another key beside the first; what was
  // written under the old name stays there.
  app_.SetProfileName("Professional");
  EXPECT_TRUE(app_.WriteProfileStringA("Paths", "Data", "/other"));
  EXPECT_EQ(RegistryText("Software\\Morvex Works\\Professional\\Paths", "Data"), "/other");
  EXPECT_EQ(RegistryText(kOwnSection, "Data"), "/srv/data");

  // A null value deletes the one entry; below, a null entry name deletes the whole section. The
  // profile name is set back in between, so that the section deleted is the first one, and "Year"
  // then finds no key at all.
  EXPECT_TRUE(app_.WriteProfileStringA("Paths", "Data", nullptr));
  EXPECT_EQ(app_.GetProfileStringA("Paths", "Data", "gone"), "gone");
  app_.SetProfileName(kAppTitle);
  EXPECT_TRUE(app_.WriteProfileStringA("Paths", nullptr, nullptr));
  EXPECT_EQ(RegistryText(kOwnSection, "Year"), "<no key>");
}

TEST_F(DocViewTest, TheProgramsCommandLineIsTheProcesssLine) {
  app_.SetCommandLine("FendrakeLomux /LOG x");
  EXPECT_STREQ(GetCommandLineA(), "FendrakeLomux /LOG x");
  EXPECT_STREQ(app_.m_lpCmdLine, "FendrakeLomux /LOG x");
  // The command line belongs to the process and outlives the fixture, so the test's text is not
  // left for later tests.
  app_.SetCommandLine("");
}

TEST_F(DocViewTest, SectionKeyIsMadeUnderTheProfileOnceThereIsARegistryKey) {
  EXPECT_EQ(app_.GetSectionKey("Paths"), nullptr) << "no registry key yet";
  app_.SetRegistryKey("Morvex Works");
  HKEY section = app_.GetSectionKey("Paths");
  ASSERT_NE(section, nullptr);
  const char kText[] = "/srv/data";
  // The size counts the terminating zero, as REG_SZ data should: nine characters and one more make
  // ten bytes. The key is the caller's to close.
  EXPECT_EQ(RegSetValueExA(section, "Data", 0, REG_SZ, reinterpret_cast<const BYTE*>(kText),
                           sizeof kText),
            ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(section), ERROR_SUCCESS);
  EXPECT_EQ(RegistryText("Software\\Morvex Works\\Fendrake Lomux\\Paths", "Data"), "/srv/data");
}

// With a count of 4, "File5" is never asked for, and the absent "File3" and "File4" leave no blank
// entries in the list.
TEST_F(DocViewTest, RecentFileListReadsItsEntriesUpToTheCount) {
  app_.SetRegistryKey("Morvex Works");
  for (const char* entry : {"File1", "File2", "File5"}) {
    app_.WriteProfileStringA("Recent File List", entry, (std::string("/tmp/") + entry).c_str());
  }
  app_.LoadStdProfileSettings(4);
  EXPECT_EQ(app_.GetRecentFiles(), (std::vector<std::string>{"/tmp/File1", "/tmp/File2"}));
}

TEST_F(DocViewTest, UnregisterRemovesTheProfile) {
  app_.SetRegistryKey("Morvex Works");
  app_.WriteProfileStringA("Paths", "Data", "/srv/data");
  CCommandLineInfo info;
  app_.ParseCommandLine(info, {"/Unregserver"});
  // FALSE here means that the program should end, not that unregistering failed; the missing key
  // below shows that it was done.
  EXPECT_FALSE(app_.ProcessShellCommand(info));
  EXPECT_EQ(RegistryText("Software\\Morvex Works\\Fendrake Lomux", nullptr), "<no key>");
}

TEST_F(DocViewTest, MainRunsUntilTheMainWindowIsDestroyed) {
  app_.AddTestTemplate();
  app_.initInstance = [](TestApp& app) {
    app.m_nCmdShow = SW_HIDE;
    app.OnFileNew();
    // Posted, not sent: the message waits in the queue until Run takes it. Sending it would
    // destroy the window before the main loop had begun.
    PostMessageA(app.m_pMainWnd->GetSafeHwnd(), WM_CLOSE, 0, 0);
    return TRUE;
  };
  char name[] = "FendrakeLomux";
  char* argv[] = {name, nullptr};

  EXPECT_EQ(AfxWinMain(1, argv), TestApp::kExitCode);
  EXPECT_TRUE(app_.ran);
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

TEST_F(DocViewTest, MainEndsAtOnceWhenInitInstanceFails) {
  // A window is made before InitInstance reports failure, because the failing path has to destroy
  // it too. Run is skipped, but ExitInstance still supplies the exit code.
  app_.AddTestTemplate();
  HWND mainWindow = nullptr;
  app_.initInstance = [&mainWindow](TestApp& app) {
    app.m_nCmdShow = SW_HIDE;
    app.OnFileNew();
    mainWindow = app.m_pMainWnd->GetSafeHwnd();
    return FALSE;
  };
  char name[] = "FendrakeLomux";
  char* argv[] = {name, nullptr};

  EXPECT_EQ(AfxWinMain(1, argv), TestApp::kExitCode);
  EXPECT_FALSE(app_.ran);
  EXPECT_FALSE(IsWindow(mainWindow));
}

}  // namespace
