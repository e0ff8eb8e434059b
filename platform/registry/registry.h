#pragma once
// The registry: four hives (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT,
// HKEY_USERS), each kept in one SQLite file in the registry folder. The folder is
// named by the environment variable LOMUX_REGISTRY_DIR, else
// $XDG_DATA_HOME/morvex/registry (~/.local/share/morvex/registry). Key and value
// names compare without regard to ASCII case. A sub-key path splits at "\" into
// nested keys; every other character, "/" and ".." included, is part of a key's
// name, so a path never leaves the key it is opened under. Texts are single-byte
// (cp1252) as the ANSI functions take them.

#include "platform/win/types.h"

#include <string>

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000003)))

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_OUTOFMEMORY = 14;
constexpr LONG ERROR_SHARING_VIOLATION = 32;
constexpr LONG ERROR_DISK_FULL = 112;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_KEY_DELETED = 1018;
constexpr LONG ERROR_CANTOPEN = 1011;
constexpr LONG ERROR_CANTREAD = 1012;
constexpr LONG ERROR_CANTWRITE = 1013;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
// Texts each ending in a NUL, with one more NUL after the last; stored as given.
constexpr DWORD REG_MULTI_SZ = 7;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Security attributes, access masks, options and key classes are accepted and
// ignored. Failures are reported as error codes only. A registry folder that cannot be
// made or entered, or a folder or hive file that belongs to another user than this one
// or root, or that others may write, gives ERROR_CANTOPEN on every call, whatever the
// key or value; RegistryErrorText tells which and why. A store that cannot otherwise be
// opened, read or written gives ERROR_CANTREAD or ERROR_CANTWRITE, or ERROR_DISK_FULL
// when its file system has no room for a write. A hive that another program (or another
// thread's RegistryTransaction) holds for longer than the lock wait gives
// ERROR_SHARING_VIOLATION, whether or not the key or value asked for is there. A handle
// that was closed, or opened before RegistryReset, gives ERROR_INVALID_HANDLE; a key
// deleted since it was opened gives ERROR_KEY_DELETED.
struct SECURITY_ATTRIBUTES;

// A null or empty sub-key opens a new handle to `key` itself.
LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                     REGSAM access, SECURITY_ATTRIBUTES* security, PHKEY result,
                     LPDWORD disposition);
LONG RegCloseKey(HKEY key);

// A null or empty value name addresses the key's default value. REG_SZ and
// REG_EXPAND_SZ are stored with a terminating NUL (added when missing); REG_DWORD
// takes exactly 4 bytes. A null data buffer asks for the size only; a buffer too small
// gives ERROR_MORE_DATA with the size needed.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize);
LONG RegDeleteValueA(HKEY key, LPCSTR valueName);

// The default value of a sub-key, as text; one never set reads as "". RegSetValueA
// takes REG_SZ only, creates the sub-key when missing and stores `data` up to its NUL
// (dataSize is not used).
LONG RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR data, LONG* dataSize);
LONG RegSetValueA(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD dataSize);

// Deletes a key that has no sub-keys (else ERROR_ACCESS_DENIED); the sub-key must
// name at least one key.
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);
// Deletes a key with all its sub-keys and values; a null sub-key empties `key` itself.
LONG RegDeleteTreeA(HKEY key, LPCSTR subKey);

// Enumerate in creation order; ERROR_NO_MORE_ITEMS past the last. Name sizes count
// characters: the buffer needs room for the NUL, and the length returned leaves it out;
// a name buffer too small gives ERROR_MORE_DATA. The class comes back empty and
// lastWriteTime is not filled.
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                   LPSTR keyClass, LPDWORD classSize, void* lastWriteTime);
LONG RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize,
                   LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);

// The text of a REG_SZ or REG_EXPAND_SZ value, which ends at its first NUL as Windows
// reads it. A value of another type gives ERROR_FILE_NOT_FOUND, as one that is not there;
// `text` is set on success only.
LONG ReadRegistryText(HKEY key, LPCSTR valueName, std::string& text);

// What a registry error code means, in a few words for a message ("there is not enough
// space on the disk"); for ERROR_CANTOPEN, why the registry could not be opened, naming
// its folder or file.
std::string RegistryErrorText(LONG error);
// The same, and for a registry in use by another program that trying again once that
// program has finished may succeed: for messages whose reader can do just that.
std::string RegistryErrorTextForRetry(LONG error);

// Closes every hive file, so that the next call reads LOMUX_REGISTRY_DIR afresh.
// Tests call it after pointing the variable at a new folder; open keys become invalid.
void RegistryReset();
