#pragma once
// What the standard command line asks for. Words that begin with "/" or "-" are
// switches: Register or Regserver, Unregister or Unregserver, Embedding and Automation
// (in any case), and p, pt and dde (as written) are the library's; others are ignored.
// The first other word is the file to open.

#include "platform/win/types.h"

#include <string>

class CCommandLineInfo {
 public:
  enum ShellCommand {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    FileNothing = -1,
  };

  virtual ~CCommandLineInfo() = default;

  // `param` comes without its "/" or "-"; isLast marks the last word of the line.
  virtual void ParseParam(LPCSTR param, BOOL isFlag, BOOL isLast);

  ShellCommand m_nShellCommand = FileNew;
  BOOL m_bShowSplash = TRUE;
  // Started by COM: nothing is opened, but the program knows how it was started.
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  std::string m_strFileName;

 protected:
  void ParseParamFlag(const std::string& flag);
  void ParseParamNotFlag(const std::string& word);
  void ParseLast(BOOL isLast);
};
