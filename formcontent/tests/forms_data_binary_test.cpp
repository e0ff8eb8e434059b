// The binary forms-data file: files of every version built byte by byte, the edges of
// the length and count forms, and damaged files that must fail without reading past
// their end.

#include <gtest/gtest.h>

#include <string>

#include "formcontent/forms_data.h"

namespace {

// Builds a binary file byte by byte, independently of the writer.
class Bytes {
 public:
  // Returns the object itself, as the other builders here do, so that a whole file can be written
  // as one chain of calls.
  Bytes& Byte(std::uint8_t value) {
    bytes_ += static_cast<char>(value);
    return *this;
  }
  // Low byte first: Word(300), which is 0x012C, adds 2C 01.
  Bytes& Word(std::uint16_t value) { return Byte(value & 0xFF).Byte(value >> 8); }
  // Low word first, so Dword(3) adds 03 00 00 00.
  Bytes& Dword(std::uint32_t value) { return Word(value & 0xFFFF).Word(value >> 16); }
  // A text shorter than 255 bytes, with its one-byte length.
  Bytes& Text(const std::string& text) {
    // At 255 this byte would be 0xFF, which opens the longer length forms, and from 256 on the
    // cast would drop the high bits. Longer texts need their prefix built by hand.
    Byte(static_cast<std::uint8_t>(text.size()));
    bytes_ += text;
    return *this;
  }
  // Adds bytes without a length, for parts already built and for texts whose stated length must
  // disagree with what follows.
  Bytes& Raw(const std::string& raw) {
    bytes_ += raw;
    return *this;
  }
  const std::string& Get() const { return bytes_; }

