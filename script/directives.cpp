// The directives "#include", "#hint", "#define" and "#undef", met wherever a
// function definition or a statement may stand.

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/files/regular_file.h"
#include "script/compilation.h"
#include "script/script_file_limit.h"

namespace Tolk {
namespace {

// The file's canonical path, so that one file reached by two names is one file.
std::string CanonicalPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// 1 plus the line feeds before the middle of the token's span.
int LineOfToken(const CLexer& lexer) {
  const std::string_view text = lexer.GetScannedText();
  const std::size_t middle = lexer.GetTokenOffset() + lexer.GetTokenLength() / 2;
  int line = 1;
  for (std::size_t i = 0; i < middle && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

}  // namespace

bool CCompilation::CompileDirective() {
  if (!IsOperator("#")) return false;
  NextUnreplaced();
  if (IsWord("Include")) {
    CompileInclude();
  } else if (IsWord("Hint")) {
    CompileHint();
  } else if (IsWord("Define")) {
    CompileDefine();
  } else if (IsWord("Undef")) {
    CompileUndefine();
  } else {
    throw kSyntaxError;
  }
  return true;
}

// Names are joined with "/"; a name that starts with one is a full path already.
std::string CCompilation::JoinIncludeFolder(const std::string& name) const {
  const std::string& folder = scriptor_.includeFolder;
  if (folder.empty() || name.starts_with('/')) return name;
  return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

void CCompilation::CompileInclude() {
  Next();
  if (Kind() != kStringLiteral) ThrowExpecting("String");
  const std::string path = JoinIncludeFolder(Token());
  const IncludedFile& file = ReadIncludedFile(path);
  BringIn(file.text.size(), "Cannot include file ", Token());
  CompileIncludedText(path, file);
  Next();
}

// A file is read once in a compile, however often it is included: reading it and
// resolving its path again would cost far more than compiling a small file.
const CCompilation::IncludedFile& CCompilation::ReadIncludedFile(const std::string& path) {
  const auto known = includedFiles_.find(path);
  if (known != includedFiles_.end()) return known->second;
  IncludedFile file{CanonicalPath(path), {}};
  if (ReadRegularFile(path, file.text, kMaxScriptFileBytes) != 0) {
    ThrowText("Cannot include file " + Token());
  }
  // The text ends at its first NUL, as a loaded text file does.
  file.text.resize(std::strlen(file.text.c_str()));
  return includedFiles_.emplace(path, std::move(file)).first->second;
}

// The included text is compiled in place of the directive: at the top level as
// directives and function definitions, inside a body as statements. A failure in
// it is reported once, at the innermost file, as "path(line) : error message";
// a file that is already being included is refused, so a cycle cannot recurse.
void CCompilation::CompileIncludedText(const std::string& path, const IncludedFile& file) {
  NestingGuard guard(*this);
  for (const std::string* including : includeStack_) {
    if (*including == file.canonicalPath) ThrowText("Cannot include file " + Token());
  }
  CLexer::State outer = lexer_.Save();
  includeStack_.push_back(&file.canonicalPath);
  ++includeDepth_;
  try {
    lexer_.SetText(file.text);
    Next();
    if (current_) {
      while (CompileStatement()) {
      }
    } else {
      while (Kind() != kNoToken && (CompileDirective() || CompileTopLevelItem())) {
      }
    }
    if (Kind() != kNoToken) throw kSyntaxError;
  } catch (ErrorCode code) {
    --includeDepth_;
    includeStack_.pop_back();
    if (code == kStoppedByUser || reportedInclude_) {
      lexer_.Restore(std::move(outer));
      throw;
    }
    const char* message =
        code == kFormattedText ? scriptor_.errorText_.c_str() : GetErrorMessage(code);
    const std::string report =
        path + "(" + std::to_string(LineOfToken(lexer_)) + ") : error " + message;
    lexer_.Restore(std::move(outer));
    reportedInclude_ = true;
    ThrowText(report);
  }
  --includeDepth_;
  includeStack_.pop_back();
  lexer_.Restore(std::move(outer));
}

void CCompilation::CompileHint() {
  Next();
  if (Kind() != kStringLiteral) ThrowExpecting("String");
  const std::string path = JoinIncludeFolder(Token());
  std::uint64_t size = 0;
  if (RegularFileSize(path, size) != 0) ThrowText("Cannot include file " + path);
  scriptor_.hintTotal_ += size;
  Next();
}

}  // namespace Tolk
