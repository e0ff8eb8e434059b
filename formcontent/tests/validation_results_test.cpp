// The validation-results XML made of the document's form entries and the warnings a
// script added: exact text, outcomes, and texts that need escaping.

#include "formcontent/validation_results.h"

#include <gtest/gtest.h>

namespace {

CFormEntry Entry(const char* formName, const char* validationName, std::int32_t instance,
                 const char* userFormName, const char* presetOutcome = "") {
  return {formName, validationName, instance, userFormName, presetOutcome};
}

std::vector<std::unique_ptr<CELSWarning>> Warnings(std::initializer_list<CELSWarning> warnings) {
  std::vector<std::unique_ptr<CELSWarning>> list;
  for (const CELSWarning& warning : warnings)
    list.push_back(std::make_unique<CELSWarning>(warning));
  return list;
}

const char kHead[] = "<?xml version=\"1.0\" standalone=\"no\" ?>\r\n";

TEST(ValidationResultsTest, OneEmptyElementPerFormWithoutWarnings) {
  const std::vector<CFormEntry> entries = {Entry("SA100", "SA100", 0, "SA100"),
                                           Entry("SA101", "Employment", 0, "SA101")};
  // A warning of a form the document has no entry for is shown nowhere.
  EXPECT_EQ(ValidationResultsXml(entries, Warnings({{"SA108", 0, "8.1", 0, "unseen"}}),
                                 "/returns/Jo's \"return\".xml"),
            std::string(kHead) +
                "<ELSValidationResults FormFile=\"/returns/Jo&apos;s &quot;return&quot;.xml\">\r\n"
                "\t<FormResults FormName=\"SA100\" UserFormName=\"SA100\" BrelFormName=\"SA100\" "
                "FormInstance=\"0\" Outcome=\"NoWarnings\" />\r\n"
                "\t<FormResults FormName=\"SA101\" UserFormName=\"SA101\" "
                "BrelFormName=\"Employment\" FormInstance=\"0\" Outcome=\"NoWarnings\" />\r\n"
                "</ELSValidationResults>");
}

TEST(ValidationResultsTest, WarningsOfARepeatingFormInTheirInstanceInCallOrder) {
  const std::vector<CFormEntry> entries = {Entry("SA101", "Employment", 0, "SA101"),
                                           Entry("SA101", "Employment", 1, "SA101")};
  const auto warnings = Warnings({
      {"Employment", 1, "1.8", 0, "first"},
      {"SA100", 1, "1.1", 0, "another form"},
      {"Employment", 1, "1.24", 2, "second"},
  });
  EXPECT_EQ(ValidationResultsXml(entries, warnings, "/r.xml"),
            std::string(kHead) +
                "<ELSValidationResults FormFile=\"/r.xml\">\r\n"
                "\t<FormResults FormName=\"SA101\" UserFormName=\"SA101\" "
                "BrelFormName=\"Employment\" FormInstance=\"0\" Outcome=\"NoWarnings\" />\r\n"
                "\t<FormResults FormName=\"SA101\" UserFormName=\"SA101\" "
                "BrelFormName=\"Employment\" FormInstance=\"1\" Outcome=\"Warnings\">\r\n"
                "\t\r\n"
                "\t<Warning BoxNumber=\"1.8\" BoxInstance=\"0\">\r\n"
                "\t\tfirst\r\n"
                "\t</Warning>\r\n"
                "\t<Warning BoxNumber=\"1.24\" BoxInstance=\"2\">\r\n"
                "\t\tsecond\r\n"
                "\t</Warning>\r\n"
                "\t</FormResults>\r\n"
                "</ELSValidationResults>");
}

TEST(ValidationResultsTest, PresetOutcomesAndEscapedTexts) {
  const std::vector<CFormEntry> entries = {
      Entry("SA100", "SA100", 0, "S\"A<100>"),
      Entry("SA999", "", -1, "SA999", "NoValidation"),
      Entry("Lost.qvf", "", -1, "Lost", "UnknownForm"),
  };
  const auto warnings = Warnings({{"SA100", 0, "1\"&2", 0, "Tax & NI <b>"}});
  EXPECT_EQ(ValidationResultsXml(entries, warnings, "/A&B/r.xml"),
            std::string(kHead) +
                "<ELSValidationResults FormFile=\"/A&amp;B/r.xml\">\r\n"
                "\t<FormResults FormName=\"SA100\" UserFormName=\"S&quot;A&lt;100&gt;\" "
                "BrelFormName=\"SA100\" FormInstance=\"0\" Outcome=\"Warnings\">\r\n"
                "\t\r\n"
                "\t<Warning BoxNumber=\"1&quot;&amp;2\" BoxInstance=\"0\">\r\n"
                "\t\tTax &amp; NI &lt;b&gt;\r\n"
                "\t</Warning>\r\n"
                "\t</FormResults>\r\n"
                "\t<FormResults FormName=\"SA999\" UserFormName=\"SA999\" BrelFormName=\"\" "
                "FormInstance=\"-1\" Outcome=\"NoValidation\" />\r\n"
                "\t<FormResults FormName=\"Lost.qvf\" UserFormName=\"Lost\" BrelFormName=\"\" "
                "FormInstance=\"-1\" Outcome=\"UnknownForm\" />\r\n"
                "</ELSValidationResults>");
}

}  // namespace
