#pragma once
// Box specifications turned into message elements. A specification is
// "FORM|BOX|FORMAT" (SA100|F250|MONEY): the box is read from the return's source,
// formatted by its keyword, its reserved characters encoded, counted towards the
// IRmark, and appended as one element, or one per line for free text.

#include "filing/converter/converter_state.h"
#include "platform/xml/xml_node.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class Routine;

class BoxValues {
  struct Box;
  using KeywordRule = std::string (BoxValues::*)(const Box& box);

 public:
  explicit BoxValues(ConverterState& state) : state_(state) {}

  // A specification split once, for every value read by it: a data line's box is read
  // once per instance of its form. Views into the text, which must outlive it.
  class Specification {
   public:
    explicit Specification(std::string_view text);

   private:
    friend class BoxValues;
    std::string_view text_;
    // The three trimmed parts; nothing unless the text has exactly three.
    std::optional<std::array<std::string_view, 3>> parts_;
    std::string keyword_;  // the format, in capitals
    KeywordRule rule_ = nullptr;
    // The box's place in the IRmark's list, kept from read to read.
    mutable IrMark::Place irMarkPlace_;
  };

  // Writes nothing for an empty value unless the line is mandatory or the conversion
  // is a debug one.
  void AddData(const XmlNode& parent, std::string_view elementName,
               const Specification& specification, SHORT formInstance, bool mandatory,
               SHORT boxInstance);
  void AddData(const XmlNode& parent, std::string_view elementName,
               std::string_view specification, SHORT formInstance, bool mandatory,
               SHORT boxInstance) {
    AddData(parent, elementName, Specification(specification), formInstance, mandatory,
            boxInstance);
  }
  // The box instance selects nothing: both sources know form instances only.
  std::string GetValue(std::string_view specification, SHORT formInstance, SHORT boxInstance);
  // How many instances the box has in the form instance. No source can say yet, so
  // this always fails (shown) and gives 0.
  SHORT GetNumBoxInstances(std::string_view specification, SHORT formInstance);

 private:
  struct Box {
    std::string_view form;
    std::string_view box;
    SHORT formInstance;
    IrMark::Place* irMarkPlace = nullptr;  // for the specification's own box only
  };
  struct Keyword {
    const char* name;
    KeywordRule rule;
  };
  static const Keyword kKeywords[];

  std::string ValueOf(const Specification& specification, SHORT formInstance);

  std::string GetBoxContent(std::string_view form, SHORT formInstance, std::string_view box,
                            std::string_view format, IrMark::Place* irMarkPlace);
  std::string ReadBox(const Box& box, std::string_view format = {});
  std::string ReadSource(std::string_view form, SHORT formInstance, std::string_view box,
                         Routine& routine);

  std::string Address(const Box& box);
  std::string Date(const Box& box);
  std::string Inline(const Box& box);
  std::string Money(const Box& box);
  std::string TickBox(const Box& box);
  std::string Split(const Box& box);
  std::string TaxReference(const Box& box);
  std::string NoBarString(const Box& box);
  std::string MaritalString(const Box& box);
  std::string Nino(const Box& box);
  std::string AdditionalInformation(const Box& box);
  std::string Plain(const Box& box);

  ConverterState& state_;
};
