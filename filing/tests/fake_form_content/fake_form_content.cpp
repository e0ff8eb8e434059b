// A stand-in for the form-content component, registered under its class identifier,
// so that the forms-data road can be tested before the real one exists. Its
// "forms-data files" are text files of lines:
//
//   main SA100                  the main form
//   count SA101 3               instances of a form or section
//   box SA101 2 B1 some text    the text of box B1 of form SA101, instance 2
//   boxes SA101 B1 4            instances of box B1 of form SA101
//
// It fails as the real one does, with the same texts. The real one cannot count a box's
// instances; the stand-in can, by name only, while its file gives such counts.

#include "filing/converter/form_content_interface.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/error_info.h"
#include "platform/com/server.h"
#include "platform/com/server_exports.h"

#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>

namespace {

// One value for the whole process, as the real component keeps it.
LONG gDozInstance = 0;

// The source is left empty on purpose of the comparison: the forms-data tests expect number
// 80004005, which is E_FAIL, and a blank source in the report.
HRESULT Fail(const std::string& description) { return ReportError(E_FAIL, "", description); }

// A form enters the set of forms through a main, box or boxes line. A count line alone does not
// add it, so such a form has a number of instances but cannot be made current.
struct FormsData {
  std::string mainForm;
  std::set<std::string> forms;
  std::map<std::string, LONG> counts;
  std::map<std::string, std::string> boxes;  // by "FORM|instance|BOX"
  std::map<std::string, LONG> boxCounts;     // by "FORM|BOX"
};

// The separators keep the parts apart: form SA101, instance 2 and box B1 give "SA101|2|B1".
std::string BoxKey(const std::string& form, LONG instance, const std::string& box) {
  return form + "|" + std::to_string(instance) + "|" + box;
}

// Returns false only when the file cannot be opened. Blank lines and lines of an unknown kind are
// passed over, and a later line for the same key replaces the earlier one.
bool ReadFormsData(const std::string& path, FormsData& data) {
  std::ifstream file(path);
  if (!file) return false;
  for (std::string line; std::getline(file, line);) {
    std::istringstream fields(line);
    std::string kind;
    std::string form;
    fields >> kind >> form;
    if (kind == "main") {
      data.mainForm = form;
      data.forms.insert(form);
    } else if (kind == "count") {
      // The entry is created before the number is read, so a count line without a number leaves
      // the form with 0 instances.
      fields >> data.counts[form];
    } else if (kind == "box") {
      LONG instance = 0;
      std::string box;
      std::string text;
      fields >> instance >> box;
      // Skips the blanks before the text and takes the rest of the line, so "some text" keeps its
      // inner blank. A line that ends after the box name gives an empty text.
      std::getline(fields >> std::ws, text);
      data.boxes[BoxKey(form, instance, box)] = text;
      data.forms.insert(form);
    } else if (kind == "boxes") {
      std::string box;
      // The left side of >> is evaluated before the right, so the box name has been read by the
      // time it goes into the key. The key has no instance: the count holds for every instance of
      // the form.
      fields >> box >> data.boxCounts[form + "|" + box];
      data.forms.insert(form);
    }
  }
  return true;
}

// Declared ahead because the member table needs its address, the class needs the table, and the
// body needs the finished class.
HRESULT CountBoxInstances(IDispatch* self, std::span<const VARIANT> args, VARIANT* result);

// The one member callable by name takes a string by value and returns a VT_I4, which is why its
// handler fills lVal.
constexpr DispatchMember kBoxCountMembers[] = {
    {"GetNumBoxInstancesDOZ", 1, DISPATCH_METHOD, {DispatchParam::ByValue(VT_BSTR)}, VT_I4,
     &CountBoxInstances},
};

class FakeFormContent final : public DispatchObject<IFormContent> {
 public:
  FakeFormContent() : DispatchObject(IID_IFormContent, kBoxCountMembers) {}

  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT nameCount, LCID locale,
                        DISPID* ids) override {
    // The name is known only while the data read holds boxes lines. Otherwise the caller is told
    // the name is unknown, just as by a component that cannot count boxes.
    if (data_.boxCounts.empty()) return DISP_E_UNKNOWNNAME;
    return DispatchObject::GetIDsOfNames(iid, names, nameCount, locale, ids);
  }
  // Counts for the current form, so SetCurrentForm must come first; a box without a boxes line
  // counts as 0.
  LONG BoxInstances(const std::string& box) const {
    const auto found = data_.boxCounts.find(currentForm_ + "|" + box);
    return found == data_.boxCounts.end() ? 0 : found->second;
  }

