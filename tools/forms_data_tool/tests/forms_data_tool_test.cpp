// The facts tool run as a program: what it refuses, and that it then writes nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/tests/run_command.h"
#include "util/tests/temp_folder.h"

namespace {

const std::string kTemplates = PERSON_FORM_TEMPLATES;

// Each path is quoted by itself, so that it reaches the tool as one argument whatever characters
// the temporary folder's name holds.
ProcessResult Write(const std::string& facts, const std::string& formsFolder,
                    const std::string& target) {
  return RunCommand(Quoted(FORMS_DATA_TOOL) + " write " + Quoted(facts) + " " +
                    Quoted(formsFolder) + " " + Quoted(target));
}

TEST(FormsDataToolTest, WritesFactsThatAllFindTheirPlace) {
  TempFolder folder;
  const std::string facts =
      folder.Write("facts.txt", "form SA100 SA100\nF300 = Ms Ann Other\n900 = 1234567890\n");
  const ProcessResult result = Write(facts, kTemplates, folder / "return.xml");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // Success is silent, so a warning printed along with exit code 0 would fail the test too.
  EXPECT_EQ(result.output, "");
  // Looking for one text is enough here: had the template dropped the other fact, the tool would
  // have exited with 1.
  EXPECT_NE(ReadBytes(folder / "return.xml").find("Ms Ann Other"), std::string::npos);
}

// A facts file is UTF-8; its texts reach the file as the system's Windows-1252, which
// the binary form holds as they are and the XML form as UTF-8 again.
TEST(FormsDataToolTest, ReadsUtf8FactsAsWindows1252Texts) {
  TempFolder folder;
  // The literal is split before the 5 because a hexadecimal escape takes in all the hexadecimal
  // digits that follow: "\xA35" would be read as one escape.
  const std::string facts =
      folder.Write("facts.txt", "form SA100 SA100\nF300 = Caf\xC3\xA9 \xC2\xA3" "5 Ltd\n");
  const struct {
    const char* target;
    const char* text;
  } kCases[] = {
      {"return.qvd", "Caf\xE9 \xA3" "5 Ltd"},
      {"return.xml", "Caf\xC3\xA9 \xC2\xA3" "5 Ltd"},
  };
  for (const auto& c : kCases) {
    const ProcessResult result = Write(facts, kTemplates, folder / c.target);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The raw bytes are searched, so the é must be the single byte E9 in the binary file and the
    // pair C3 A9 in the XML one.
    EXPECT_NE(ReadBytes(folder / c.target).find(c.text), std::string::npos) << c.target;
  }
}

// Each refusal names what it refuses, exits 1 and writes nothing.
TEST(FormsDataToolTest, RefusesWhatItCannotWriteWholeAndWritesNothing) {
  TempFolder folder;
  const std::string fifo = folder / "fifo";
  // ASSERT, because the cases that use this path prove nothing unless it is a FIFO. An ordinary
  // open of a FIFO for reading waits for a writer, so a tool that opened it that way would hang
  // here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string target = folder / "return.xml";
  // This prefix belongs to the refusals made once the facts have been parsed. A line refused while
  // it is read is reported by file and line alone, without the target.
  const std::string notWritten = "'" + target + "' is not written: ";
  const std::string cannotTake = notWritten + "facts the templates cannot take\n";
  const std::string noPlace = " has no place on the template 'sa100.qvf'";
  const std::string good = folder.Write("good.txt", "form SA100 SA100\nF300 = Ms Ann Other\n");
  const std::string withNul =
      folder.Write("nul.txt", "form SA100 SA100\n900 = 1234567890\nF300 = Ann" +
                                  std::string(1, '\0') + "Other\n");
  const auto facts = [&](const std::string& name, const std::string& text) {
    return folder.Write(name, text);
  };
  // `output` is the expected message without the program's name in front and the line feed at the
  // end, which the loop adds.
  struct Case {
    const char* name;
    std::string facts;
    std::string formsFolder;
    std::string target;
    std::string output;
  };
  const Case kCases[] = {
      {"facts from a device", "/dev/zero", kTemplates, target,
       "Cannot read the file /dev/zero: not a regular file"},
      {"facts from a FIFO", fifo, kTemplates, target,
       "Cannot read the file " + fifo + ": not a regular file"},
      {"an instance beyond 32 bits",
       facts("huge.txt", "form SA100 SA100\n# the box after the last\n900 @2147483647 = 1\n"),
       kTemplates, target,
       folder / "huge.txt" + ":3: the box instance 2147483647 is out of range (0 to 2147483646)"},
      {"facts the template has no place for",
       facts("unplaced.txt",
             "form SA100 SA100\n900 = placed\nNoSuchBox = 1\n900 @1 = 2\n900 3,2 = 3\n"),
       kTemplates, target,
       cannotTake + folder / "unplaced.txt" + ":3: box 'NoSuchBox' @0 0,0" + noPlace + "\n" +
           folder / "unplaced.txt" + ":4: box '900' @1 0,0" + noPlace + "\n" +
           folder / "unplaced.txt" + ":5: box '900' @0 3,2" + noPlace},
      {"an instance after a gap", facts("gap.txt", "form SA100 SA100\n900 @0 = 1\n900 @2 = 3\n"),
       kTemplates, target,
       cannotTake + folder / "gap.txt" +
           ":3: box '900' @2 0,0 follows a gap: the instance before it is not given"},
      {"an unknown form",
       facts("unknown.txt", "form SA100 SA100\nF300 = x\nform SA999 SA999\n1 = x\n"), kTemplates,
       target,
       cannotTake + folder / "unknown.txt" +
           ":3: the forms folder '" + kTemplates + "' has no template for the form 'SA999'"},
      {"no forms folder", good, folder / "missing", target,
       notWritten + "there is no forms folder '" + folder / "missing" + "'"},
      {"a NUL byte in a text, XML", withNul, kTemplates, target,
       withNul + ":3: a NUL byte at column 11"},
      {"a NUL byte in a text, binary", withNul, kTemplates, folder / "return.qvd",
       withNul + ":3: a NUL byte at column 11"},
      {"a control character in a name",
       facts("soh.txt", "form SA100 SA100\nF300 = Ms Ann A\x01" "B Other\n"), kTemplates, target,
       folder / "soh.txt" + ":2: the control character 0x01 at column 16"},
      {"a vertical tab in free text",
       facts("vt.txt", "form SA100 SA100\n11.14 = one\ttab\vtwo\n"), kTemplates, target,
       folder / "vt.txt" + ":2: the control character 0x0B at column 16"},
      {"a form feed, binary", facts("ff.txt", "form SA100 SA100\n11.14 = page\fnext\n"),
       kTemplates, folder / "return.qvd",
       folder / "ff.txt" + ":2: the control character 0x0C at column 13"},
      {"a character Windows-1252 lacks",
       facts("greek.txt", "form SA100 SA100\nF300 = Ann \xCE\xA9mega\n"), kTemplates, target,
       folder / "greek.txt" + ":2: the character U+03A9 at column 12 is not in Windows-1252"},
      {"a Windows-1252 byte among UTF-8, binary",
       facts("stray.txt", "form SA100 SA100\n# priced\nF300 = Caf\xC3\xA9 \xA3" "5\n"),
       kTemplates, folder / "return.qvd",
       folder / "stray.txt" + ":3: the byte 0xA3 at column 13 is not UTF-8"},
      {"an escape character", facts("esc.txt", "form SA100 SA100\nF300 = \x1b[1mAnn\n"),
       kTemplates, target, folder / "esc.txt" + ":2: the control character 0x1B at column 8"},
  };
  for (const Case& c : kCases) {
    const ProcessResult result = Write(c.facts, c.formsFolder, c.target);
    EXPECT_EQ(result.exitCode, 1) << c.name;
    // The whole output is compared, so an extra message or a second problem nobody expected fails
    // the case.
    EXPECT_EQ(result.output, "forms_data_tool: " + c.output + "\n") << c.name;
    // The cases share two target names, which works because a refusal leaves no file behind. A
    // case that did write one would also fail the later cases with the same target.
    EXPECT_FALSE(std::filesystem::exists(c.target)) << c.name;
  }
  // The form-content component words this one; it names the file and leaves it be.
  const ProcessResult intoFifo = Write(good, kTemplates, fifo);
  // These facts are good and all find a place, so the failure comes from saving, after the tool's
  // own checks have passed.
  EXPECT_EQ(intoFifo.exitCode, 1);
  EXPECT_NE(intoFifo.output.find("'" + fifo + "'"), std::string::npos) << intoFifo.output;
  // Had the save put a new file in place of the target, the path would now be a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
