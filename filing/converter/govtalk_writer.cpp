/*
 * Builds the GovTalk message in an XML document by following control files line by line.
 * WriteGovTalkMessage creates the root and calls WriteNode for the sections; WriteNode lets
 * WriteFromControlFile add the elements and box data, and a repeat block makes that method call
 * itself for each instance. One vector of elements, indexed by level, passes through these calls
 * and tells a line where its parent is. Parsed control files are kept per thread, so repeating a
 * block does not parse it again.
 */
#include "filing/converter/govtalk_writer.h"

#include "filing/converter/box_sources.h"
#include "filing/converter/component_files.h"
#include "filing/converter/elements.h"
#include "filing/converter/file_number.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/sequential_file.h"
#include "filing/converter/text_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace {

constexpr std::string_view kMarkerName = "Govtalk";
// No message nests this deep; a damaged level must not ask for gigabytes of elements.
constexpr LONG kDeepestLevel = 1000;

// Parent levels come from the control file, so one that no element line has made room for raises a
// failure instead of reading past the vector.
XmlNode& LevelAt(std::vector<XmlNode>& levels, LONG index) {
  if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) {
    Raise(Failure::SubscriptOutOfRange);
  }
  return levels[static_cast<std::size_t>(index)];
}

std::string BaseName(const XmlNode& node) {
  if (node.Type() != XmlNodeType::Element) return {};
  const std::string name = node.Name();
  // Drops a namespace prefix: "a:Key" gives "Key". Without a colon find gives npos, and adding 1
  // wraps to 0, which keeps the whole name.
  return name.substr(name.find(':') + 1);
}

// A repeat of -2 closes block 2. Block 0, the whole file, can't be closed this way, since the
// repeat must be below zero.
bool ClosesBlock(double repeat, SHORT block) { return repeat < 0 && std::fabs(repeat) == block; }

// A whole number written out for a step text, without taking room from the heap.
class NumberText {
 public:
  explicit NumberText(LONG number)
      : size_(static_cast<std::size_t>(
            std::to_chars(text_.data(), text_.data() + text_.size(), number).ptr - text_.data())) {}
  operator std::string_view() const { return {text_.data(), size_}; }

 private:
  // Twelve characters hold the longest 32-bit value, -2147483648, which needs eleven. Keep this
  // member before size_, whose initializer writes into it.
  std::array<char, 12> text_;
  std::size_t size_;
};

}  // namespace

LONG GetGovTalkMode() {
  for (const std::string& name : ComponentFileNames(kMarkerName)) {
    const std::string upper = UpperCase(name);
    if (upper != UpperCase(kMarkerName) && !upper.starts_with(UpperCase(kMarkerName) + ".")) {
      continue;
    }
    // Only the first match counts, and its name must be exact.
    if (name == kMarkerName) return 1;
    if (name == std::string(kMarkerName) + ".tst") return 2;
    return 0;
  }
  return 0;
}

void GovTalkWriter::WriteGovTalkMessage(XmlDocument& document, bool person) {
  Routine routine("WriteGovTalkMessage");
  try {
    routine.Step("initialise");
    state_.govTalkMarker = GetGovTalkMode();
    // Forms data never gets the optional lines through this flag; window messages get them only
    // when no marker file was recognised. A debug conversion writes them regardless, as
    // WriteFromControlFile tests debugFlag too.
    state_.includeOptionalLines =
        state_.sourceMode != SourceMode::FormsData && state_.govTalkMarker == 0;
    routine.Step("createElement");
    XmlNode root = document.CreateElement("GovTalkMessage");
    routine.Step("appendChild");
    document.DocumentNode().AppendChild(root);
    routine.Step("setAttribute");
    root.SetAttribute("xmlns", kGovTalkEnvelopeNamespace);
    routine.Step("WriteEnvelope");
    // Each section is appended as the root's last child, so the order of these calls is the order
    // of the elements in the message.
    WriteEnvelope(root);
    routine.Step("WriteNode - Header");
    WriteNode(person ? "Header" : "HeaderPartnership", "Header", root);
    routine.Step("WriteNode - GovTalkDetails");
    WriteNode(person ? "GovTalkDetails" : "GovTalkDetailsPartnership", "GovTalkDetails", root);
    routine.Step("WriteNode - Body");
    WriteNode(person ? "Body" : "BodyPartnership", "Body", root);
  } catch (...) {
    routine.ReportFailure();
  }
}

