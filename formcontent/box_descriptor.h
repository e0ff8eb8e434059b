#pragma once
// CBoxDescriptor, the descriptor a template box carries as its IR ID: the box's
// identifier on the tax form, then, in braces and separated by commas, tokens that say
// how its content is read, e.g. "3.5{DD,G2}".

#include <cstdint>
#include <string>
#include <string_view>

class CBoxDescriptor {
 public:
  // The type words, named after themselves; 0 when the descriptor has none.
  enum Type : std::int32_t {
    typeNone = 0,
    typePlus = 1,  // "+"
    typeA = 2,
    typeR = 3,
    typeC = 4,
    typeY = 5,
    typeN = 6,
    typeTR = 7,
    typeDD = 8,
    typeMM = 9,
    typeYY = 10,
    typeP = 11,
    typeET = 12,
    typeMS = 13,
    typeNI = 14,
    typeSIG = 15,
  };

  std::int32_t type = typeNone;
  bool groupFlag = false;
  std::int32_t groupNumber = 0;
  bool multiFlag = false;
  std::string boxId;
  bool equalsFlag = false;
  std::string equalsText;
  bool formFlag = false;
  std::string formName;
  bool dozFlag = false;

  // Resets every field, then reads `text`. False for a token that is not known or a
  // missing "}"; what was read before it stays.
  bool Parse(std::string_view text);

 private:
  bool ParseToken(std::string_view token);
};
