// ff_client: a forms-data return through the online filing component, as an outside
// program calls it: the class is found by its ProgID in the registry, created through
// COM and driven through its interface; failures come back as COM errors.
//
//   ff_client convert <forms-data file> <forms folder> <message file> [partnership]
//   ff_client irmark <forms-data file> <forms folder> [partnership]
//   ff_client file <forms-data file> <forms folder> <Gateway URL> <user ID> -|<password>
//
// "file" converts the return, submits the message and polls until the Gateway gives
// its final answer, then prints it; it exits with 0 only when that answer accepts the
// return. "-" reads the password from standard input, so that it never shows in the
// process list; one given as an argument is wiped from the arguments at once. A
// component that cannot be created is named with the regsvr command that registers its
// library, unless the registry was in use by another program or could not be opened.

#include "filing/converter/form_content_interface.h"
#include "filing/converter/xml_converter_interface.h"
#include "filing/gateway/clamped_wait.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/govtalk_answer.h"
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/runtime.h"
#include "platform/com/variant.h"
#include "platform/files/standard_output.h"
#include "platform/registry/registry_folder.h"
#include "platform/text/shell_word.h"
#include "platform/win/module.h"
#include "platform/win/window.h"

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A COM server this client needs: the online filing component, and the form-content
// component that it creates in turn.
struct Component {
  const char* name;
  const char* progId;
  const char* library;
};

constexpr Component kComponents[] = {
    {"the online filing component (Skeiner's XMLConverter)", kXMLConverterProgId,
     "libSkeiner.so"},
    {"the form-content component (Calyx's FormContent)", kFormContentProgId, "libCalyx.so"},
};

// Enough polls for any answer the Gateway promises; a Gateway that never answers fails.
constexpr int kMostPolls = 30;

class ComFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The description the failing call left, or its HRESULT.
std::string Failure(HRESULT result, const char* call) {
  std::string text = std::string(call) + " failed";
  ComPtr<IErrorInfo> error;
  BstrHolder description;
  if (GetErrorInfo(0, error.Out()) == S_OK && error &&
      SUCCEEDED(error->GetDescription(description.Out())) && description.Get()) {
    text += ": " + AnsiFromBstr(description.Get());
  } else {
    char code[16];
    std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(result));
    text += ": " + std::string(code);
  }
  return text;
}

void Check(HRESULT result, const char* call) {
  if (FAILED(result)) throw ComFailure(Failure(result, call));
}

// The command that registers `library` where this program looks for classes: regsvr and
// the libraries lie beside this program in a build.
std::string RegistrationCommand(const char* library) {
  char program[PATH_MAX] = {};
  GetModuleFileNameA(nullptr, program, sizeof program);
  const std::filesystem::path folder = std::filesystem::path(program).parent_path();
  const std::optional<std::filesystem::path> registry = registry::RegistryFolder();
  return "LOMUX_REGISTRY_DIR=" + ShellWord(registry ? registry->string() : "<folder>") + " " +
         ShellWord((folder / "regsvr").string()) + " " + ShellWord((folder / library).string());
}

// Creates each component's class once, as the work will, so that a class that is not
// registered is told before any work starts, with the commands that register it. Gives
// the online filing component's object.
ComPtr<IUnknown> CreateComponents() {
  std::vector<ComPtr<IUnknown>> objects;
  std::vector<std::string> failures;
  std::vector<std::string> commands;
  for (const Component& component : kComponents) {
    CLSID clsid{};
    BstrHolder progId = BstrFromAnsi(component.progId);
    HRESULT result = CLSIDFromProgID(progId.Get(), &clsid);
    const char* call = "CLSIDFromProgID";
    ComPtr<IUnknown> object;
    if (SUCCEEDED(result)) {
      call = "CoCreateInstance";
      result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                object.OutVoid());
    }
    if (FAILED(result)) {
      failures.push_back(std::string(component.name) + " cannot be created: " +
                         Failure(result, call));
      // A registry in use by another program, or one that cannot be opened, says nothing
      // of what is registered; the one in use would keep the next component waiting as
      // long, and the other would fail it alike.
      if (result == kRegistryInUse || result == kRegistryUnusable) break;
      commands.push_back(RegistrationCommand(component.library));
    }
    objects.push_back(object);
  }
  if (failures.empty()) return objects.front();
  std::string text;
  for (const std::string& failure : failures) text += (text.empty() ? "" : "\n") + failure;
  if (!commands.empty()) {
    text += commands.size() == 1 ? "\nRegister it with:" : "\nRegister them with:";
  }
  for (const std::string& command : commands) text += "\n    " + command;
  throw ComFailure(text);
}

