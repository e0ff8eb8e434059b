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
#include <unordered_map>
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
  // From byte `position` to the end of the file, or to the line closing block
  // `blockNumber`. The level table holds the element last made at each level.
  void WriteFromControlFile(const std::string& path, SHORT blockNumber, LONG position,
                            SHORT instance, std::vector<XmlNode>& levels);
  // An element line's level, and its source split at "#": "E", the level, and the form
  // or repeating section whose instances a block opened on the line repeats.
  struct ElementLine {
    LONG level = 0;
    std::vector<std::string> parts;
  };
  struct ReadLineOutcome;
  using ReadLines = std::unordered_map<LONG, ReadLineOutcome>;
  // The line's element line, worked out on its first use.
  const ElementLine& ElementOf(ReadLineOutcome& read, Routine& routine);
  // The element last made at the level the line names as its parent.
  static XmlNode& ParentOf(ReadLineOutcome& read, std::vector<XmlNode>& levels);
  void WriteDataLine(ReadLineOutcome& read, SHORT instance, std::vector<XmlNode>& levels,
                     Routine& routine);
  // Writes the block `opening` opens once per instance of its container's form or
  // section, then reads on past the block's closing line.
  void WriteRepeatBlock(const std::string& path, SequentialFile& file, ReadLines& lines,
                        ReadLineOutcome& opening, const ElementLine& container,
                        std::vector<XmlNode>& levels, Routine& routine);
  SHORT RepeatCount(const std::string& repeatName, Routine& routine);
  // Removes the elements left without content, deepest first.
  void CleanUpNode(XmlNode& element);
  // The control line at the file's position, moving past it. Every block is read once
  // per instance it repeats for, so a line is parsed once, into `lines`, the lines read
  // so far of that file, and then taken as it was read, failure included.
  ReadLineOutcome& ReadLine(SequentialFile& file, ReadLines& lines);
  // The lines read so far of the control file at `path`, open as `file`. They are kept
  // on the thread from call to call while the file's bytes stay the same.
  static ReadLines& LinesOf(const std::string& path, const SequentialFile& file);

  // What a line holds is worked out once. What may fail is worked out on its first use,
  // and again until it succeeds, so that it fails where and when it always has.
  struct ReadLineOutcome {
    ControlLine line;
    bool elementLine = false;
    bool ignored = false;  // the parent level holds "*"
    double repeat = 0;     // the repeat's leading number
    std::optional<LONG> parentLevel;
    std::optional<ElementLine> element;
    LONG next = 0;
    std::exception_ptr failure;
  };
  struct ParsedControlFile {
    std::shared_ptr<const std::string> bytes;
    ReadLines lines;
  };
  ConverterState& state_;
  BoxValues boxes_;
};

// 1 when the first file named "Govtalk.*" beside the component is "Govtalk", 2 when it
// is "Govtalk.tst", else 0.
LONG GetGovTalkMode();
