// The templates of an individual's return carry titles, labels and outlines for a
// person opening them, but their boxes are what the forms-data road files: the walk
// over each built template must stay the one its golden records.

#include "forms/doc_info.h"
#include "forms/form_invisible.h"
#include "forms/page.h"
#include "forms/shape.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

const char* const kForms[] = {"sa100", "sa101", "sa102", "sa103", "sa104f",
                              "sa105", "sa106", "sa107", "sa108", "sa109"};

std::string TemplatePath(const char* form) {
  return std::string(PERSON_FORM_TEMPLATES) + "/" + form + ".qvf";
}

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
  for (const char* form : kForms) {
    const std::string golden = ReadText(std::string(PERSON_FORM_BOXES) + "/" + form + ".txt");
    ASSERT_FALSE(golden.empty()) << form;
    EXPECT_EQ(BoxWalk(TemplatePath(form)), golden) << form;
  }
}

// The shapes of a loaded template, as qvfgen reads them.
class ShapesOfTemplate : public CFormInvisible {
 public:
  ShapesOfTemplate() : CFormInvisible(DataOnly) {}
  using CFormInvisible::GetDocInfo;
};

// A tick box is the square drawn round its mark: a box reaching past it would be ticked
// by a click beside the square, and its focus fill would cover the page around it.
TEST(PersonForms, EveryTickBoxIsItsSquare) {
  for (const char* form : kForms) {
    ShapesOfTemplate formTemplate;
    ASSERT_TRUE(formTemplate.LoadForm(TemplatePath(form).c_str(), false)) << form;
    int tickBoxes = 0;
    for (const CPage& page : formTemplate.GetDocInfo()->pages) {
      const auto same = [](const CShape& a, const CShape& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
      };
      for (const CShape& box : page.shapes) {
        const unsigned validation = box.boxFlags & CShapeRecord::kValidationMask;
        if (box.type != CFormInvisible::ShapeBox ||
            (validation != CFormInvisible::ValidationTickX &&
             validation != CFormInvisible::ValidationTickY)) {
          continue;
        }
        ++tickBoxes;
        bool drawn = false;
        for (const CShape& square : page.shapes) {
          drawn = drawn || (square.type == CFormInvisible::ShapeRect && same(square, box));
        }
        EXPECT_TRUE(drawn) << form << " box " << box.boxId;
        EXPECT_EQ(box.right - box.left, 45) << form << " box " << box.boxId;
        EXPECT_EQ(box.bottom - box.top, 45) << form << " box " << box.boxId;
      }
    }
    EXPECT_GT(tickBoxes, 0) << form;
  }
}

}  // namespace