std::string Text(const VARIANT& value) {
  VariantHolder text;
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) return {};
  return AnsiFromBstr(text.bstrVal);
}

ComPtr<_XMLConverter> CreateConverter() {
  ComPtr<_XMLConverter> converter;
  Check(CreateComponents()->QueryInterface(IID__XMLConverter, converter.OutVoid()),
        "QueryInterface");
  // Failures come back to this program rather than to a dialog of the component's.
  VariantHolder yes(LONG{-1});
  Check(converter->ParentHandlesErrors(yes), "ParentHandlesErrors");
  return converter;
}

SHORT Convert(_XMLConverter& converter, const std::string& formsData,
              const std::string& formsFolder, const std::string& message, bool person) {
  VariantHolder source(formsData);
  VariantHolder target(message);
  BstrHolder folder = BstrFromAnsi(formsFolder);
  BSTR folderText = folder.Get();
  VARIANT_BOOL isPerson = person ? VARIANT_TRUE : VARIANT_FALSE;
  VARIANT_BOOL forInterim = VARIANT_TRUE;
  VariantHolder debug{std::string_view()};
  SHORT result = -1;
  Check(converter.ConvertFFToXMLEx(source, target, &folderText, &isPerson, &forInterim, &debug,
                                   &result),
        "ConvertFFToXMLEx");
  return result;
}

std::string IRMark(_XMLConverter& converter, const std::string& formsData,
                   const std::string& formsFolder, bool person) {
  VariantHolder source(formsData);
  BstrHolder folder = BstrFromAnsi(formsFolder);
  BSTR folderText = folder.Get();
  VARIANT_BOOL isPerson = person ? VARIANT_TRUE : VARIANT_FALSE;
  BstrHolder mark;
  Check(converter.CalculateFFIRMarkValue(source, &folderText, &isPerson, mark.Out()),
        "CalculateFFIRMarkValue");
  return AnsiFromBstr(mark.Get());
}

// Why the final answer does not accept the return, in the Gateway's own words where it
// gives them: each error's number and text, as the filing dialog shows them.
std::string Refusal(const std::string& answer) {
  if (!IsGovTalkMessage(answer)) {
    return "the Gateway's answer is no GovTalk message";
  }
  std::vector<std::string> errors = SplitIgnoringCase(answer, "<Error>");
  if (!errors.empty()) errors.erase(errors.begin());
  if (errors.empty()) {
    return "the Gateway's answer, qualifier \"" + GetElementText(answer, "Qualifier") +
           "\", neither accepts the return nor names an error";
  }
  std::string text = "the Gateway refused the return:";
  for (const std::string& error : errors) {
    text += "\n    error " + GetElementText(error, "Number") + ": " + GetElementText(error, "Text");
  }
  return text;
}