void GovTalkWriter::WriteEnvelope(XmlNode& root) {
  Routine routine("WriteEnvelope");
  try {
    routine.Step("AddElement");
    XmlNode version = AddElement("EnvelopeVersion", root);
    routine.Step("appendChild");
    // AddElement returns a null node when its failure was shown and passed over, so the result is
    // tested before text goes in.
    if (version.IsNull()) Raise(Failure::ObjectNotSet);
    version.AppendNewText("2.0");
  } catch (...) {
    routine.ReportFailure();
  }
}

void GovTalkWriter::WriteNode(std::string_view controlFile, std::string_view elementName,
                              const XmlNode& parent) {
  Routine routine("WriteNode");
  try {
    routine.Step("initialise");
    std::vector<XmlNode> levels(1);
    routine.Step("get file path");
    const std::string path = ComponentFilePath(std::string(controlFile) + ".csv");
    routine.Step("AddElement");
    // Level 0 is the section's own element; lines of the control file that name 0 as their parent
    // level land directly under it.
    levels[0] = AddElement(elementName, parent);
    routine.Step("WriteFromControlFile " + QuoteText(path));
    WriteFromControlFile(path, 0, 0, 0, levels);
    // The test is on the element name, not the control file, so it also holds for
    // "BodyPartnership". The header sections keep their empty elements.
    if (elementName == "Body" && !state_.debugFlag) {
      routine.Step("CleanUpNode");
      CleanUpNode(levels[0]);
    }
  } catch (...) {
    routine.ReportFailure();
  }
}

// Writes the lines from index `first` up to the one that closes blockNumber, or to the end of the
// file for block 0. The nested calls for a block share `levels`, so elements they add replace the
// entries at the same level for the caller too.
void GovTalkWriter::WriteFromControlFile(const std::string& path, SHORT blockNumber,
                                         std::size_t first, SHORT instance,
                                         std::vector<XmlNode>& levels) {
  Routine routine("WriteFromControlFile");
  try {
    routine.Step("get file number");
    const FileNumber number;
    routine.Step("open " + QuoteText(path) + " as " + std::to_string(number.Value()));
    SequentialFile file(path);
    // This shared pointer keeps the parsed lines alive for the whole call, even if a nested call
    // finds the file changed and LinesOf puts a new vector in its place. lastElement points into
    // these lines.
    const std::shared_ptr<ControlLines> held = LinesOf(path, file);
    ControlLines& lines = *held;
    routine.Step("seek to file position " +
                 std::to_string(first == 0 ? 1 : lines[first - 1].next));
    const NumberText blockText(blockNumber);
    // Named for every line, so joined once.
    const std::string readStep = "read '" + path + "'";
    // The last element line read here: a block opened later repeats its element.
    const ElementLine* lastElement = nullptr;
    for (std::size_t next = first; next < lines.size();) {
      routine.Step(readStep);
      ReadLineOutcome& read = ReadLine(lines, next);
      const ControlLine& line = read.line;
      routine.Step("check IGNORE_THIS_LINE");
      if (read.ignored) continue;
      if (line.include == 0 && !state_.includeOptionalLines && !state_.debugFlag) continue;
      routine.Step("check E#");
      if (read.elementLine) {
        const ElementLine& element = ElementOf(read, routine);
        if (element.level < 0 || element.level > kDeepestLevel) {
          Raise(Failure::SubscriptOutOfRange);
        }
        // The vector only grows: an element at level 3 with one entry present makes it four long.
        // Entries above the level just written stay until another element line replaces them.
        if (static_cast<std::size_t>(element.level) >= levels.size()) {
          routine.Step("ReDim Preserve");
          levels.resize(static_cast<std::size_t>(element.level) + 1);
        }
        routine.Step("AddElement E#");
        levels[static_cast<std::size_t>(element.level)] =
            AddElement(line.element, ParentOf(read, levels));
        lastElement = &element;
      } else {
        WriteDataLine(read, instance, levels, routine);
      }

      routine.Step({"check Multiple = '", line.repeat, "' against ThisMultiple = ", blockText});
      // The repeat value is looked at after the line has been written, so a closing line still
      // belongs to its block and is written for each instance. A negative value for another block
      // is passed over, 0 means no block, and a positive value opens one.
      if (read.repeat < 0) {
        if (ClosesBlock(read.repeat, blockNumber)) break;
        continue;
      }
      if (read.repeat == 0) continue;
      static const ElementLine kNoElement;
      // `next` goes in by reference and comes back behind the block's closing line, so the loop
      // doesn't write the block once more.
      WriteRepeatBlock(path, lines, next, read, lastElement ? *lastElement : kNoElement, levels,
                       routine);
    }
    routine.Step("close " + QuoteText(path));
  } catch (...) {
    routine.ReportFailure();
  }
}

