#pragma once
// The box table of each form answered, rules in the order they are tested. A new form
// adds its table here and a line to the form list of box_answers.cpp.

#include "app/answers/box_rule.h"

namespace answers {

BoxTable Sa100Boxes();  // the main return
BoxTable EmploymentBoxes();  // one employment
BoxTable TradeBoxes();  // self-employment
BoxTable Sa102Boxes();  // share schemes
BoxTable Sa104Boxes();  // partnership
BoxTable Sa105Boxes();  // land and property
BoxTable Sa106Boxes();  // foreign
BoxTable Sa107Boxes();  // trusts
BoxTable Sa108Boxes();  // capital gains
BoxTable Sa109Boxes();  // non-residence

}  // namespace answers
