// FormContent as its clients have it: registered by the regsvr tool, created through
// COM and called through its table of functions and by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "filing/converter/form_content_interface.h"
#include "formcontent/forms_data.h"
#include "platform/com/classes_root.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/invoke_by_name.h"
#include "platform/com/runtime.h"
#include "platform/registry/registry.h"
#include "platform/tests/run_command.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"
#include "util/tests/temp_folder.h"

namespace {

// Drives the registered library from outside: keys in a temporary registry, an object from
// CoCreateInstance, then calls through IFormContent and IDispatch. The fixture's SetUp registers
// the library and creates content_ with no file open, and copies two templates into formsFolder_.
// Tests write forms-data files with WriteFile and open them; a FormsFolder has to be put before
// Open, because an open file refuses the change. Results are checked as HRESULT, out value and
// error description, which has to be read before another call can replace it.
BstrHolder Bstr(const std::string& text) { return BstrFromAnsi(text); }

// GetErrorInfo hands over the thread's error object and clears it, so a second call gives "" until
// another failure sets one. S_FALSE, when there is none, also ends in "".
std::string ErrorDescription() {
  ComPtr<IErrorInfo> errorInfo;
  if (GetErrorInfo(0, errorInfo.Out()) != S_OK) return "";
  BstrHolder description;
  errorInfo->GetDescription(description.Out());
  return AnsiFromBstr(description.Get());
}

// The options are joined directly to the quoted library path, so they must end with a space, as
// "-u " does. ASSERT_EQ leaves this helper only: the caller goes on after a failed run, with the
// failure recorded.
void Regsvr(const std::string& options) {
  const ProcessResult result =
      RunCommand(Quoted(LOMUX_REGSVR) + " " + options + Quoted(CALYX_LIBRARY));
  ASSERT_EQ(result.exitCode, 0) << result.output;
}

// Every key and value under HKEY_CLASSES_ROOT, one line each: "key" or "key|name=value".
void ListKeys(HKEY parent, const std::string& path, std::set<std::string>& lines) {
  // The path is always relative to the same parent, not to the key above, so each level passes its
  // full path down. A key that does not open adds no line.
  HKEY key = nullptr;
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  lines.insert(path);
  // Both sizes are set afresh in each round because RegEnumValueA overwrites them with the lengths
  // it found. Any result but success ends the loop, including the normal one of no more values.
  for (DWORD index = 0;; ++index) {
    char name[256];
    DWORD nameSize = sizeof name;
    BYTE data[1024];
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) !=
        ERROR_SUCCESS) {
      break;
    }
    // A key's default value has an empty name and so gives "key|=value", as in the expected line
    // for "FormContent Class". The data is read as text up to its null.
    lines.insert(path + "|" + name + "=" + reinterpret_cast<const char*>(data));
  }
  // The names of the subkeys are gathered first, so that this key is closed before the recursion
  // and just one key is open at a time, however deep the tree.
  std::vector<std::string> children;
  for (DWORD index = 0;; ++index) {
    char name[256];
    DWORD nameSize = sizeof name;
    if (RegEnumKeyExA(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    children.emplace_back(name);
  }
  RegCloseKey(key);
  for (const std::string& child : children) {
    // Below the root the path is still empty, so its children get no leading backslash: "" gives
    // "CLSID", and "CLSID" gives "CLSID\\{...}".
    ListKeys(parent, path.empty() ? child : path + "\\" + child, lines);
  }
}

// The walk starts at the empty path, which inserts "" for the root itself. That line is taken out
// so that the set holds real keys and values only.
std::set<std::string> ClassesRoot() {
  std::set<std::string> lines;
  ListKeys(HKEY_CLASSES_ROOT, "", lines);
  lines.erase("");
  return lines;
}

// Each test gets its own registry, folders and object. SetUp puts no FormsFolder, so a test that
// opens a file successfully has to do so first.
class FormContentComTest : public testing::Test {
 protected:
  void SetUp() override {
    SetPresenter(&presenter_);
    // SUCCEEDED also accepts S_FALSE, which CoInitialize returns when the thread is already
    // initialized.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // Registration has to come before CoCreateInstance, which finds the library through the keys
    // written here.
    Regsvr("");
    ASSERT_EQ(CoCreateInstance(CLSID_FormContent, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IFormContent, content_.OutVoid()),
              S_OK);
    // The copies carry the template names that the records give, such as "SA10004.qvf", because a
    // record is matched to its template by that file name.
    std::filesystem::copy_file(std::string(TEST_TEMPLATES) + "/sa100.qvf",
                               formsFolder_ / "SA10004.qvf");
    std::filesystem::copy_file(std::string(TEST_TEMPLATES) + "/sa101.qvf",
                               formsFolder_ / "SA10104.qvf");
  }
  void TearDown() override {
    // The last reference is released while COM is still initialized; left to the destructor of
    // content_, the release would come after CoUninitialize.
    content_.Reset();
    CoUninitialize();
    // The presenter is a member of the fixture and is destroyed after TearDown, so the global
    // pointer to it is cleared here.
    SetPresenter(nullptr);
  }

  // A forms-data file of the records (form code, template, box 1's text).
  std::string WriteFile(const std::string& name,
                        const std::vector<std::vector<std::string>>& records) {
    // The records are serialized into an archive that has the target's name, and its bytes are
    // then written under that name. The path returned is what Open takes. Text goes into field 1,
    // instance 0, which the tests read back as box "1.1".
    CFormsData data;
    for (const auto& record : records) {
      auto form = std::make_unique<CFormRecord>();
      form->formCode = record[0];
      form->templateName = record[1];
      form->SetFieldValue(1, 0, record[2]);
      data.forms.push_back(std::move(form));
    }
    CArchive archive(files_ / name);
    data.Serialize(archive);
    return files_.Write(name, archive.Stored());
  }

  // Takes the member call as a function, so that a table can hold the calls before any of them is
  // made.
  HRESULT Call(const std::function<HRESULT(IFormContent&)>& call) { return call(*content_.Get()); }

  // Declared first, so it is in place before SetUp runs the regsvr tool and is destroyed after the
  // other members.
  TempRegistry registry_;
  RecordingPresenter presenter_;
  TempFolder formsFolder_;
  TempFolder files_;
  ComPtr<IFormContent> content_;
};

TEST_F(FormContentComTest, RegistersExactlyItsKeysAndRemovesThem) {
  const std::string clsid = "CLSID\\{C569EE73-2A3D-11D4-ABF6-00C04F68AB38}";
  // The registered path is compared in normal form, so a build path with "." or ".." parts is
  // reduced before it is looked for.
  const std::string library = std::filesystem::path(CALYX_LIBRARY).lexically_normal().string();
  const std::string typeLib = "TypeLib\\{C569EE65-2A3D-11D4-ABF6-00C04F68AB38}";
  const std::set<std::string> expected = {
      "CLSID",
      clsid,
      clsid + "|=FormContent Class",
      clsid + "\\InprocServer32",
      clsid + "\\InprocServer32|=" + library,
      clsid + "\\InprocServer32|ThreadingModel=Apartment",
      clsid + "\\ProgID",
      clsid + "\\ProgID|=MorvexWorks.Calyx.FormContent.1",
      clsid + "\\Programmable",
      clsid + "\\TypeLib",
      clsid + "\\TypeLib|={C569EE65-2A3D-11D4-ABF6-00C04F68AB38}",
      clsid + "\\VersionIndependentProgID",
      clsid + "\\VersionIndependentProgID|=MorvexWorks.Calyx.FormContent",
      "MorvexWorks.Calyx.FormContent",
      "MorvexWorks.Calyx.FormContent|=FormContent Class",
      "MorvexWorks.Calyx.FormContent\\CLSID",
      "MorvexWorks.Calyx.FormContent\\CLSID|={C569EE73-2A3D-11D4-ABF6-00C04F68AB38}",
      "MorvexWorks.Calyx.FormContent\\CurVer",
      "MorvexWorks.Calyx.FormContent\\CurVer|=MorvexWorks.Calyx.FormContent.1",
      "MorvexWorks.Calyx.FormContent.1",
      "MorvexWorks.Calyx.FormContent.1|=FormContent Class",
      "MorvexWorks.Calyx.FormContent.1\\CLSID",
      "MorvexWorks.Calyx.FormContent.1\\CLSID|={C569EE73-2A3D-11D4-ABF6-00C04F68AB38}",
      "TypeLib",
      typeLib,
      typeLib + "\\1.1",
      typeLib + "\\1.1|=Calyx 1.1 Type Library",
      typeLib + "\\1.1\\0",
      typeLib + "\\1.1\\0\\win64",
      typeLib + "\\1.1\\0\\win64|=" + library,
  };
  // The whole tree is compared and not single keys, so an extra key fails the test just as a
  // missing one does.
  EXPECT_EQ(ClassesRoot(), expected);

  Regsvr("-u ");
  // Unregistering takes away the library's own subtrees but leaves the two shared parents, "CLSID"
  // and "TypeLib", now empty.
  EXPECT_EQ(ClassesRoot(), (std::set<std::string>{"CLSID", "TypeLib"}));
}

// The answer is S_FALSE for IDispatch even though an IFormContent pointer converts to one: only
// the interface's own id counts.
TEST_F(FormContentComTest, SupportsErrorInfoForItsOwnInterfaceOnly) {
  ComPtr<ISupportErrorInfo> support;
  ASSERT_EQ(content_->QueryInterface(IID_ISupportErrorInfo, support.OutVoid()), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IFormContent), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
}

// Each member without a file, then with one open: result and description.
TEST_F(FormContentComTest, MembersCheckForAnOpenFile) {
  const BstrHolder sa101 = Bstr("Employment");
  const BstrHolder box = Bstr("1.1");
  const BstrHolder none;
  // One call with what it gives before and after Open. An expected text of "" means that the call
  // must leave no error info behind.
  struct Case {
    const char* member;
    std::function<HRESULT(IFormContent&)> call;
    HRESULT closed;
    const char* closedText;
    HRESULT open;
    const char* openText;
  };
  // The calls capture these two by reference, so they are declared before the table and serve as
  // the out arguments of several rows.
  BSTR text = nullptr;
  LONG count = 0;
  // The rows run in order on one object, so each starts from what the last left. With the file
  // open, "Employment" is selected by the first row and stays selected when "sa104" fails. An
  // index out of range is no error: SetCurrentFormInstance(1) succeeds with a single instance, and
  // so does DeleteForm with 5.
  const Case kCases[] = {
      {"SetCurrentForm", [&](IFormContent& c) { return c.SetCurrentForm(sa101.Get()); }, E_FAIL,
       "No File open", S_OK, ""},
      {"SetCurrentForm SA104",
       [&](IFormContent& c) { return c.SetCurrentForm(Bstr("sa104").Get()); }, E_FAIL,
       "No File open", E_FAIL, "Unable to set form 'sa104'"},
      {"Save", [&](IFormContent& c) { return c.Save(); }, E_FAIL, "No file open to Save to",
       S_OK, ""},
      {"AddAttachment",
       [&](IFormContent& c) { return c.AddAttachment(box.Get(), Bstr("note").Get()); },
       E_FAIL, "No file open to attach to", S_OK, ""},
      {"GetNumFormInstances",
       [&](IFormContent& c) { return c.GetNumFormInstances(sa101.Get(), &count); }, E_FAIL,
       "No File open", S_OK, ""},
      {"SetCurrentFormInstance", [&](IFormContent& c) { return c.SetCurrentFormInstance(1); },
       E_FAIL, "No File open", S_OK, ""},
      {"SetBoxContent",
       [&](IFormContent& c) { return c.SetBoxContent(box.Get(), 0, 0, none.Get()); }, E_FAIL,
       "No File open", S_OK, ""},
      {"GetBoxContent", [&](IFormContent& c) { return c.GetBoxContent(box.Get(), 0, 0, &text); },
       E_FAIL, "No File open", S_OK, ""},
      {"GetNumBoxInstances",
       [&](IFormContent& c) { return c.GetNumBoxInstances(box.Get(), &count); }, E_FAIL,
       "No File open", S_OK, ""},
      {"SetCurrentBoxInstance", [&](IFormContent& c) { return c.SetCurrentBoxInstance(0); },
       E_FAIL, "No File open", S_OK, ""},
      {"AddForm", [&](IFormContent& c) { return c.AddForm(sa101.Get(), none.Get()); }, E_FAIL,
       "No File open", S_OK, ""},
      {"DeleteForm", [&](IFormContent& c) { return c.DeleteForm(sa101.Get(), 5); }, E_FAIL,
       "No File open", S_OK, ""},
      {"GetBoxContentDOZ",
       [&](IFormContent& c) { return c.GetBoxContentDOZ(box.Get(), 0, 0, &text); }, E_FAIL,
       "No File open", S_OK, ""},
      {"GetNumFormInstancesDOZ",
       [&](IFormContent& c) { return c.GetNumFormInstancesDOZ(sa101.Get(), &count); }, E_FAIL,
       "No File open", S_OK, ""},
      {"SetCurrentFormInstanceDOZ",
       [&](IFormContent& c) { return c.SetCurrentFormInstanceDOZ(0); }, S_OK, "", S_OK, ""},
      {"Validate", [&](IFormContent& c) { return c.Validate(&count); }, E_FAIL,
       "The FormsFolder and ValFileFolder properties must be set", E_FAIL,
       "The FormsFolder and ValFileFolder properties must be set"},
      {"FormsFolder put",
       [&](IFormContent& c) { return c.put_FormsFolder(Bstr(formsFolder_.Path()).Get()); },
       S_OK, "", E_FAIL, "A file is open"},
      {"ValFileFolder put", [&](IFormContent& c) { return c.put_ValFileFolder(none.Get()); },
       S_OK, "", E_FAIL, "A file is open"},
  };
  auto check = [&](bool open) {
    for (const Case& c : kCases) {
      // Clears what an earlier row left, so that a description read after the call can only come
      // from that call.
      SetErrorInfo(0, nullptr);
      EXPECT_EQ(Call(c.call), open ? c.open : c.closed) << c.member << (open ? " open" : "");
      EXPECT_EQ(ErrorDescription(), open ? c.openText : c.closedText) << c.member;
      // SysFreeString accepts null, so rows that return no text need no special case. Setting the
      // pointer to null keeps the next row from freeing the same text again.
      SysFreeString(text);
      text = nullptr;
    }
  };
  // The closed pass has to run first, for its FormsFolder row puts the folder that Open needs. Its
  // last row puts an empty ValFileFolder, which is why Validate still complains of unset
  // properties in the open pass.
  check(false);
  ASSERT_EQ(content_->Open(Bstr(WriteFile("return.qvd", {{"SA100", "SA10004.qvf", "J Smith"},
                                                                {"SA101", "SA10104.qvf", "Acme"}}))
                               .Get()),
            S_OK)
      << ErrorDescription();
  check(true);
}

// Each row of the failures of Validate with its out value and results; a failed run
// empties the results a good run left.
TEST_F(FormContentComTest, ValidateOutcomesAndFailures) {
  const std::string file = WriteFile("return.qvd", {{"SA100", "SA10004.qvf", "J Smith"},
                                                    {"SA101", "SA10104.qvf", "unknown"}});
  // Reads the results anew at each use, so that a run's effect on them can be checked straight
  // after it.
  auto results = [&](IFormContent& content) {
    BstrHolder text;
    EXPECT_EQ(content.get_ValidationResults(text.Out()), S_OK);
    return AnsiFromBstr(text.Get());
  };
  // Starts at 7, a value not expected from Validate, so that a 0 afterwards shows that the failed
  // call wrote it.
  LONG outcome = 7;
  // The folders are checked before the file: neither is there yet, and the description names the
  // folders. With both put, the same call reports the missing file instead.
  EXPECT_EQ(content_->Validate(&outcome), E_FAIL);
  EXPECT_EQ(ErrorDescription(), "The FormsFolder and ValFileFolder properties must be set");
  EXPECT_EQ(outcome, 0);

  TempFolder scripts;
  std::filesystem::copy_file(std::string(VALIDATION_SCRIPTS) + "/walk/Quelsh.val",
                             scripts / "Quelsh.val");
  // Both folders are put before Open, since neither can be changed while a file is open.
  ASSERT_EQ(content_->put_FormsFolder(Bstr(formsFolder_.Path()).Get()), S_OK);
  ASSERT_EQ(content_->put_ValFileFolder(Bstr(scripts.Path()).Get()), S_OK);
  outcome = 7;
  EXPECT_EQ(content_->Validate(&outcome), E_FAIL);
  EXPECT_EQ(ErrorDescription(), "No file open to validate");
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(results(*content_.Get()), "");

  ASSERT_EQ(content_->Open(Bstr(file).Get()), S_OK) << ErrorDescription();
  // A run that finds warnings still returns S_OK; only the out value tells them apart, with 0 for
  // warnings and 1 for none.
  EXPECT_EQ(content_->Validate(&outcome), S_OK) << ErrorDescription();
  EXPECT_EQ(outcome, 0);
  EXPECT_NE(results(*content_.Get()).find("\t\tName unknown\r\n"), std::string::npos);

  // With the script gone the next run fails, which shows that Validate reads it from the folder on
  // each call and keeps no earlier copy.
  std::filesystem::remove(scripts / "Quelsh.val");
  outcome = 7;
  EXPECT_EQ(content_->Validate(&outcome), E_FAIL);
  EXPECT_EQ(ErrorDescription(), "Unable to load validation file '" + scripts / "Quelsh.val" +
                                    "' because :\nNo such file or directory");
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(results(*content_.Get()), "");

  const struct {
    const char* scriptCase;
    std::string error;
  } kRunFailures[] = {
      {"compile_error", scripts / "Quelsh.val" + "(2) : error Expecting ';'"},
      {"run_error", "Failed to run because Divide by zero\n"},
  };
  for (const auto& failure : kRunFailures) {
    // The second round finds the script of the first still in place, and copy_file would fail
    // without the overwrite option.
    std::filesystem::copy_file(
        std::string(VALIDATION_SCRIPTS) + "/" + failure.scriptCase + "/Quelsh.val",
        scripts / "Quelsh.val", std::filesystem::copy_options::overwrite_existing);
    outcome = 7;
    EXPECT_EQ(content_->Validate(&outcome), E_FAIL);
    // Only the start of the description is compared, up to the length of the expected text;
    // whatever follows is left open.
    EXPECT_EQ(ErrorDescription().substr(0, failure.error.size()), failure.error);
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(results(*content_.Get()), "");
  }
  // The next copy_file has no overwrite option, so the target must not exist.
  std::filesystem::remove(scripts / "Quelsh.val");

  // Without a warning the out value is 1.
  std::filesystem::copy_file(std::string(VALIDATION_SCRIPTS) + "/clean/Quelsh.val",
                             scripts / "Quelsh.val");
  EXPECT_EQ(content_->Validate(&outcome), S_OK) << ErrorDescription();
  // The failed runs left 0 here, so the 1 must come from this run.
  EXPECT_EQ(outcome, 1);

  // Through IDispatch, as a late-bound caller has it.
  ComPtr<IDispatch> dispatch(content_.Get());
  VariantHolder result;
  ASSERT_EQ(InvokeByName(dispatch.Get(), "Validate", DISPATCH_METHOD, {}, &result, nullptr), S_OK);
  // For a caller by name the out value of Validate arrives as the return value, in the result
  // variant.
  EXPECT_EQ(result.lVal, 1);

  // A warning on a form the file did not hold is shown nowhere, yet it counts.
  ASSERT_EQ(content_->AddForm(Bstr("SA108").Get(), Bstr("SA108").Get()), S_OK);
  std::filesystem::copy_file(std::string(VALIDATION_SCRIPTS) + "/added_form/Quelsh.val",
                             scripts / "Quelsh.val",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(content_->Validate(&outcome), S_OK) << ErrorDescription();
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(results(*content_.Get()).find("Warning "), std::string::npos);
  EXPECT_EQ(results(*content_.Get()).find("Outcome=\"Warnings\""), std::string::npos);
}

// An Open that fails early loads nothing, while one that fails only for want of an SA100 leaves
// its forms readable. The two halves of the test differ just in whether FormsFolder was put.
TEST_F(FormContentComTest, OpenFailsWithTheReasonAndKeepsWhatItLoaded) {
  const std::string noMain = WriteFile("employment.qvd", {{"SA101", "SA10104.qvf", "Acme"}});
  EXPECT_EQ(content_->Open(Bstr(noMain).Get()), E_FAIL);
  EXPECT_EQ(ErrorDescription(), "The FormsFolder must be set");
  EXPECT_EQ(content_->SetCurrentForm(Bstr("Employment").Get()), E_FAIL);

  ASSERT_EQ(content_->put_FormsFolder(Bstr(formsFolder_.Path()).Get()), S_OK);
  EXPECT_EQ(content_->Open(Bstr(noMain).Get()), E_FAIL);
  EXPECT_EQ(ErrorDescription(), "The file does not contain a SA100");
  ASSERT_EQ(content_->SetCurrentForm(Bstr("Employment").Get()), S_OK);
  BstrHolder text;
  ASSERT_EQ(content_->GetBoxContent(Bstr("1.1").Get(), 0, 0, text.Out()), S_OK);
  EXPECT_EQ(AnsiFromBstr(text.Get()), "Acme");

  // The failed Open still counts as an open file, so the folder is refused and the old value
  // stays.
  EXPECT_EQ(content_->put_FormsFolder(Bstr("/elsewhere").Get()), E_FAIL);
  ASSERT_EQ(content_->get_FormsFolder(text.Out()), S_OK);
  EXPECT_EQ(AnsiFromBstr(text.Get()), formsFolder_.Path());

  EXPECT_EQ(content_->Open(Bstr(files_ / "missing.qvd").Get()), E_FAIL);
  EXPECT_NE(ErrorDescription().find("missing.qvd"), std::string::npos);
}

// A partnership return without an SA804 form: once the filing view has counted SA804,
// the code SA804 in any case selects SA800, whose boxes make that page.
TEST_F(FormContentComTest, Sa804CountMakesSa804SelectSa800) {
  std::filesystem::copy_file(std::string(TEST_TEMPLATES) + "/sa800.qvf",
                             formsFolder_ / "SA80004.qvf");
  ASSERT_EQ(content_->put_FormsFolder(Bstr(formsFolder_.Path()).Get()), S_OK);
  ASSERT_EQ(content_->Open(Bstr(WriteFile("firm.qvd", {{"SA800", "SA80004.qvf", ""}})).Get()),
            S_OK)
      << ErrorDescription();
  // Before the count the code is unknown; the same call succeeds after it, so the count is what
  // makes the difference.
  EXPECT_EQ(content_->SetCurrentForm(Bstr("sa804").Get()), E_FAIL);
  EXPECT_EQ(ErrorDescription(), "Unable to set form 'sa804'");

  // Starts at -1 so that the 0 is seen to be written by the call.
  LONG count = -1;
  ASSERT_EQ(content_->GetNumFormInstancesDOZ(Bstr("SA804").Get(), &count), S_OK);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(content_->SetCurrentForm(Bstr("sa804").Get()), S_OK) << ErrorDescription();
  // The text is stored with "sa804" selected and read back with "SA800" selected, which shows that
  // both codes reach the same form.
  ASSERT_EQ(content_->SetBoxContent(Bstr("11.2").Get(), 0, 0, Bstr("201").Get()), S_OK);
  ASSERT_EQ(content_->SetCurrentForm(Bstr("SA800").Get()), S_OK);
  BstrHolder text;
  ASSERT_EQ(content_->GetBoxContent(Bstr("11.2").Get(), 0, 0, text.Out()), S_OK);
  EXPECT_EQ(AnsiFromBstr(text.Get()), "201");
  // The same box reads "0" through this member although GetBoxContent has just given "201".
  ASSERT_EQ(content_->GetBoxContentDOZ(Bstr("11.2").Get(), 0, 0, text.Out()), S_OK);
  EXPECT_EQ(AnsiFromBstr(text.Get()), "0");
}

// The filing members by name, and by DISPID; the one member it does not have.
TEST_F(FormContentComTest, FilingMembersByNameAndDispid) {
  ComPtr<IDispatch> dispatch(content_.Get());
  ASSERT_EQ(content_->put_FormsFolder(Bstr(formsFolder_.Path()).Get()), S_OK);
  // The spaces around and inside the name are there for GetBoxContentDOZ, which returns " J Smith
  // " as "JSmith".
  VariantHolder path(WriteFile("return.qvd", {{"SA100", "SA10004.qvf", " J Smith "}}));
  VariantHolder sa100("SA100");
  VariantHolder box("1.1");
  VariantHolder zero(0);
  VariantHolder result;
  ASSERT_EQ(InvokeByName(dispatch.Get(), "Open", DISPATCH_METHOD, {&path}, &result, nullptr),
            S_OK);
  ASSERT_EQ(InvokeByName(dispatch.Get(), "SetCurrentForm", DISPATCH_METHOD, {&sa100}, &result,
                         nullptr),
            S_OK);
  ASSERT_EQ(InvokeByName(dispatch.Get(), "SetCurrentFormInstanceDOZ", DISPATCH_METHOD, {&zero},
                         &result, nullptr),
            S_OK);
  // The arguments are listed in the order of the call: box, row, column.
  ASSERT_EQ(InvokeByName(dispatch.Get(), "GetBoxContentDOZ", DISPATCH_METHOD, {&box, &zero, &zero},
                         &result, nullptr),
            S_OK);
  EXPECT_EQ(AnsiFromBstr(result.bstrVal), "JSmith");

  VARIANT* argument = &sa100;
  // One positional argument and no named ones. With a single argument the reversed order that
  // DISPPARAMS asks for makes no difference.
  DISPPARAMS params = {argument, nullptr, 1, 0};
  VariantHolder count;
  // Invoked by number without a name lookup, as a caller bound to the DISPID would do it.
  ASSERT_EQ(dispatch->Invoke(0x65, IID_NULL, 0, DISPATCH_METHOD, &params, &count, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(count.lVal, 1);
  // The name itself is not found, so the call ends with that error before any member runs.
  EXPECT_EQ(InvokeByName(dispatch.Get(), "GetNumBoxInstancesDOZ", DISPATCH_METHOD, {&box},
                         &result, nullptr),
            DISP_E_UNKNOWNNAME);
}

}  // namespace
