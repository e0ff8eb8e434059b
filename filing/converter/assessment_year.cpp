/*
 * Reads the person's "body.csv" line by line up to the first PeriodEnd line that has a date part,
 * and takes the year from that date. Each stage is named to the Routine before it starts, so a
 * failure caught at the end is reported against the stage it happened in.
 */
#include "filing/converter/assessment_year.h"

#include "filing/converter/component_files.h"
#include "filing/converter/file_number.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/sequential_file.h"
#include "filing/converter/text_rules.h"
#include "platform/dao/date_time.h"

LONG GetAssessmentYear() {
  Routine routine("GetAssessmentYear");
  LONG year = 0;
  try {
    routine.Step("initialise");
    routine.Step("get file path");
    const std::string path = ComponentFilePath("body.csv");
    routine.Step("get file number");
    const FileNumber number;
    routine.Step("open " + QuoteText(path) + " as " + std::to_string(number.Value()));
    SequentialFile file(path);
    // Every line counts here, ignored and optional ones too.
    while (!file.AtEnd()) {
      routine.Step("read " + QuoteText(path));
      const ControlLine line = ReadControlLine(file);
      if (line.element != "PeriodEnd") continue;
      const std::vector<std::string> parts = SplitText(line.source, "|");
      // A source without "|" gives a single part; such a line is passed over and the search goes
      // on.
      if (parts.size() < 2) continue;
      DATE periodEnd = 0;
      // A date part that cannot be read is a failure and does not lead on to the next line.
      if (!DateFromText(parts[1], &periodEnd)) Raise(Failure::TypeMismatch);
      year = COleDateTime(periodEnd).GetYear();
      break;
    }
    routine.Step("close " + QuoteText(path));
  } catch (...) {
    routine.ReportFailure();
  }
  return year;
}
