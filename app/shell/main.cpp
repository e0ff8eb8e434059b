// The filing program. Fendrake starts it with the return file to file:
//   FendrakeLomux "LOMUX=/path/My Return.qvz" [URL=https://...] [IRMARK]

#include "app/shell/converter_app.h"

#include <string>
#include <vector>

namespace {

CBrelConverterApp theApp;

}  // namespace

int main(int argc, char** argv) {
  theApp.SetArguments(std::vector<std::string>(argv, argv + argc));
  return AfxWinMain(argc, argv);
}
