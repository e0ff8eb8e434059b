#pragma once
// The IRmark of a return: a weighted sum of the listed boxes, the tax reference and the
// year of assessment make the mark that the message carries, beside the channel
// version. Each routine reports its own failures; when the report is shown it returns
// as if nothing had happened: no box listed, the total unchanged, the mark empty.

#include "filing/converter/ir_mark_boxes.h"
#include "platform/dao/currency.h"
#include "platform/xml/xml_document.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IrMark {
 public:
  IrMark() = default;
  // The box index holds views into the box list.
  IrMark(const IrMark&) = delete;
  IrMark& operator=(const IrMark&) = delete;

  // Replaces the box list with the one beside the component; a list that cannot be
  // read whole leaves none.
  void LoadIRMarkBoxes();
  // Where a box stands in the list that was loaded when it was looked up.
  struct Place {
    unsigned long long list = 0;
    std::optional<std::size_t> entry;  // nothing for a box the list leaves out
  };
  // Every read of a box, with its formatted text. An amount of a listed box adds its
  // size times the box's factor to the total, and one too large to hold fails as an
  // overflow; other texts and boxes add nothing. A reader that reads the same box
  // again may keep its place in `known`, so that it is looked up once per list.
  void UpdateIRMarkValueC(std::string_view form, std::string_view box, std::string_view text,
                          Place* known = nullptr);
  // From the total, the multiplier and the thread's tax reference and year.
  std::string CalculateIRMark() const;
  // The mark into the text of every ChannelRouting's ID and every IRmark element.
  void WriteIRMark(XmlDocument& document) const;
  // The channel version, when there is one, into the text of every Channel's Version.
  void WriteVersion(XmlDocument& document) const;

  // Zeroed by every conversion; the multiplier is 100 or 200 once the return says
  // which kind it is.
  COleCurrency total;
  COleCurrency multiplier;
  // The channel version, set by SetVersion.
  std::string version;

 private:
  std::optional<std::size_t> EntryOf(std::string_view form, std::string_view box) const;

  // A number of its own for every list loaded by any mark.
  unsigned long long list_ = 0;
  std::vector<IrMarkBox> boxes_;
  // The entries of each box id, in the list's order: every box read looks itself up.
  // The ids are views into `boxes_`, made anew whenever it is.
  std::unordered_map<std::string_view, std::vector<std::size_t>> entriesOfBox_;
};
