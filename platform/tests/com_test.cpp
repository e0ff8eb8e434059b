/*
 * Exercises the COM layer: GUID text, BSTR strings, the error slot and object creation. GUID tests
 * parse and print one constant and compare both directions. BSTR tests pass raw pointers through a
 * holder, which owns them between calls. Error tests fill the calling thread's slot with
 * ReportError and empty it with GetErrorInfo, so the order of those calls matters. Work that needs
 * a fresh thread runs in one that is joined before the test goes on.
 */
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/guid.h"
#include "platform/com/runtime.h"
#include "platform/text/encoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr GUID kSample = GuidLiteral("{6f1c2b4a-3d5e-4f60-8a7b-9c0d1e2f3a4b}");

std::string DescriptionOf(IErrorInfo* errorInfo) {
  BstrHolder text;
  // The holder owns the BSTR written through Out() and must outlive the conversion on the next
  // line.
  errorInfo->GetDescription(text.Out());
  return AnsiFromBstr(text.Get());
}

TEST(Guid, ReadsEitherCaseAndPrintsUppercase) {
  EXPECT_EQ(kSample.Data1, 0x6F1C2B4Au);
  EXPECT_EQ(kSample.Data2, 0x3D5E);
  EXPECT_EQ(kSample.Data3, 0x4F60);
  const BYTE kData4[8] = {0x8A, 0x7B, 0x9C, 0x0D, 0x1E, 0x2F, 0x3A, 0x4B};
  EXPECT_EQ(std::memcmp(kSample.Data4, kData4, 8), 0);

  CLSID parsed;
  ASSERT_EQ(CLSIDFromString(u"{6F1C2B4A-3D5E-4F60-8A7B-9C0D1E2F3A4B}", &parsed), S_OK);
  EXPECT_EQ(parsed, kSample);
  EXPECT_EQ(TextFromGuid(kSample), "{6F1C2B4A-3D5E-4F60-8A7B-9C0D1E2F3A4B}");

  OLECHAR buffer[kGuidTextLength + 1];
  // The result counts the terminator: 38 characters plus one gives 39. With room for 38 only,
  // nothing fits and the result is 0.
  EXPECT_EQ(StringFromGUID2(kSample, buffer, kGuidTextLength + 1), 39);
  EXPECT_EQ(std::u16string(buffer), u"{6F1C2B4A-3D5E-4F60-8A7B-9C0D1E2F3A4B}");
  EXPECT_EQ(StringFromGUID2(kSample, buffer, kGuidTextLength), 0);
}

TEST(Guid, RejectsBadText) {
  // Besides wrong lengths, these include a full-length text with a hyphen out of place and a
  // non-ASCII digit, U+0664, which must not count as hexadecimal.
  const char16_t* const kBadTexts[] = {
      u"",
      u"6F1C2B4A-3D5E-4F60-8A7B-9C0D1E2F3A4B",
      u"{6F1C2B4A-3D5E-4F60-8A7B-9C0D1E2F3A4}",
      u"{6F1C2B4A-3D5E-4F60-8A7B-9C0D1E2F3A4B0}",
      u"{6F1C2B4G-3D5E-4F60-8A7B-9C0D1E2F3A4B}",
      u"{6F1C2B4A+3D5E-4F60-8A7B-9C0D1E2F3A4B}",
      u"{6F1C2B4A-3D5E-4F60-8A7B9C0D-1E2F3A4B}",
      u"{6F1C2B4A-3D5E-4F60-8A7B-9C0D1E2F3A4\u0664}",
      nullptr,
  };
  for (const char16_t* text : kBadTexts) {
    // Starts from a real value so that the IID_NULL check proves a failed parse overwrites the
    // output.
    IID iid = kSample;
    const std::string shown = text ? AnsiFromUtf16(text) : "null";
    EXPECT_EQ(IIDFromString(text, &iid), CO_E_CLASSSTRING) << shown;
    EXPECT_EQ(iid, IID_NULL);
  }
}

