#include "import/csm_importer.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "app/consumer/field_value.h"
#include "app/returndata/converter_view.h"
#include "import/csm_sections.h"
#include "import/pending_entries.h"

namespace {

using pending::EmployeeFlag;

constexpr ImportFileKind kCsmFile = {"CSM report file (*.prn)|*.prn|All Files (*.*)|*.*||", "prn",
                                     ImportCaption::Hidden};

constexpr std::string_view kHeadings[] = {"INFORMATION REQUEST SCHEDULE", "-----", "#         ",
                                          "Year to  "};
constexpr std::string_view kTaxReference = "Tax Ref     : ";
constexpr std::string_view kClientName = "Client Name : ";
constexpr std::string_view kDate = "Date        :";
constexpr std::string_view kContinued = ") - Continued";

// Columns of the trimmed heading lines.
constexpr std::size_t kValueColumn = 14;
constexpr std::size_t kTaxReferenceLength = 15;
constexpr std::size_t kNameLength = 38;
constexpr std::size_t kRightColumn = 67;  // the page number, the reference code
constexpr std::size_t kReferenceLength = 19;

constexpr int kFirstPage = 1;

bool IsEmploymentSection(int section) { return section == 26 || section == 27; }

// The page number of a trimmed "Tax Ref" line.
int PageNumber(std::string_view trimmed) {
  return consumer::LeadingNumber(std::string(Mid(trimmed, kRightColumn, std::string::npos)));
}

}  // namespace

CsmReportReader::CsmReportReader(ReturnData& data, ReturnWriter write, ClientEnd clientEnds,
                                 ClientDrop clientDropped)
    : data_(data),
      write_(std::move(write)),
      clientEnds_(std::move(clientEnds)),
      clientDropped_(std::move(clientDropped)) {}

int& CsmReportReader::Section() { return data_.PendingEntries.CsmSection; }

// A skipped client's entries are cleared as the writer would leave them.
void CsmReportReader::Write() {
  if (refused_) {
    data_.ClearReturnData();
  } else {
    write_(0);
  }
}

void CsmReportReader::AtEnd() {
  if (data_.HasData) Write();
}

// A refused first heading line still begins its client, so that the client before it
// ends whole; any other refused line belongs to the client being read.
void CsmReportReader::RefuseLine(std::string_view line) {
  const std::string trimmed = consumer::Trimmed(line);
  if (trimmed.starts_with(kTaxReference) && PageNumber(trimmed) == kFirstPage) {
    ReadTaxReference(line, trimmed);
  }
  if (clientDropped_) clientDropped_();
  refused_ = true;
}

void CsmReportReader::ReadLine(std::string_view line) {
  const std::string trimmed = consumer::Trimmed(line);
  const std::string_view raw = Mid(line, shift_.value_or(0), std::string_view::npos);
  bool header = false;
  if (std::ranges::any_of(kHeadings, [&trimmed](std::string_view heading) {
        return trimmed.starts_with(heading);
      })) {
    header = true;
  } else if (trimmed.starts_with(kTaxReference)) {
    ReadTaxReference(line, trimmed);
  } else if (trimmed.starts_with(kClientName)) {
    ReadClientName(trimmed);
  } else if (trimmed.starts_with(kDate)) {
    Section() = 0;
  } else if (const std::optional<CsmTitle> title = FindCsmSection(raw)) {
    Section() = title->section;
    if (title->continued) {
      header = true;
    } else {
      continuation_ = false;
    }
  } else if (Section() != 0) {
    ReadEntryLine({raw, trimmed});
  }
  if (Section() != 0) Remember(raw, header);
  if (raw.ends_with(kContinued)) continuation_ = true;
}

// A page's first heading line. Page 1 begins a client, whose predecessor is written
// now unless its entries all were, and ends; the new one starts from a cleared row.
// Later pages go on with the same client.
void CsmReportReader::ReadTaxReference(std::string_view line, std::string_view trimmed) {
  if (!shift_) shift_ = std::min(line.find('T'), line.size());
  page_ = PageNumber(trimmed);
  Section() = 0;
  if (page_ != kFirstPage) return;
  if (data_.HasData) {
    Write();
  } else {
    data_.ClientRow.ClearFields();
    data_.PendingEntries.Clear();
  }
  if (clientEnds_) clientEnds_();
  refused_ = false;
  named_ = false;
  data_.ClientRow.TAXREF = consumer::TrimmedRight(Mid(trimmed, kValueColumn, kTaxReferenceLength));
}

// A second name on page 1 with the same reference code is the client's wife, whose
// code gets a "W"; the first name is never a wife's, even without a code.
void CsmReportReader::ReadClientName(std::string_view trimmed) {
  Section() = 0;
  if (page_ == kFirstPage) {
    CBrelClientSet& client = data_.ClientRow;
    data_.PendingEntries.Flags[EmployeeFlag] = 0;
    // The splitter keeps forenames it finds; each name brings its own.
    client.FIRSTNAMES.clear();
    client.SplitClientName(std::string(Mid(trimmed, kValueColumn, kNameLength)));
    std::string reference = consumer::TrimmedRight(Mid(trimmed, kRightColumn, kReferenceLength));
    if (named_ && reference == client.REFCODE) {
      reference += "W";
      client.SEX = "F";
    }
    client.REFCODE = reference;
    named_ = true;
  }
  data_.HasData = 1;
}

void CsmReportReader::ReadEntryLine(const CsmLine& line) {
  // After a page break the section's rules look back on the lines kept before it, not
  // on the page's headings; a blank line waits, but for employments.
  if (continuation_ && (!line.trimmed.empty() || IsEmploymentSection(Section()))) {
    window_.line3 = window_.kept3;
    window_.line2 = window_.kept2;
    window_.line1 = window_.kept1;
    continuation_ = false;
  }
  if (TakeCsmEntry(Section(), line, window_, data_.PendingEntries)) WriteEntry();
}

void CsmReportReader::Remember(std::string_view raw, bool header) {
  window_.line3 = std::move(window_.line2);
  window_.line2 = std::move(window_.line1);
  window_.line1 = raw;
  // An employment's indented lines are its details, not its names.
  if (IsEmploymentSection(Section()) && raw.size() > 1 && raw.starts_with("  ")) header = true;
  if (header || raw.empty()) return;
  window_.kept3 = std::move(window_.kept2);
  window_.kept2 = std::move(window_.kept1);
  window_.beforeKept = window_.line2;
  window_.kept1 = raw;
}

// The writer leaves the Return data cleared; the client being read, whether it is
// employed and the section being read go on to its next entries.
void CsmReportReader::WriteEntry() {
  CBrelClientSet client;
  client.CopyFieldsFrom(data_.ClientRow);
  const int employee = data_.PendingEntries.Flags[EmployeeFlag];
  const int section = Section();
  Write();
  data_.ClientRow.CopyFieldsFrom(client);
  data_.PendingEntries.Flags[EmployeeFlag] = employee;
  Section() = section;
}

void ImportCsm(CBrelConverterView& view) {
  CsmReportReader reader(view, ViewWriter(view), ViewClientEnd(view), ViewClientDrop(view));
  ImportFile(
      view, kCsmFile, view.ReturnYear,
      [&reader](std::string_view line, int) { reader.ReadLine(line); },
      [&reader] { reader.AtEnd(); },
      [&reader](std::string_view line) { reader.RefuseLine(line); });
}
