#pragma once
// Writes the GovTalk message of one return into an XML document. The program knows only
// the envelope; each of its three parts (Header, GovTalkDetails, Body) is written from a
// control file beside the component, whose lines name the elements, their nesting,
// their attributes, the boxes that fill them and which of them repeat.

#include "filing/converter/box_values.h"
#include "filing/converter/converter_state.h"
#include "filing/converter/sequential_file.h"
#include "platform/xml/xml_document.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kGovTalkEnvelopeNamespace[] = "http://www.govtalk.gov.uk/CM/envelope";

class Routine;
class SequentialFile;

class GovTalkWriter {
 public:
  explicit GovTalkWriter(ConverterState& state) : state_(state), boxes_(state) {}

  // `person` chooses the person's control files, else the partnership's.
  void WriteGovTalkMessage(XmlDocument& document, bool person);

 private:
  void WriteEnvelope(XmlNode& root);
  void WriteNode(std::string_view controlFile, std::string_view elementName, const XmlNode& parent);
  // From line `first` (counted from 0) to the end of the file, or to the line closing
  // block `blockNumber`. The level table holds the element last made at each level.
  void WriteFromControlFile(const std::string& path, SHORT blockNumber, std::size_t first,
                            SHORT instance, std::vector<XmlNode>& levels);
  // An element line's level, and its source split at "#": "E", the level, and the form
  // or repeating section whose instances a block opened on the line repeats.
  struct ElementLine {
    LONG level = 0;
    std::vector<std::string> parts;
  };
  struct ReadLineOutcome;
  // The lines of a control file in their order; the last holds the failure that
  // stopped its reading, if one did.
  using ControlLines = std::vector<ReadLineOutcome>;
  // The line's element line, worked out on its first use.
  const ElementLine& ElementOf(ReadLineOutcome& read, Routine& routine);
  // The element last made at the level the line names as its parent.
  static XmlNode& ParentOf(ReadLineOutcome& read, std::vector<XmlNode>& levels);
  void WriteDataLine(ReadLineOutcome& read, SHORT instance, std::vector<XmlNode>& levels,
                     Routine& routine);
  // Writes the block `opening` opens once per instance of its container's form or
  // section, then reads on from `next` past the block's closing line.
  void WriteRepeatBlock(const std::string& path, ControlLines& lines, std::size_t& next,
                        ReadLineOutcome& opening, const ElementLine& container,
                        std::vector<XmlNode>& levels, Routine& routine);
  SHORT RepeatCount(const std::string& repeatName, Routine& routine);
  // Removes the elements left without content, deepest first.
  void CleanUpNode(XmlNode& element);
  // The line at `next`, moving past it; a line that could not be read fails again.
  static ReadLineOutcome& ReadLine(ControlLines& lines, std::size_t& next);
  // The lines of the control file at `path`, open as `file`. Every block is read once
  // per instance it repeats for, so the file is parsed once and its lines kept on the
  // thread from call to call while its bytes stay the same. Shared, so that lines read
  // anew never pull those a caller walks from under it.
  static std::shared_ptr<ControlLines> LinesOf(const std::string& path, SequentialFile& file);

  // What a line holds is worked out once. What may fail is worked out on its first use,
  // and again until it succeeds, so that it fails where and when it always has.
  struct ReadLineOutcome {
    ControlLine line;
    bool elementLine = false;
    bool ignored = false;  // the parent level holds "*"
    double repeat = 0;     // the repeat's leading number
    std::optional<LONG> parentLevel;
    std::optional<ElementLine> element;
    // A data line's box specification, split on its first use; views into `line`.
    std::optional<BoxValues::Specification> box;
    LONG next = 0;  // the file position after the line
    std::exception_ptr failure;
  };
  struct ParsedControlFile {
    std::shared_ptr<const std::string> bytes;
    std::shared_ptr<ControlLines> lines;
  };
  ConverterState& state_;
  BoxValues boxes_;
};

// 1 when the first file named "Govtalk.*" beside the component is "Govtalk", 2 when it
// is "Govtalk.tst", else 0.
LONG GetGovTalkMode();