TEST(Bstr, KeepsLengthsAndEmbeddedNuls) {
  struct Case {
    const char* what;
    BstrHolder text;
    std::string bytes;
  };
  const Case kCases[] = {
      {"plain", BstrHolder::Attach(SysAllocString(u"abc")), std::string("a\0b\0c\0", 6)},
      {"embedded NUL", BstrHolder::Attach(SysAllocStringLen(u"a\0b", 3)), std::string("a\0\0\0b\0", 6)},
      {"zeros", BstrHolder::Attach(SysAllocStringLen(nullptr, 2)), std::string(4, '\0')},
      {"odd bytes", BstrHolder::Attach(SysAllocStringByteLen("abc", 3)), "abc"},
      {"null", BstrHolder(), ""},
  };
  for (const Case& c : kCases) {
    const UINT byteLength = SysStringByteLen(c.text.Get());
    EXPECT_EQ(byteLength, c.bytes.size()) << c.what;
    // Whole characters only: the three-byte string has length 3 / 2 = 1.
    EXPECT_EQ(SysStringLen(c.text.Get()), c.bytes.size() / 2) << c.what;
    // A null BSTR counts as empty but has no bytes to read.
    if (!c.text.Get()) continue;
    const char* data = reinterpret_cast<const char*>(c.text.Get());
    EXPECT_EQ(std::string(data, byteLength), c.bytes) << c.what;
    // Two zero bytes follow the counted ones, even after an odd byte length.
    EXPECT_EQ(data[byteLength], 0) << c.what;
    EXPECT_EQ(data[byteLength + 1], 0) << c.what;
  }
}

TEST(Bstr, ReallocatesFromItsOwnText) {
  BstrHolder text(u"hello");
  BSTR raw = text.Detach();
  // The source points into the string being replaced, so its text must be copied before the old
  // block is freed.
  ASSERT_TRUE(SysReAllocString(&raw, raw + 2));
  text = BstrHolder::Attach(raw);
  EXPECT_EQ(text.View(), u"llo");
}

TEST(Bstr, SingleByteTextRoundTripsWithNuls) {
  // The explicit length keeps the NUL inside the text. Byte 0x80 is the euro sign in Windows-1252,
  // hence U+20AC below.
  const std::string ansi("a\0\x80z", 4);
  const BstrHolder text = BstrFromAnsi(ansi);
  EXPECT_EQ(text.View(), std::u16string_view(u"a\0\u20ACz", 4));
  EXPECT_EQ(AnsiFromBstr(text.Get()), ansi);
  EXPECT_EQ(AnsiFromBstr(nullptr), "");
}

TEST(ErrorInfo, GetTakesTheSlot) {
  EXPECT_EQ(ReportError(E_FAIL, "Source", "what went wrong"), E_FAIL);
  ComPtr<IErrorInfo> errorInfo;
  ASSERT_EQ(GetErrorInfo(0, errorInfo.Out()), S_OK);
  EXPECT_EQ(DescriptionOf(errorInfo.Get()), "what went wrong");
  BstrHolder source;
  errorInfo->GetSource(source.Out());
  EXPECT_EQ(source.View(), u"Source");

  // The first call emptied the slot, so this one returns S_FALSE and also clears the pointer held
  // from before.
  EXPECT_EQ(GetErrorInfo(0, errorInfo.Out()), S_FALSE);
  EXPECT_FALSE(errorInfo);
}

TEST(ErrorInfo, EachThreadHasItsOwnSlot) {
  ReportError(E_FAIL, "Source", "main thread");
  std::thread([] {
    ComPtr<IErrorInfo> errorInfo;
    EXPECT_EQ(GetErrorInfo(0, errorInfo.Out()), S_FALSE);
  }).join();
  ComPtr<IErrorInfo> errorInfo;
  ASSERT_EQ(GetErrorInfo(0, errorInfo.Out()), S_OK);
  EXPECT_EQ(DescriptionOf(errorInfo.Get()), "main thread");
}

TEST(ComRuntime, CreationBeforeCoInitializeFails) {
  // A thread of its own, which nothing has initialised.
  std::thread([] {
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(kSample, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               object.OutVoid()),
              CO_E_NOTINITIALIZED);
    EXPECT_FALSE(object);
  }).join();
}

}  // namespace