const GovTalkWriter::ElementLine& GovTalkWriter::ElementOf(ReadLineOutcome& read,
                                                           Routine& routine) {
  // Split on first use and kept with the line, as a block reads its lines once per instance. A
  // source of "E#2#X" gives level 2, and "X" is the name whose instances a repeat block counts.
  // The result is stored only after the level has been converted, so a failure leaves nothing half
  // filled.
  if (!read.element) {
    routine.Step("split E#");
    ElementLine element{0, SplitText(read.line.source, "#")};
    routine.Step("get NewLevel");
    element.level = ToLong(LeadingNumber(PartAt(element.parts, 1)));
    read.element = std::move(element);
  }
  routine.Step("get NewLevel");
  return *read.element;
}

XmlNode& GovTalkWriter::ParentOf(ReadLineOutcome& read, std::vector<XmlNode>& levels) {
  // Converted only when a line is really written, so a bad parent level on a skipped line does no
  // harm.
  if (!read.parentLevel) read.parentLevel = ToLong(NumberOf(read.line.parentLevel));
  return LevelAt(levels, *read.parentLevel);
}

void GovTalkWriter::WriteDataLine(ReadLineOutcome& read, SHORT instance,
                                  std::vector<XmlNode>& levels, Routine& routine) {
  const ControlLine& line = read.line;
  routine.Step({"get box instance count - Multiple = '", line.repeat, "'"});
  // Only a repeat of exactly "!" asks how many instances the box has. A count of 0 writes nothing,
  // except in a debug conversion, which raises it to 1 after printing the real count.
  SHORT count = line.repeat == "!" ? boxes_.GetNumBoxInstances(line.source, instance) : 1;
  if (state_.debugFlag) {
    routine.Step("DebugPrintToFile");
    state_.debugFile.DebugPrintToFile("No. Box Instances For " + line.source + " => " +
                                      std::to_string(count));
    routine.Step("adjust box instance count");
    if (count == 0) count = 1;
  }
  if (!read.box) read.box.emplace(line.source);
  // Wider than the count, so that the count's largest value still ends the loop.
  for (LONG i = 1; i <= count; ++i) {
    routine.Step({"AddData for box instance ", NumberText(i)});
    // Box instances are passed counting from 0: a count of 3 gives 0, 1 and 2.
    boxes_.AddData(ParentOf(read, levels), line.element, *read.box, instance, line.mandatory != 0,
                   static_cast<SHORT>(i - 1));
  }
}

// Writes a block as often as its form or section occurs, then moves `next` past the closing line.
// The name to count comes from the last element line before the block, not from a data line that
// opens it.
void GovTalkWriter::WriteRepeatBlock(const std::string& path, ControlLines& lines,
                                     std::size_t& next, ReadLineOutcome& opening,
                                     const ElementLine& container, std::vector<XmlNode>& levels,
                                     Routine& routine) {
  const SHORT block = ToShort(opening.repeat);
  const std::string& repeatName = PartAt(container.parts, 2);
  SHORT count = RepeatCount(repeatName, routine);
  routine.Step("save file position");
  // Every instance starts again from this index, while `next` itself stays put until the search
  // for the closing line.
  const std::size_t blockStart = next;
  if (state_.debugFlag) {
    routine.Step("DebugPrintToFile");
    state_.debugFile.DebugPrintToFile("No. sForm Instances For " + repeatName + " => " +
                                      std::to_string(count));
    routine.Step("adjust box instance count");
    if (count == 0) count = 1;
  }
  // Wider than the count, so that the count's largest value still ends the loop.
  for (LONG j = 1; j <= count; ++j) {
    // With "!" every instance gets its own copy of the opening line's element.
    if (j > 1 && opening.line.repeat.find('!') != std::string::npos) {
      routine.Step("AddElement " + std::to_string(j));
      levels[static_cast<std::size_t>(container.level)] =
          AddElement(opening.line.element, ParentOf(opening, levels));
    }
    routine.Step("recurse WriteFromControlFile");
    WriteFromControlFile(path, block, blockStart, static_cast<SHORT>(j - 1), levels);
  }
  routine.Step("FindMultiple");
  // The nested calls don't hand back where they stopped, and with a count of 0 there were none, so
  // the closing line is searched for here without writing anything.
  while (next < lines.size()) {
    if (ClosesBlock(ReadLine(lines, next).repeat, block)) break;
  }
}

