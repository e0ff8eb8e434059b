#pragma once
// Members of nested collections named by dotted keys, "OtherInfo.Details.Signatory.Name":
// every part but the last names a collection, the last a plain "String" member. Names
// may hold spaces and are matched without regard to case.

#include <string_view>

#include "import/collection.h"

// The member the key names, made with the collections leading to it when missing.
// `created` is 1 when the member itself was made, else 0. Null when a part before the
// last names a plain member, or when memory runs out.
CMember* FindOrCreateMember(CCollection& collection, std::string_view key, int& created);
// FindOrCreateMember; a member it made gets `text` as its value.
CMember* EnsureMemberText(CCollection& collection, std::string_view key, std::string_view text);
// As EnsureMemberText, with "1" for a non-zero flag and "0" otherwise.
CMember* EnsureMemberFlag(CCollection& collection, std::string_view key, int flag);
