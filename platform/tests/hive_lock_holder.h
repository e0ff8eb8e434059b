#pragma once
// Another connection to a hive's file, holding its lock from construction to Release, as
// another program would: "BEGIN IMMEDIATE" holds it as a writer does, "BEGIN EXCLUSIVE"
// as a commit does, when even readers wait.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

class HiveLockHolder {
 public:
  HiveLockHolder(const std::string& registryFolder, const char* hiveFile, const char* begin) {
    const std::string path = (std::filesystem::path(registryFolder) / hiveFile).string();
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Kept as the registry keeps it, so that this connection's end leaves the journal be.
    EXPECT_EQ(sqlite3_exec(db_, "PRAGMA journal_mode=PERSIST", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~HiveLockHolder() {
    Release();
    sqlite3_close_v2(db_);
  }
  HiveLockHolder(const HiveLockHolder&) = delete;
  HiveLockHolder& operator=(const HiveLockHolder&) = delete;

  void Release() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};
