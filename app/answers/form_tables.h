#pragma once
// The box table of each form answered, rules in the order they are tested. A new form
// adds its table here and a line to the form list of box_answers.cpp.

#include "app/answers/box_rule.h"

namespace answers {

BoxTable Sa100Boxes();  // the main return
BoxTable Sa109Boxes();  // non-residence

}  // namespace answers