// Submits the message and polls where and when the Gateway says; prints the final
// answer. True when it accepts the return.
bool File(_XMLConverter& converter, const std::string& message, const std::string& url,
          const std::string& user, const std::string& password) {
  VariantHolder submitFile(message);
  VariantHolder userId(user);
  VariantHolder userPassword(password);
  VariantHolder submitTo(url);
  VariantHolder pollUrl;
  VariantHolder correlationId;
  LONG pollInterval = 0;
  VariantHolder answer;
  Check(converter.SubmitDirect(submitFile, userId, userPassword, &pollUrl, &correlationId,
                               &pollInterval, submitTo, &answer),
        "SubmitDirect");
  if (IsAcknowledgement(Text(answer))) {
    // Nothing could be polled for without it.
    if (Text(correlationId).empty()) {
      throw ComFailure("the Gateway's acknowledgement names no CorrelationID");
    }
    std::printf("submitted: correlation ID %s\n", Text(correlationId).c_str());
    // The filing can be followed by its ID even when standard output has lost it.
    if (!FlushStandardOutput()) {
      std::fprintf(stderr, "ff_client: submitted: correlation ID %s\n",
                   Text(correlationId).c_str());
    }
  }
  for (int poll = 0; poll < kMostPolls && IsAcknowledgement(Text(answer)); ++poll) {
    // Whatever the Gateway asks, the wait is the filing dialog's.
    Sleep(static_cast<DWORD>(std::chrono::milliseconds(ClampedWait(pollInterval)).count()));
    VariantHolder messageClass{std::string_view()};
    answer.Clear();
    Check(
        converter.DoGatewayPolling(&pollUrl, &correlationId, &pollInterval, &messageClass, &answer),
        "DoGatewayPolling");
  }
  const std::string finalAnswer = Text(answer);
  if (!finalAnswer.empty()) std::printf("%s\n", finalAnswer.c_str());
  if (IsFinalResponse(finalAnswer)) return true;
  std::fflush(stdout);
  if (IsAcknowledgement(finalAnswer)) {
    std::fprintf(stderr, "ff_client: no final answer after %d polls\n", kMostPolls);
  } else {
    std::fprintf(stderr, "ff_client: %s\n", Refusal(finalAnswer).c_str());
  }
  return false;
}

// The first line of standard input; at a terminal it is asked for and not shown as it
// is typed. Nothing when standard input ends before a line.
std::optional<std::string> ReadPassword() {
  termios shown{};
  const bool terminal = tcgetattr(STDIN_FILENO, &shown) == 0;
  if (terminal) {
    std::fputs("Password: ", stderr);
    termios hidden = shown;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
  }
  std::string line;
  const bool read = static_cast<bool>(std::getline(std::cin, line));
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &shown);
    std::fputc('\n', stderr);
  }
  if (!read) return std::nullopt;
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

bool IsFiling(const std::vector<std::string>& args) {
  return args.size() == 6 && args[0] == "file";
}

// The arguments, a filing's password wiped from the process's own: every user of the
// machine reads those in the process list for as long as the filing runs.
std::vector<std::string> TakeArguments(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (IsFiling(args)) std::memset(argv[6], 0, args[5].size());
  return args;
}

int Run(const std::vector<std::string>& args) {
  const bool person = args.back() != "partnership";
  const std::size_t given = args.size() - (person ? 0 : 1);
  if (args[0] == "convert" && given == 4) {
    const SHORT result = Convert(*CreateConverter().Get(), args[1], args[2], args[3], person);
    std::printf("%s\n", result == kConversionWritten
                            ? "written"
                            : "written, but the tax reference is not ten figures");
    return 0;
  }
  if (args[0] == "irmark" && given == 3) {
    std::printf("%s\n", IRMark(*CreateConverter().Get(), args[1], args[2], person).c_str());
    return 0;
  }
  if (IsFiling(args)) {
    const std::optional<std::string> password = args[5] == "-" ? ReadPassword() : args[5];
    if (!password) {
      std::fprintf(stderr, "ff_client: no password on standard input\n");
      return 1;
    }
    const ComPtr<_XMLConverter> converter = CreateConverter();
    const std::string message = args[1] + ".message.xml";
    Convert(*converter.Get(), args[1], args[2], message, true);
    return File(*converter.Get(), message, args[3], args[4], *password) ? 0 : 1;
  }
  std::fprintf(stderr,
               "usage: ff_client convert <forms data> <forms folder> <message> [partnership]\n"
               "       ff_client irmark <forms data> <forms folder> [partnership]\n"
               "       ff_client file <forms data> <forms folder> <URL> <user ID> -|<password>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = TakeArguments(argc, argv);
  TakeOverStandardOutput();
  if (args.empty()) return Run({""});
  if (FAILED(CoInitialize(nullptr))) return 1;
  int status = 1;
  try {
    status = Run(args);
  } catch (const ComFailure& failure) {
    std::fprintf(stderr, "ff_client: %s\n", failure.what());
  }
  CoUninitialize();
  return CloseStandardOutput("ff_client", status);
}
