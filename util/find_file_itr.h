#pragma once
// CFindFileItr walks the entries of one folder that match a search pattern such as
// "/data/forms/*.qvf": the folder is the pattern up to its last "/", the rest a
// wildcard ("*", "?", letters in any case; "*.*" means every entry). The "." and
// ".." entries are never listed. A symbolic link is listed as itself and never
// followed: it never has the folder attribute. A folder or file without write
// permission for its owner is read-only.

#include "platform/win/types.h"
#include "util/expression_search.h"
#include "util/iterator_base.h"

#include <dirent.h>

#include <string>

class CFindFileItr : public CIteratorBase<int> {
 public:
  explicit CFindFileItr(const char* pattern);
  ~CFindFileItr() override;
  CFindFileItr(const CFindFileItr&) = delete;
  CFindFileItr& operator=(const CFindFileItr&) = delete;

  // Non-zero while an entry is current.
  int CurrentItem() override { return found_; }
  int Next(LONG reserved = 0) override;

  const std::string& GetFileName() const { return name_; }
  DWORD GetAttributes() const { return attributes_; }
  // Only the read-only bit is changed: it takes away or gives back the owner's
  // write permission. A symbolic link has none to change and fails.
  BOOL SetAttributes(DWORD attributes);
  // The folder part of the pattern, "/" and the entry's name; the name alone when
  // the pattern has no folder part.
  std::string GetFullPath() const;
  // Ends the walk early.
  void Close();

 private:
  void FindNextMatch();

  int found_ = 0;
  std::string name_;
  DWORD attributes_ = 0;
  DIR* handle_ = nullptr;
  std::string folder_;
  bool hasFolder_ = false;
  bool matchesAll_ = false;
  CExpressionSearch nameMatch_;
};
