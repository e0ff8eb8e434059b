/*
 * Turns command-line words, handed over one at a time, into a shell command, a file name and start
 * flags. The switch and the file may come in either order, so the choice between new and open
 * waits for the last word.
 */
#include "platform/docview/command_line_info.h"

#include "platform/win/qt_text.h"

void CCommandLineInfo::ParseParam(LPCSTR param, BOOL isFlag, BOOL isLast) {
  const std::string word = param ? param : "";
  if (isFlag) {
    ParseParamFlag(word);
  } else {
    ParseParamNotFlag(word);
  }
  ParseLast(isLast);
}

void CCommandLineInfo::ParseParamFlag(const std::string& flag) {
  // The COM switches are read in any case; the shell's print and DDE switches as written.
  if (flag == "pt") {
    m_nShellCommand = FilePrintTo;
  } else if (flag == "p") {
    m_nShellCommand = FilePrint;
  } else if (flag == "dde") {
    m_nShellCommand = FileDDE;
  } else if (EqualIgnoringCase(flag, "Register") || EqualIgnoringCase(flag, "Regserver")) {
    m_nShellCommand = AppRegister;
  } else if (EqualIgnoringCase(flag, "Unregister") || EqualIgnoringCase(flag, "Unregserver")) {
    m_nShellCommand = AppUnregister;
  } else if (EqualIgnoringCase(flag, "Embedding")) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
    m_nShellCommand = FileNothing;
  } else if (EqualIgnoringCase(flag, "Automation")) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
    m_nShellCommand = FileNothing;
  }
}

void CCommandLineInfo::ParseParamNotFlag(const std::string& word) {
  // Later words are dropped: "a.txt b.txt" keeps "a.txt".
  if (m_strFileName.empty()) m_strFileName = word;
}

void CCommandLineInfo::ParseLast(BOOL isLast) {
  if (!isLast) return;
  // Only the default command changes: "a.txt" alone becomes FileOpen, while "p" with "a.txt" stays
  // FilePrint.
  if (m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
  // Overwrites whatever m_bShowSplash held before.
  m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
