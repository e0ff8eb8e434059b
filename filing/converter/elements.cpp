/*
 * Turns one element specification of a control file into a node. AddElement takes the name before
 * the first "^", appends the element and hands the list behind the mark to SetAttributes. A
 * failure in either is shown or thrown on by the routine's report.
 */
#include "filing/converter/elements.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"

XmlNode AddElement(std::string_view specification, const XmlNode& parent) {
  Routine routine("AddElement");
  try {
    routine.Step("initialise");
    // The name, and the attribute list after a "^"; anything after a second "^" is left.
    const std::size_t mark = specification.find('^');
    const std::string_view name = specification.substr(0, mark);
    if (specification.empty()) Raise(Failure::SubscriptOutOfRange);
    routine.Step("get ownerDocument");
    if (parent.IsNull()) Raise(Failure::ObjectNotSet);
    routine.Step("createElement");
    XmlNode element = XmlNode(parent).AppendNewElement(name);
    routine.Step("finish");
    if (mark != std::string_view::npos) {
      routine.Step("SetAttributes");
      const std::string_view rest = specification.substr(mark + 1);
      // Without a second "^" find gives npos, and substr then keeps the whole rest.
      SetAttributes(element, rest.substr(0, rest.find('^')));
    }
    return element;
  } catch (...) {
    routine.ReportFailure();
    // Reached only when the failure was shown, not thrown. The caller must allow for the null
    // node: used as a parent here, it raises ObjectNotSet.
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
