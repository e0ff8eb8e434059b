#pragma once
// The registry's folder and hive files are its user's own: made private to that user,
// and used only while they belong to that user or to root and no one else may write
// them. Another user could otherwise name the COM servers this user's programs load.

#include <filesystem>
#include <optional>
#include <string>

namespace registry {

// Makes the folder when missing and narrows it to its owner. Throws RegistryError with
// ERROR_CANTOPEN, keeping the reason for CannotOpenReason, when there is no folder, or
// it cannot be made or entered, or is not the user's own or root's, or others may
// write it.
void OpenPrivateFolder(const std::optional<std::filesystem::path>& folder);

// Makes the hive file when missing, never wider than 0600, and narrows it and SQLite's
// companions of it to their owner. Throws as OpenPrivateFolder does for a file that is
// not the user's own or root's, or that others may write.
void OpenPrivateHiveFiles(const std::string& path);

// Why the registry could not be opened the last time it gave ERROR_CANTOPEN, naming the
// folder or file ("the registry folder /tmp/shared belongs to another user").
std::string CannotOpenReason();

}  // namespace registry
