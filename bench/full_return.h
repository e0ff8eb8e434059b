#pragma once
// A Return data in which every box of a form holds a value, for timing the answers.

#include "app/answers/box_rule.h"

#include <string>
#include <vector>

// Gives every member that the table's rules read a value, every element of its
// numbered groups an amount, and the members that the SA100 handlers read a value.
void FillEveryBox(ReturnData& data, answers::BoxTable boxes);

// Every box id of the table: the exact ids, and each number of its numbered groups.
std::vector<std::string> EveryBoxId(answers::BoxTable boxes);
