#include "filing/converter/elements.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "platform/xml/xml_document.h"

XmlNode AddElement(std::string_view specification, const XmlNode& parent) {
  Routine routine("AddElement");
  try {
    routine.Step("initialise");
    const std::vector<std::string> parts = SplitText(specification, "^");
    const std::string& name = PartAt(parts, 0);
    routine.Step("get ownerDocument");
    if (parent.IsNull()) Raise(Failure::ObjectNotSet);
    XmlDocument document = parent.OwnerDocument();
    routine.Step("createElement");
    XmlNode element = document.CreateElement(name);
    routine.Step("appendChild");
    XmlNode(parent).AppendChild(element);
    routine.Step("finish");
    if (parts.size() > 1) {
      routine.Step("SetAttributes");
      SetAttributes(element, parts[1]);
    }
    return element;
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}

void SetAttributes(XmlNode& element, std::string_view list) {
  Routine routine("SetAttributes");
  try {
    routine.Step("initialise");
    for (const std::string& item : SplitText(list, "&")) {
      const std::vector<std::string> pieces = SplitText(item, "=");
      if (pieces.size() < 2) continue;
      routine.Step("setAttribute " + QuoteText(pieces[0]) + " = " + QuoteText(pieces[1]));
      element.SetAttribute(pieces[0], pieces[1]);
    }
  } catch (...) {
    routine.ReportFailure();
  }
}
