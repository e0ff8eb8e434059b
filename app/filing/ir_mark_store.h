#pragma once
// Where an IRmark-only run leaves the mark for the consumer product: under
// HKEY_LOCAL_MACHINE\SOFTWARE\Morvex\Morvex Fendrake 2004 Plenary\3011\IRMarks, in
// the default value of a key path made from the return file's absolute path, one
// nested key for each part of the path.

#include "platform/win/types.h"

#include <string>

namespace filing {

inline constexpr char kConsumerProductKey[] =
    "SOFTWARE\\Morvex\\Morvex Fendrake 2004 Plenary\\3011";
inline constexpr char kIRMarksKey[] = "IRMarks";

// "/home/jo/My Returns/2004.qvz" gives "home\jo\My Returns\2004.qvz"; a relative path
// is taken from the current folder, and "." and ".." parts are resolved first.
std::string IRMarkKeyPath(const std::string& returnFilePath);

// What became of a mark to store: `error` is ERROR_SUCCESS when it is in the registry,
// ERROR_FILE_NOT_FOUND when the consumer product's key is missing, else the registry's
// failure. After a failure a mark of another return stored earlier for the file is
// removed where the registry still lets it; `earlierMarkKept` tells when such a mark was
// read and could not be removed. A registry in use by another program
// (ERROR_SHARING_VIOLATION) is neither read nor changed any further.
struct IRMarkStoring {
  LONG error;
  bool earlierMarkKept;
};

// Stores `irmark` (an empty one too, over whatever was there) for the return file
// `name`. "IRMarks" is created when missing; without the consumer product's own key
// nothing is stored. Says nothing: the caller tells the user.
IRMarkStoring StoreIRMark(const std::string& name, const std::string& irmark);

}  // namespace filing
