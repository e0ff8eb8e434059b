#pragma once
// The conversions of one converter object: a return, held as a forms-data file or by the
// filing program, turned into a GovTalk message file or into its IRmark. Failures are
// shown, or passed on as FilingError, by the error reporting.

#include "filing/converter/converter_state.h"
#include "platform/xml/xml_document.h"

#include <string>

class Routine;

// A forms-data return: the file, the folder of the form templates, and whether it is a
// person's return (SA100) or a partnership's (SA800).
struct FormsData {
  std::string sourceFile;
  std::string formsFolder;
  bool person;
};

class Converter {
 public:
  SHORT ConvertFFToXMLEx(const FormsData& source, const std::string& targetFile,
                         const std::string& debugPath);
  // A window handle of 0 means the filing program's window, found by class and title.
  SHORT ConvertQxToXMLEx(const std::string& targetFile, LONG hWndApp, const std::string& debugPath);
  std::string CalculateFFIRMarkValue(const FormsData& source);
  std::string CalculateQxIRMarkValue();

  // Every later conversion of this object is a debug one.
  void SetDebugFlag() { state_.debugFlag = true; }
  void LoadIRMarkBoxes() { state_.irMark.LoadIRMarkBoxes(); }
  void SetVersion(std::string version) { state_.irMark.version = std::move(version); }
  void SetYearOfAssessment();
  std::string GetCurrentUTR() const;
  // The window that answered the last conversion's box queries; null for forms data.
  HWND ApplicationWindow() const { return state_.applicationWindow; }

 private:
  void StartConversion(SourceMode sourceMode);
  void OpenFormsData(const FormsData& source, Routine& routine);
  void FindProgramWindow(LONG hWndApp, Routine& routine);
  void WriteMessage(XmlDocument& document, bool person, Routine& routine);
  void SaveMessage(XmlDocument& document, const std::string& targetFile, Routine& routine);

  ConverterState state_;
};
