// A return with every form converted by the online filing component as it ships: its
// own control files, through COM, asking the program's frame in this process for every
// box. The message must be well-formed, in the envelope's namespace and element order,
// and carry each box of a form instance once and every box the program answers.

#include "app/answers/form_tables.h"
#include "app/filing/consumer_return.h"
#include "app/filing/xml_converter_client.h"
#include "app/tests/filing_road_fixture.h"

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace filing_test {
namespace {

constexpr char kEnvelopeNamespace[] = "http://www.govtalk.gov.uk/CM/envelope";

// Each element of the envelope and the children it may hold, in the order they must
// stand; an optional child may be absent, but none may stand out of order.
const std::map<std::string, std::vector<std::string>> kEnvelopeOrder = {
    {"GovTalkMessage", {"EnvelopeVersion", "Header", "GovTalkDetails", "Body"}},
    {"Header", {"MessageDetails", "SenderDetails"}},
    {"MessageDetails",
     {"Class", "Qualifier", "Function", "TransactionID", "AuditID", "CorrelationID",
      "ResponseEndPoint", "Transformation", "GatewayTest", "GatewayTimestamp"}},
    {"SenderDetails", {"IDAuthentication", "X509Certificate", "EmailAddress"}},
    {"IDAuthentication", {"SenderID", "Authentication"}},
    {"Authentication", {"Method", "Role", "Value"}},
    {"GovTalkDetails",
     {"Keys", "TargetDetails", "GatewayValidation", "ChannelRouting", "GovTalkErrors",
      "GatewayAdditions"}},
    {"ChannelRouting", {"Channel", "ID", "Timestamp"}},
    {"Channel", {"URI", "Product", "Version"}},
};

// The envelope elements out of order or unknown to the envelope, as "parent/child".
void CheckEnvelopeOrder(const pugi::xml_node& element, std::vector<std::string>& faults) {
  const auto rule = kEnvelopeOrder.find(element.name());
  if (rule == kEnvelopeOrder.end()) return;
  const std::vector<std::string>& order = rule->second;
  std::size_t next = 0;
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const auto at = std::find(order.begin() + next, order.end(), child.name());
    if (at == order.end()) {
      faults.push_back(std::string(element.name()) + "/" + child.name());
      continue;
    }
    next = static_cast<std::size_t>(at - order.begin()) + 1;
    CheckEnvelopeOrder(child, faults);
  }
}

// Element names that stand twice among the data elements of one container.
void CheckEachBoxOnce(const pugi::xml_node& container, std::vector<std::string>& faults) {
  std::set<std::string> seen;
  for (const pugi::xml_node& child : container.children()) {
    if (child.type() != pugi::node_element) continue;
    if (child.first_child().type() == pugi::node_element) {
      CheckEachBoxOnce(child, faults);
    } else if (!seen.insert(child.name()).second) {
      faults.push_back(std::string(container.name()) + "/" + child.name());
    }
  }
}

// The element name of a box: "Box" and its id, "." as "_" and "/" as "-".
std::string ElementOfBox(std::string_view box) {
  std::string name = "Box";
  for (char c : box) name += c == '.' ? '_' : c == '/' ? '-' : c;
  return name;
}

// Every box id of a table: exact ids, each number of a numbered group, each box of a
// grid section after its prefix.
std::vector<std::string> EveryBoxOf(answers::BoxTable table) {
  std::vector<std::string> ids;
  for (const answers::BoxRule& rule : table) {
    if (rule.numbered != nullptr) {
      for (int n = 1; n <= rule.numbered->last; ++n) ids.push_back(std::string(rule.box) + std::to_string(n));
    } else if (rule.section != nullptr) {
      for (const answers::BoxRule& box : rule.section->boxes) ids.push_back(std::string(rule.box) + std::string(box.box));
    } else {
      ids.emplace_back(rule.box);
    }
  }
  return ids;
}

struct DataLine {
  std::string element;
  std::string repeat;  // the form or section whose instances the line is written for
};

// The data lines of a control file, as "FORM|BOX" with the element they write and the
// repeat name of their parent's element line (empty: written once, as instance 0).
std::multimap<std::string, DataLine> DataLines(const std::string& path) {
  std::multimap<std::string, DataLine> lines;
  std::map<int, std::string> repeatOfLevel;
  std::istringstream text(ReadFile(path));
  for (std::string line; std::getline(text, line);) {
    if (line.ends_with('\r')) line.pop_back();
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
    if (fields.size() != 6 || fields[0].find('*') != std::string::npos) continue;
    if (fields[5].find("E#") != std::string::npos) {
      // "E#level#repeat"
      const std::size_t levelEnd = fields[5].find('#', 2);
      repeatOfLevel[std::stoi(fields[5].substr(2))] =
          levelEnd == std::string::npos ? "" : fields[5].substr(levelEnd + 1);
      continue;
    }
    const std::string source = fields[5].substr(0, fields[5].rfind('|'));
    if (!fields[5].ends_with("|INLINE")) {
      lines.emplace(source, DataLine{fields[2].substr(0, fields[2].find('^')),
                                     repeatOfLevel[std::stoi(fields[0])]});
    }
  }
  return lines;
}

// The sections that only a forms-data return files; the program counts them as 0.
const std::set<std::string> kFormsDataSections = {"SA106.6.2Da", "SA106.6.2Db", "SA108.2"};

TEST(BodyControlFileTest, ReadsEveryAnsweredBoxOnceUnderItsNumberedElement) {
  std::multimap<std::string, DataLine> lines = DataLines(std::string(FILING_DATA) + "/Body.csv");
  std::erase_if(lines, [](const auto& line) {
    return kFormsDataSections.contains(line.second.repeat);
  });
  const std::pair<const char*, answers::BoxTable (*)()> kForms[] = {
      {"SA100", answers::Sa100Boxes}, {"Employment", answers::EmploymentBoxes},
      {"Trade", answers::TradeBoxes}, {"SA102", answers::Sa102Boxes},
      {"SA104", answers::Sa104Boxes}, {"SA105", answers::Sa105Boxes},
      {"SA106", answers::Sa106Boxes}, {"SA107", answers::Sa107Boxes},
      {"SA108", answers::Sa108Boxes}, {"SA109", answers::Sa109Boxes},
  };
  std::size_t answered = 0;
  for (const auto& [form, table] : kForms) {
    for (const std::string& box : EveryBoxOf(table())) {
      const std::string key = std::string(form) + "|" + box;
      ++answered;
      ASSERT_EQ(lines.count(key), 1u) << key;
      EXPECT_EQ(lines.find(key)->second.element, ElementOfBox(box)) << key;
    }
  }
  // And it reads no box that the program does not answer.
  EXPECT_EQ(lines.size(), answered);
}

class FullReturnMessageTest : public FilingRoadTest {
 protected:
  // The component's folder laid out again as installed: its own data in place of the
  // tests'.
  void UseShippedData() { LayOutComponent(component_.Path()); }
};

TEST_F(FullReturnMessageTest, IsAWellFormedEnvelopeCarryingEachAnsweredBoxOnce) {
  UseShippedData();
  ASSERT_EQ(filing::ReadConsumerReturn(View(), CONSUMER_FULL_RETURN), filing::ReadOutcome::Read);
  ComPtr<_XMLConverter> converter;
  ASSERT_EQ(filing::CreateXMLConverter(converter), S_OK);
  const TempFolder output;
  VariantHolder target(output / "message.xml");
  SHORT result = -1;
  ASSERT_EQ(converter->ConvertQxToXML(target, &result), S_OK);
  EXPECT_EQ(result, kConversionWritten);

  pugi::xml_document message;
  const pugi::xml_parse_result parsed = message.load_file((output / "message.xml").c_str());
  ASSERT_TRUE(parsed) << parsed.description();
  const pugi::xml_node root = message.document_element();
  EXPECT_STREQ(root.name(), "GovTalkMessage");
  EXPECT_STREQ(root.attribute("xmlns").value(), kEnvelopeNamespace);
  EXPECT_STREQ(root.child_value("EnvelopeVersion"), "2.0");
  std::vector<std::string> outOfOrder;
  CheckEnvelopeOrder(root, outOfOrder);
  EXPECT_THAT(outOfOrder, testing::IsEmpty());

  const pugi::xml_node header = root.child("Header");
  EXPECT_STREQ(header.child("MessageDetails").child_value("Class"), "HMRC-SA-SA100");
  const pugi::xml_node identity = header.child("SenderDetails").child("IDAuthentication");
  EXPECT_STREQ(identity.child_value("SenderID"), "USERPIN");
  EXPECT_STREQ(identity.child("Authentication").child_value("Value"), "USERPWD");
  const pugi::xml_node details = root.child("GovTalkDetails");
  EXPECT_STREQ(details.child("Keys").first_child().child_value(), "1234567890");
  const pugi::xml_node body = root.child("Body").child("IRenvelope");
  const std::string mark = body.child("IRheader").child_value("IRmark");
  EXPECT_NE(mark, "IRmark");
  EXPECT_EQ(details.child("ChannelRouting").child_value("ID"), mark);

  // Every form the return holds is filed, each box once in each of its instances.
  for (const char* form : {"SA100", "Employment", "Trade", "SA102", "SA104", "SA105", "SA106",
                           "SA107", "SA108", "SA109"}) {
    EXPECT_TRUE(body.child(form)) << form;
  }
  EXPECT_EQ(std::distance(body.children("Employment").begin(), body.children("Employment").end()),
            View().EmployRowCount);
  EXPECT_EQ(std::distance(body.children("Trade").begin(), body.children("Trade").end()),
            View().TradeRowCount);
  std::vector<std::string> twice;
  CheckEachBoxOnce(body, twice);
  EXPECT_THAT(twice, testing::IsEmpty());

  // And every box the program answers for the return stands in it, under its form.
  std::set<std::string> written;  // "FORM|element"
  for (const pugi::xml_node& form : body.children()) {
    for (const pugi::xpath_node& element : form.select_nodes(".//*")) {
      written.insert(std::string(form.name()) + "|" + element.node().name());
    }
  }
  std::vector<std::string> missing;
  for (const auto& [source, line] : DataLines(std::string(FILING_DATA) + "/Body.csv")) {
    const int count = line.repeat.empty() ? 1 : View().CountFormInstances(line.repeat);
    const std::string form = source.substr(0, source.find('|'));
    for (int instance = 0; instance < count; ++instance) {
      // A value of blanks only, such as a cleared text column's, writes no element.
      const bool blank =
          View().GetFormFieldValue(instance, source).find_first_not_of(' ') == std::string::npos;
      if (!blank && !written.contains(form + "|" + line.element)) {
        missing.push_back(source + " #" + std::to_string(instance));
      }
    }
  }
  EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace
}  // namespace filing_test
