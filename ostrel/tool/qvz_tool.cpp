// qvz_tool write <description.txt> <out.qvz>: writes a .qvz file from a description.
// qvz_tool dump <file.qvz>: prints the file as a description.
// Descriptions are UTF-8 text.

#include "ostrel/format/qvz_reader.h"
#include "ostrel/tool/description_reader.h"
#include "ostrel/tool/description_writer.h"
#include "ostrel/tool/xml_layout.h"
#include "platform/files/standard_output.h"
#include "platform/text/encoding.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr char kUsage[] =
    "usage: qvz_tool write <description.txt> <out.qvz>\n"
    "       qvz_tool dump <file.qvz>\n";

std::string ReadTextFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(file), {});
  if (!file.is_open() || file.bad()) throw std::runtime_error("cannot read '" + path + "'");
  return text;
}

void Write(const std::string& descriptionPath, const std::string& qvzPath) {
  XmlDocument xml = XmlFromDescription(AnsiFromUtf8(ReadTextFile(descriptionPath)));
  ReadQvz(xml);  // refuses what the engine would refuse
  LayOutXml(xml);
  xml.Save(qvzPath, XmlLineEnds::Exact);  // a CR of a value comes back as a CR
}

void Dump(const std::string& qvzPath) {
  const XmlDocument xml = LoadQvzXml(qvzPath);
  ReadQvz(xml);  // refuses what the engine would refuse
  std::cout << Utf8FromAnsi(DescriptionFromXml(xml));
}

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (!((command == "write" && argc == 4) || (command == "dump" && argc == 3))) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    if (command == "write") {
      Write(argv[2], argv[3]);
    } else {
      Dump(argv[2]);
    }
  } catch (const std::exception& error) {
    std::cerr << "qvz_tool: " << error.what() << '\n';
    return 1;
  }
  return CloseStandardOutput("qvz_tool", 0);
}
