/*
 * Runs a whole conversion, from a forms-data file or from the filing program's window, and gives
 * either a saved message or just its IRmark value. Each conversion resets the state, opens its
 * source, and lets GovTalkWriter fill a document while the boxes are counted towards the IRmark;
 * only then can the mark be calculated or written. The state object carries source, mark and
 * result between these steps, while the tax reference and the year are kept per thread. Failures
 * are caught and reported in the public conversion methods.
 */
#include "filing/converter/converter.h"

#include "filing/converter/assessment_year.h"
#include "filing/converter/box_sources.h"
#include "filing/converter/component_files.h"
#include "filing/converter/govtalk_writer.h"
#include "filing/converter/message_file_repair.h"
#include "filing/converter/module_state.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "platform/com/runtime.h"
#include "platform/win/window.h"

namespace {

// The year when no body control file names a period end.
constexpr LONG kDefaultYearOfAssessment = 2003;

}  // namespace

SHORT Converter::ConvertFFToXMLEx(const FormsData& source, const std::string& targetFile,
                                  const std::string& debugPath) {
  // Declared first so that it is destroyed last: the folder listing and the files read are shared
  // by the whole conversion, the failure report included.
  const ComponentFileReads reads;
  Routine routine("ConvertFFToXMLEx");
  try {
    routine.Step("initialise");
    StartConversion(SourceMode::FormsData);
    routine.Step("DebugOpenFile");
    state_.debugFile.DebugOpenFile(debugPath);
    OpenFormsData(source, routine);
    XmlDocument document;
    WriteMessage(document, source.person, routine);
    SaveMessage(document, targetFile, routine);
    routine.Step("finish");
    // 0 unless a rule set it, as a refused tax reference does with 1. A failed conversion returns
    // 0 as well, after its report.
    return state_.result;
  } catch (...) {
    // Comes before the report; SaveMessage closes the debug file only when all its earlier steps
    // have succeeded.
    state_.debugFile.Abandon();
    routine.ReportFailure();
    return 0;
  }
}

SHORT Converter::ConvertQxToXMLEx(const std::string& targetFile, LONG hWndApp,
                                  const std::string& debugPath) {
  const ComponentFileReads reads;
  Routine routine("ConvertQxToXMLEx");
  try {
    routine.Step("initialise");
    StartConversion(SourceMode::WindowMessages);
    routine.Step("DebugOpenFile");
    state_.debugFile.DebugOpenFile(debugPath);
    FindProgramWindow(hWndApp, routine);
    XmlDocument document;
    // The window route passes true: it writes a person's message in every case.
    WriteMessage(document, true, routine);
    SaveMessage(document, targetFile, routine);
    routine.Step("finish");
    return state_.result;
  } catch (...) {
    state_.debugFile.Abandon();
    routine.ReportFailure();
    return 0;
  }
}

