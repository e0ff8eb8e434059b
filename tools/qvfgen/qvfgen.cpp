// qvfgen build <description.xml> <template.qvf>: builds a form template from its
// readable description.
// qvfgen describe <template.qvf> <description.xml>: writes a template's description.
// The description is written in README.md beside this file.

#include "platform/win/headless_presenter.h"
#include "platform/xml/xml_document.h"
#include "tools/qvfgen/build_template.h"
#include "tools/qvfgen/describe_template.h"
#include "tools/qvfgen/description_error.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Build(const std::string& descriptionPath, const std::string& templatePath) {
  XmlDocument description;
  description.SetPreserveWhitespace(true);
  if (!description.Load(descriptionPath)) {
    const XmlParseError& error = description.ParseError();
    std::fprintf(stderr, "qvfgen: %s:%ld: %s\n", descriptionPath.c_str(), error.line,
                 error.reason.c_str());
    return kExitFailure;
  }
  DescribedForm form;
  BuildTemplate(description, form);
  if (const std::string reason = form.SaveAsWithReason(templatePath.c_str()); !reason.empty()) {
    std::fprintf(stderr, "qvfgen: %s could not be saved: %s\n", templatePath.c_str(),
                 reason.c_str());
    return kExitFailure;
  }
  return 0;
}

int Describe(const std::string& templatePath, const std::string& descriptionPath) {
  DescribedForm form;
  // A damaged template has shown its message on standard error.
  if (!form.LoadForm(templatePath.c_str(), false)) {
    std::fprintf(stderr, "qvfgen: %s could not be loaded\n", templatePath.c_str());
    return kExitFailure;
  }
  DescribeTemplate(form).Save(descriptionPath);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string_view(argv[1]) != "build" && std::string_view(argv[1]) != "describe")) {
    std::fprintf(stderr,
                 "usage: qvfgen build <description.xml> <template.qvf>\n"
                 "       qvfgen describe <template.qvf> <description.xml>\n");
    return kExitUsage;
  }
  // Nobody watches a tool's message boxes: they go to standard error.
  HeadlessPresenter presenter({}, std::cerr);
  SetPresenter(&presenter);
  try {
    return std::string_view(argv[1]) == "build" ? Build(argv[2], argv[3]) : Describe(argv[2], argv[3]);
  } catch (const DescriptionError& error) {
    std::fprintf(stderr, "qvfgen: %s\n", error.what());
  } catch (const XmlError& error) {
    std::fprintf(stderr, "qvfgen: %s\n", error.what());
  } catch (const std::bad_alloc&) {
    // A load never throws it; the description of a very large form can.
    std::fprintf(stderr, "qvfgen: out of memory\n");
  }
  return kExitFailure;
}