 private:
  std::string bytes_;
};

// One form "SA100" with two fields and the comment "note", in the given version;
// `extra` is the dropped text of version 2, attachments follow from version 3.
std::string SampleFile(std::uint32_t version) {
  Bytes file;
  // Versions 0 and 1 share one layout. Each field is a box number, an instance and a text, and the
  // field count before them is a Word while the form count is a Dword.
  file.Dword(version).Dword(1).Text("SA100").Text("SA100.qvf");
  file.Word(2).Dword(12).Dword(0).Text("abc").Dword(40).Dword(2).Text("x");
  file.Text("note");
  if (version == 2) file.Text("dropped");
  if (version >= 3) file.Word(1).Text("letter").Text("Dear sir");
  return file.Get();
}

// An archive given bytes loads, and one given a name alone, as in Store, collects what is written.
// Serialize serves both directions.
CFormsData Load(const std::string& bytes, const std::string& fileName = "return.qvd") {
  CFormsData data;
  CArchive archive(fileName, bytes);
  data.Serialize(archive);
  return data;
}

std::string Store(CFormsData& data, const std::string& fileName = "return.qvd") {
  CArchive archive(fileName);
  data.Serialize(archive);
  return archive.Stored();
}

// Returns the cause of the archive exception that loading raises, for the caller to compare.
int LoadFailure(const std::string& bytes) {
  try {
    Load(bytes);
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  // The value returned below equals the cause some callers expect, so this recorded failure is
  // what reveals a damaged file that loads.
  ADD_FAILURE() << "a damaged file loaded";
  return CArchiveException::genericException;
}

TEST(FormsDataBinaryTest, ReadsEveryVersion) {
  for (std::uint32_t version : {0u, 1u, 2u, 3u}) {
    CFormsData data;
    // Versions before 3 hold no attachments, so loading them has to empty the map itself;
    // otherwise this entry would survive into the comparison below.
    data.attachments["stale"] = "from before";
    CArchive archive("return.qvd", SampleFile(version));
    data.Serialize(archive);

    ASSERT_EQ(data.forms.size(), 1u) << version;
    const CFormRecord& form = *data.forms[0];
    EXPECT_EQ(form.formCode, "SA100");
    EXPECT_EQ(form.templateName, "SA100.qvf");
    EXPECT_FALSE(form.readOnly);
    const std::map<CFormRecord::FieldKey, std::string> expected = {{{12, 0}, "abc"},
                                                                   {{40, 2}, "x"}};
    EXPECT_EQ(form.fields, expected) << version;
    EXPECT_EQ(data.comment, "note") << version;
    const std::map<std::string, std::string> attachments =
        version >= 3 ? std::map<std::string, std::string>{{"letter", "Dear sir"}}
                     : std::map<std::string, std::string>{};
    EXPECT_EQ(data.attachments, attachments) << version;
    // Nothing may remain. In version 2 this shows that the dropped text was read past, although no
    // member keeps it.
    EXPECT_EQ(archive.BytesLeft(), 0u) << version;
  }
}

TEST(FormsDataBinaryTest, RefusesALaterVersionNamingTheFile) {
  try {
    // SampleFile(4) has the layout of version 3, so the version number alone is the reason to
    // refuse it.
    Load(SampleFile(4), "/tmp/later.qvd");
    FAIL() << "a version 4 file loaded";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    EXPECT_EQ(e.m_strFileName, "/tmp/later.qvd");
    EXPECT_NE(std::string(e.what()).find("/tmp/later.qvd"), std::string::npos) << e.what();
  }
}

TEST(FormsDataBinaryTest, WritesVersion3WithTheTemplateFileNameAlone) {
  CFormsData data;
  auto form = std::make_unique<CFormRecord>();
  form->formCode = "SA100";
  // The sample holds just "SA100.qvf", so the comparison of bytes below passes only if storing
  // strips the folders.
  form->templateName = "C:\\Forms\\SA100.qvf";
  form->SetFieldValue(12, 0, "abc");
  form->SetFieldValue(40, 2, "x");
  data.forms.push_back(std::move(form));
  data.comment = "note";
  data.SetAttachment("letter", "Dear sir");

  EXPECT_EQ(Store(data), SampleFile(3));
}

TEST(FormsDataBinaryTest, TextLengthsRoundTripAcrossEveryPrefixForm) {
  struct Case {
    std::size_t length;
    std::size_t prefixBytes;
  };
  // Both sides of each change of form. Up to 254 the length is one byte; from 255 it is 0xFF and a
  // Word; from 65534 it is 0xFF, 0xFFFF and a Dword. 65534 is 0xFFFE, which the 16-bit form cannot
  // carry. For 254 the file has 4 + 4 + 1 + 254 + 2 = 265 bytes.
  const Case kCases[] = {{254, 1}, {255, 3}, {65533, 3}, {65534, 7}, {65535, 7}};
  for (const Case& c : kCases) {
    CFormsData data;
    data.comment.assign(c.length, 'c');
    const std::string stored = Store(data);
    // version, form count, comment, attachment count
    EXPECT_EQ(stored.size(), 4 + 4 + c.prefixBytes + c.length + 2) << c.length;
    EXPECT_EQ(Load(stored).comment, data.comment) << c.length;
  }
}

TEST(FormsDataBinaryTest, AMapOf65535EntriesRoundTrips) {
  CFormsData data;
  auto form = std::make_unique<CFormRecord>();
  // 65535 is the smallest count that needs the long form, because 0xFFFF in the Word announces a
  // Dword. The instances run through 0, 1 and 2, so that both halves of the key must survive.
  for (std::uint32_t box = 0; box < 65535; ++box) form->SetFieldValue(box, box % 3, "v");
  data.forms.push_back(std::move(form));
  const std::string stored = Store(data);
  // After version, form count and two empty texts: the count 0xFFFF, then 65535.
  EXPECT_EQ(stored.substr(10, 6), Bytes().Word(0xFFFF).Dword(65535).Get());
  EXPECT_EQ(Load(stored).forms[0]->fields, data.forms[0]->fields);
}

TEST(FormsDataBinaryTest, AFileCutAnywhereFails) {
  const std::string file = SampleFile(3);
  // The sample has 71 bytes, so this tries the lengths 0 to 70. A cut between two items must fail
  // just like one inside a number or a text.
  for (std::size_t length = 0; length < file.size(); ++length) {
    EXPECT_EQ(LoadFailure(file.substr(0, length)), CArchiveException::endOfFile) << length;
  }
}

TEST(FormsDataBinaryTest, CountsAndLengthsBeyondTheFileFail) {
  // A sound start of a form, so that the cases using it go wrong at the field count and not
  // earlier.
  const std::string form = Bytes().Text("SA100").Text("SA100.qvf").Get();
  struct Case {
    const char* what;
    std::string bytes;
    int cause;
  };
  // Most cases claim more than the file holds and must report its end. Two values are refused for
  // themselves: a form count of 0xFFFFFFFF, which is -1 when signed, and a 16-bit text length of
  // 0xFFFE. The latter is followed by 70000 bytes, more than the 65534 it would ask for, so a lack
  // of data cannot be the cause.
  const Case kCases[] = {
      {"form count", Bytes().Dword(3).Dword(0x7FFFFFFF).Text("").Get(),
       CArchiveException::endOfFile},
      {"negative form count", Bytes().Dword(3).Dword(0xFFFFFFFF).Text("").Word(0).Get(),
       CArchiveException::genericException},
      {"field count", Bytes().Dword(3).Dword(1).Raw(form).Word(0xFFFF).Dword(0xFFFFFFFF).Get(),
       CArchiveException::endOfFile},
      {"16-bit field count",
       Bytes().Dword(3).Dword(1).Raw(form).Word(2).Dword(1).Dword(0).Text("").Get(),
       CArchiveException::endOfFile},
      {"16-bit text length", Bytes().Dword(3).Dword(0).Byte(0xFF).Word(300).Raw("short").Get(),
       CArchiveException::endOfFile},
      {"32-bit text length",
       Bytes().Dword(3).Dword(0).Byte(0xFF).Word(0xFFFF).Dword(0xFFFFFFF0).Get(),
       CArchiveException::endOfFile},
      {"text length 0xFFFE",
       Bytes().Dword(3).Dword(0).Byte(0xFF).Word(0xFFFE).Raw(std::string(70000, 'x')).Get(),
       CArchiveException::genericException},
      {"attachment count", Bytes().Dword(3).Dword(0).Text("").Word(0xFFFF).Dword(0x10000000).Get(),
       CArchiveException::endOfFile},
  };
  for (const Case& c : kCases) EXPECT_EQ(LoadFailure(c.bytes), c.cause) << c.what;
}

TEST(FormsDataBinaryTest, TheNameOrTheOverrideChoosesTheStoredFormat) {
  struct Case {
    const char* fileName;
    CFormsData::Format formatOverride;
    bool xml;
  };
  // Letter case in the extension does not matter, a name "xml" without a dot has no extension, and
  // an override wins over the name in both directions.
  const Case kCases[] = {
      {"a.qvx", CFormsData::Format::ByExtension, true},
      {"a.XmL", CFormsData::Format::ByExtension, true},
      {"a.QVX", CFormsData::Format::ByExtension, true},
      {"a.qvd", CFormsData::Format::ByExtension, false},
      {"xml", CFormsData::Format::ByExtension, false},
      {"a.xml", CFormsData::Format::Binary, false},
      {"a.qvd", CFormsData::Format::Xml, true},
  };
  for (const Case& c : kCases) {
    CFormsData data;
    data.formatOverride = c.formatOverride;
    // The data is empty, yet both formats still write a header, which is enough to tell them
    // apart.
    const std::string stored = Store(data, c.fileName);
    EXPECT_EQ(stored.starts_with("<?xml"), c.xml) << c.fileName;
    // Loading goes by the first bytes alone.
    EXPECT_NO_THROW(Load(stored, "a.qvd")) << c.fileName;
  }
}

}  // namespace
