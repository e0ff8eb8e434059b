#pragma once
// The fields of one converter object that the conversion drivers, the message writer
// and the box values share.

#include "filing/converter/debug_file.h"
#include "filing/converter/form_content_interface.h"
#include "filing/converter/ir_mark.h"
#include "platform/com/com_ptr.h"
#include "platform/win/types.h"

// Where the box values come from.
enum class SourceMode : LONG {
  FormsData = 0,       // a forms-data file through FormContent
  WindowMessages = 2,  // the filing program's window answers box queries
};

struct ConverterState {
  IrMark irMark;
  DebugFile debugFile;
  // Control-file lines marked optional are written.
  bool includeOptionalLines = false;
  // A debug conversion: every optional line and empty value written, a repeat count of
  // 0 taken as 1, the body not cleaned. Once set it stays set.
  bool debugFlag = false;
  // kConversionWritten, or kInvalidTaxReference.
  SHORT result = 0;
  HWND applicationWindow = nullptr;
  SourceMode sourceMode = SourceMode::FormsData;
  // 0 no marker file beside the component, 1 "Govtalk", 2 "Govtalk.tst".
  LONG govTalkMarker = 0;
  // The open forms-data file, kept until the next forms-data conversion.
  ComPtr<IFormContent> formContent;
  // A person's return; false for a partnership.
  bool person = true;
};