  HRESULT put_FormsFolder(BSTR newVal) override {
    // Nothing clears open_ again, so the folder must be set before Open, and a further conversion
    // needs a new object.
    if (open_) return Fail("A file is open");
    formsFolder_ = AnsiFromBstr(newVal);
    return S_OK;
  }
  HRESULT Open(BSTR sFile) override {
    if (formsFolder_.empty()) return Fail("The FormsFolder must be set");
    const std::string path = AnsiFromBstr(sFile);
    // The data of an earlier file is dropped first, since reading only adds to the maps and would
    // mix two returns.
    data_ = {};
    open_ = true;
    if (!ReadFormsData(path, data_)) {
      return Fail("Unable to open Form Filler data file '" + path + "' because - not found");
    }
    // SA800, the partnership's main form, is accepted as well as SA100; a file with another main
    // form or none is refused.
    if (data_.mainForm != "SA100" && data_.mainForm != "SA800") {
      return Fail("The file does not contain a SA100");
    }
    return S_OK;
  }
  HRESULT SetCurrentForm(BSTR sForm) override {
    if (!open_) return Fail("No File open");
    const std::string form = AnsiFromBstr(sForm);
    // A person's file has no SA800 line, so asking it for the partnership form fails here rather
    // than at Open.
    if (!data_.forms.contains(form)) return Fail("Unable to set form '" + form + "'");
    currentForm_ = form;
    return S_OK;
  }
  // The two numbers passed are ignored: the instance comes from gDozInstance and the form from
  // SetCurrentForm, so both must be set beforehand. A box that is not in the file gives an empty
  // text and S_OK, and the caller owns the string returned.
  HRESULT GetBoxContentDOZ(BSTR sBoxID, LONG, LONG, BSTR* pText) override {
    if (!open_) return Fail("No File open");
    const auto found = data_.boxes.find(BoxKey(currentForm_, gDozInstance, AnsiFromBstr(sBoxID)));
    *pText = BstrFromAnsi(found == data_.boxes.end() ? "" : found->second).Detach();
    return S_OK;
  }
  // Looks up the form named in the call, not the current one, and gives 0 for a form without a
  // count line, so a caller's loop over instances does not run.
  HRESULT GetNumFormInstancesDOZ(BSTR sForm, LONG* pnInst) override {
    if (!open_) return Fail("No File open");
    const auto found = data_.counts.find(AnsiFromBstr(sForm));
    *pnInst = found == data_.counts.end() ? 0 : found->second;
    return S_OK;
  }
  // The number is neither checked nor tied to this object. It stays for other objects in the
  // process until it is set again, so a caller must set it before reading boxes.
  HRESULT SetCurrentFormInstanceDOZ(LONG iInst) override {
    gDozInstance = iInst;
    return S_OK;
  }

  // The filing component calls none of these.
  HRESULT get_FormsFolder(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetNumFormInstances(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT SetCurrentFormInstance(LONG) override { return E_NOTIMPL; }
  HRESULT SetBoxContent(BSTR, LONG, LONG, BSTR) override { return E_NOTIMPL; }
  HRESULT GetBoxContent(BSTR, LONG, LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT Save() override { return E_NOTIMPL; }
  HRESULT SaveAs(BSTR) override { return E_NOTIMPL; }
  HRESULT get_ValFileFolder(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_ValFileFolder(BSTR) override { return E_NOTIMPL; }
  HRESULT Validate(LONG*) override { return E_NOTIMPL; }
  HRESULT get_ValidationResults(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetNumBoxInstances(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT SetCurrentBoxInstance(LONG) override { return E_NOTIMPL; }
  HRESULT AddAttachment(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT AddForm(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT DeleteForm(BSTR, LONG) override { return E_NOTIMPL; }

 private:
  std::string formsFolder_;
  bool open_ = false;
  FormsData data_;
  std::string currentForm_;
};

// The downcast holds because only this class passes the table that names this handler. It sets the
// value alone; the type VT_I4 stands in the table.
HRESULT CountBoxInstances(IDispatch* self, std::span<const VARIANT> args, VARIANT* result) {
  result->lVal = static_cast<FakeFormContent*>(self)->BoxInstances(AnsiFromBstr(args[0].bstrVal));
  return S_OK;
}

// The cast to IFormContent settles by which base the object is handed out as IUnknown.
IUnknown* CreateFakeFormContent() { return static_cast<IFormContent*>(new FakeFormContent); }

constexpr TypeLibrary kCalyxLibrary = {LIBID_CALYXLib, "CALYXLib", "1.1"};

// Creation, registration and removal all use this table, so the class registered is also the one
// that can be created.
constexpr ServerClass kClasses[] = {
    {CLSID_FormContent, "FormContent Class", kFormContentProgId, "Apartment", &kCalyxLibrary,
     &CreateFakeFormContent},
};

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return ServerGetClassObject(kClasses, clsid, iid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return ServerCanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() { return ServerRegister(kClasses); }

extern "C" HRESULT DllUnregisterServer() { return ServerUnregister(kClasses); }