// Opens no debug file and saves nothing, so the catch block has no debug file to abandon.
std::string Converter::CalculateFFIRMarkValue(const FormsData& source) {
  const ComponentFileReads reads;
  Routine routine("CalculateFFIRMarkValue");
  try {
    routine.Step("initialise");
    StartConversion(SourceMode::FormsData);
    OpenFormsData(source, routine);
    // The message is written only so that every box is read and counted.
    XmlDocument document;
    WriteMessage(document, source.person, routine);
    routine.Step("finish");
    return state_.irMark.CalculateIRMark();
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}

std::string Converter::CalculateQxIRMarkValue() {
  const ComponentFileReads reads;
  Routine routine("CalculateQxIRMarkValue");
  try {
    routine.Step("initialise");
    StartConversion(SourceMode::WindowMessages);
    // 0 makes FindProgramWindow search for the window by class and title.
    FindProgramWindow(0, routine);
    XmlDocument document;
    WriteMessage(document, true, routine);
    routine.Step("finish");
    return state_.irMark.CalculateIRMark();
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}

void Converter::SetYearOfAssessment() {
  const LONG year = GetAssessmentYear();
  // A year of 0 means that none was found. The year is kept per thread, and StartConversion leaves
  // it as it is.
  ThisThreadState().yearOfAssessment = year == 0 ? kDefaultYearOfAssessment : year;
}

// Empty from the start of a conversion on this thread until a box with the tax reference format
// yields a valid one; the IRmark calculations clear and set it too.
std::string Converter::GetCurrentUTR() const { return ThisThreadState().currentTaxReference; }

// Every conversion starts afresh, the tax reference included, so that no return is
// ever given a mark or a reference left by another taxpayer's.
void Converter::StartConversion(SourceMode sourceMode) {
  state_.sourceMode = sourceMode;
  state_.result = 0;
  state_.irMark.total = COleCurrency();
  // Must happen before OpenFormsData, which sets 100 for a return that is not a person's; a later
  // reset would wipe that out.
  state_.irMark.multiplier = COleCurrency();
  ThisThreadState().currentTaxReference.clear();
}

void Converter::OpenFormsData(const FormsData& source, Routine& routine) {
  routine.Step("create CALYXLib.FormContent object");
  ComPtr<IFormContent> formContent;
  CheckCall(CoCreateInstance(CLSID_FormContent, nullptr, CLSCTX_INPROC_SERVER, IID_IFormContent,
                             formContent.OutVoid()),
            "ActiveX component can't create object");
  // Kept in the state because the box reads made while the message is written go through this
  // object.
  state_.formContent = formContent;
  routine.Step("set formsfolder");
  // The temporary string lives until the end of the full statement, so its pointer stays valid
  // throughout the call.
  CheckCall(formContent->put_FormsFolder(BstrFromAnsi(source.formsFolder).Get()));
  routine.Step("set source file to " + QuoteText(source.sourceFile));
  CheckCall(formContent->Open(BstrFromAnsi(source.sourceFile).Get()));
  routine.Step("set current form");
  // Has to be set before the message is written: the tick box rule looks at it to decide whether a
  // box may change the multiplier.
  state_.person = source.person;
  if (source.person) {
    CheckCall(formContent->SetCurrentForm(BstrFromAnsi("SA100").Get()));
  } else {
    CheckCall(formContent->SetCurrentForm(BstrFromAnsi("SA800").Get()));
    // Only a person's return gets its multiplier from a tick box, so the fixed 100 is set here for
    // the others.
    state_.irMark.multiplier = COleCurrency(100, 0);
  }
}

void Converter::FindProgramWindow(LONG hWndApp, Routine& routine) {
  routine.Step("GetVornel window for " + std::to_string(hWndApp));
  state_.applicationWindow = hWndApp == 0
                                 ? FindWindowA(kProgramWindowClass, kProgramWindowTitle)
                                 : reinterpret_cast<HWND>(static_cast<std::intptr_t>(hWndApp));
}

void Converter::WriteMessage(XmlDocument& document, bool person, Routine& routine) {
  routine.Step("WriteGovTalkMessage");
  GovTalkWriter(state_).WriteGovTalkMessage(document, person);
}

// The mark and the version go into the document before it is saved, or the file would lack them.
// The repair comes after, as it needs both the file and the text that Save returned.
void Converter::SaveMessage(XmlDocument& document, const std::string& targetFile,
                            Routine& routine) {
  routine.Step("WriteIRMark");
  state_.irMark.WriteIRMark(document);
  routine.Step("WriteVersion");
  state_.irMark.WriteVersion(document);
  routine.Step("set target file to " + QuoteText(targetFile));
  const std::string saved = document.Save(targetFile);
  routine.Step("replace encoded characters");
  ReplaceDoublyEncodedCharacters(targetFile, saved);
  routine.Step("DebugCloseFile");
  state_.debugFile.DebugCloseFile();
}
