// The templates of an individual's return carry titles, labels and outlines for a
// person opening them, but their boxes are what the forms-data road files: the walk
// over each built template must stay the one its golden records.

#include "forms/form_invisible.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Every box the walk meets, one line each, as the form-content component reads it.
std::string BoxWalk(const std::string& templatePath) {
  CFormInvisible form(CFormInvisible::DataOnly);
  if (!form.LoadForm(templatePath.c_str(), false)) return "cannot load " + templatePath;
  std::ostringstream walk;
  unsigned long cursor = 0;
  CFormInvisible::CBoxDetails details{};
  while (form.EnumBoxDetails(cursor, details)) {
    walk << "page=" << details.page << " id=" << details.boxId
         << " instance=" << details.instance << " validation=" << details.validationType
         << " read-only=" << details.readOnly << " schedule=" << details.scheduleId
         << " irid=" << (details.irId ? details.irId : "(none)") << " script=" << details.script
         << '\n';
  }
  return walk.str();
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(PersonForms, EachTemplatesBoxWalkIsItsGolden) {
  const char* const kForms[] = {"sa100", "sa101", "sa102", "sa103", "sa104f",
                                "sa105", "sa106", "sa107", "sa108", "sa109"};
  for (const char* form : kForms) {
    const std::string golden = ReadText(std::string(PERSON_FORM_BOXES) + "/" + form + ".txt");
    ASSERT_FALSE(golden.empty()) << form;
    EXPECT_EQ(BoxWalk(std::string(PERSON_FORM_TEMPLATES) + "/" + form + ".qvf"), golden) << form;
  }
}

}  // namespace