GovTalkWriter::ReadLineOutcome& GovTalkWriter::ReadLine(ControlLines& lines, std::size_t& next) {
  ReadLineOutcome& outcome = lines[next++];
  // A line that could not be parsed fails only when it is reached, so the lines before it are
  // still written.
  if (outcome.failure) std::rethrow_exception(outcome.failure);
  return outcome;
}

std::shared_ptr<GovTalkWriter::ControlLines> GovTalkWriter::LinesOf(const std::string& path,
                                                                    SequentialFile& file) {
  thread_local std::unordered_map<std::string, ParsedControlFile> parsed;
  ParsedControlFile& entry = parsed[path];
  const std::shared_ptr<const std::string>& bytes = file.Contents();
  // The same pointer means the same contents, and no bytes are compared. If the file was read anew
  // with equal bytes, the parsed lines stay and only the pointer is replaced, which makes the next
  // call quick again.
  if (entry.bytes == bytes) return entry.lines;
  // Read anew by this call: what was parsed holds while the bytes are the same.
  if (!entry.bytes || *entry.bytes != *bytes) {
    auto lines = std::make_shared<ControlLines>();
    // Room for every line at once: growing a vector of this size copies it and faults
    // in fresh pages at every step.
    lines->reserve(std::count(bytes->begin(), bytes->end(), '\n') + 1);
    file.Seek(1);
    while (!file.AtEnd()) {
      // The entry is added before the line is read, so that a failure has a place to be stored for
      // ReadLine to throw.
      ReadLineOutcome& outcome = lines->emplace_back();
      try {
        outcome.line = ReadControlLine(file);
        outcome.elementLine = ContainsIgnoringCase(outcome.line.source, "E#");
        outcome.ignored = outcome.line.parentLevel.find('*') != std::string::npos;
        outcome.repeat = LeadingNumber(outcome.line.repeat);
      } catch (...) {
        // Nothing after a line that could not be read can be reached.
        outcome.failure = std::current_exception();
        break;
      }
      outcome.next = file.Position();
    }
    entry.lines = std::move(lines);
  }
  entry.bytes = bytes;
  return entry.lines;
}

SHORT GovTalkWriter::RepeatCount(const std::string& repeatName, Routine& routine) {
  switch (state_.sourceMode) {
    case SourceMode::FormsData:
      routine.Step("get instance count using GetNumFormInstancesDOZ");
      return ToShort(CountFormContentInstances(state_.formContent, repeatName));
    case SourceMode::WindowMessages:
      routine.Step("get instance count using SendMessage");
      return ToShort(
          static_cast<double>(CountWindowInstances(state_.applicationWindow, repeatName)));
  }
  // A source mode other than these two counts no instances.
  return 0;
}

// Removes empty descendants from the bottom up. In A holding B holding an empty C, C goes first,
// which leaves B empty, so B goes too. A itself, the node passed in, stays. Attributes are not
// looked at, so they don't save an element without content.
void GovTalkWriter::CleanUpNode(XmlNode& element) {
  Routine routine("CleanUpNode");
  try {
    routine.Step("initialise");
    routine.Step("get child node count");
    // The next child is taken before this one may be removed.
    for (XmlNode child = element.FirstChild(), next; child; child = std::move(next)) {
      next = child.NextSibling();
      routine.Step("check child node (1)");
      if (child.HasChildNodes()) {
        routine.Step("CleanUpNode child node");
        CleanUpNode(child);
        routine.Step("check child node (2)");
        // Something below the child survived its own clean-up, so the child is kept.
        if (child.HasChildNodes()) continue;
      }
      routine.Step("check child node text length");
      if (child.HasText()) continue;
      routine.Step("DebugPrintToFile");
      state_.debugFile.DebugPrintToFile("Deleting #" + BaseName(child));
      routine.Step("delete " + QuoteText(BaseName(child)));
      element.RemoveChild(child);
    }
  } catch (...) {
    routine.ReportFailure();
  }
}
