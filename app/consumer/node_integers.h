#pragma once
// The integers that the fields of one document node share while the node is walked:
// the row flag its parent hands down, its own row flag, and five more that rules use
// as a second row flag, as remembered row indices or as a count of fields seen.

namespace consumer {

enum class NodeInteger : unsigned char {
  None,
  InheritedRowFlag,
  OwnRowFlag,
  Further1,
  Further2,
  Further3,
  Further4,
  Further5,
};

struct NodeIntegers {
  explicit NodeIntegers(int& inherited) : inheritedRowFlag(inherited) {}

  int& inheritedRowFlag;
  int ownRowFlag = 0;
  int further[5] = {};

  // The integer `which` names; not for NodeInteger::None.
  int& operator[](NodeInteger which);
};

inline int& NodeIntegers::operator[](NodeInteger which) {
  switch (which) {
    case NodeInteger::InheritedRowFlag: return inheritedRowFlag;
    case NodeInteger::OwnRowFlag: return ownRowFlag;
    default: return further[static_cast<int>(which) - static_cast<int>(NodeInteger::Further1)];
  }
}

}  // namespace consumer
