#pragma once
// Identifiers of the program's commands and texts.

#include "platform/win/types.h"

constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
constexpr UINT ID_HELP_INDEX = 0xE146;
constexpr UINT ID_ABOUT_IMPORTER = 0x800B;
constexpr UINT ID_ABOUT_PROGRAM = 0x800C;

constexpr char kApplicationTitle[] = "Fendrake Lomux";
constexpr char kOleInitFailed[] =
    "OLE initialization failed.  Make sure that the OLE libraries are the correct version.";
constexpr char kUseTheInterview[] =
    "To file your tax return using the internet, choose the appropriate option in the "
    "Fendrake interview.";
// Title, document name, new-file name, filter, filter extension, registry type and name.
constexpr char kDocumentString[] =
    "Fendrake Lomux\n\nKelvo\n\n\nKelvo.Document\nKelvo Document";
constexpr char kMainWindowClass[] = "LomuxWindowClass";
// The program's help page, beside the program.
constexpr char kHelpFileName[] = "FendrakeLomux.html";
constexpr char kProfileRegistryKey[] = "Morvex Works";
