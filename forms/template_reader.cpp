// Loading a template file into the form (forms/FORMAT.md). Every count, length and
// offset is checked against the bytes left before it is used, and every allocation it
// sizes against the model's memory budget, so a damaged file fails with the loading
// message, nothing is read past the buffer and the model stays within a multiple of the
// file's size.

#include "forms/buffer_reader.h"
#include "forms/default_logo.h"
#include "forms/file_fonts.h"
#include "forms/form_invisible.h"
#include "forms/pool_check.h"
#include "forms/quiltro_strings.h"
#include "forms/template_check.h"
#include "forms/template_format.h"
#include "forms/template_memory_budget.h"
#include "platform/files/regular_file.h"
#include "platform/gdi/metafile.h"
#include "platform/win/messages.h"
#include "platform/win/presenter.h"
#include "platform/win/string_table.h"
#include "platform/win/wait_cursor.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace template_format;

namespace {

constexpr char kLoadingError[] = "An error occured while loading";
constexpr UINT kMessageType = MB_TASKMODAL | MB_ICONEXCLAMATION;

// Raised inside the reader for any damage; the load turns it into its message.
struct DamagedTemplate {};

void Require(bool sound) {
  if (!sound) throw DamagedTemplate{};
}

void ReadExactly(BufferReader& in, void* destination, std::size_t count) {
  Require(in.Read(destination, count) == count);
}

// Whether `count` items of at least `itemSize` bytes each can still be in the buffer;
// checked before anything is sized by a count from the file.
void RequireRoomFor(const BufferReader& in, std::uint64_t count, std::uint64_t itemSize) {
  Require(count * itemSize <= in.Left());
}

// Sizes an array by a count from the file, once the budget has room for all it reserves.
template <class T>
void SizeByCount(Container::CArray<T>& array, std::size_t count, TemplateMemoryBudget& budget) {
  Require(budget.Take(std::uint64_t{array.CapacityAfterSetSize(count)} * sizeof(T)));
  array.SetSize(count);
}

// Steps shared by every load: the header, then the properties block when the header
// says one follows (its length counts as 0 otherwise).
bool ReadHeaderAndProperties(BufferReader& in, Header& header, DocProperties& properties) {
  properties = DocProperties::New();
  if (in.Read(&header, sizeof header) != sizeof header) return false;
  if (header.headerSize != kHeaderSize) header.propertiesLength = 0;
  in.Read(&properties, std::min<std::size_t>(header.propertiesLength, sizeof properties));
  return true;
}

void TakeGeometry(const Header& header, CDocInfo& doc) {
  doc.defaultStyle = header.defaultStyle;
  doc.defaultFont = header.defaultFont;
  doc.defaultSize = header.defaultSize;
  doc.lineSpacingFromSize = header.lineSpacing == 0;
  doc.lineSpacing = doc.lineSpacingFromSize ? header.defaultSize / 10 : header.lineSpacing;
  doc.pageWidth = header.width;
  doc.pageHeight = header.height;
  doc.inner = {header.innerLeft, header.innerTop, header.width - header.rightMargin,
               header.height - header.bottomMargin};
}

CFontInfo ReadFont(BufferReader& in) {
  std::uint8_t record[kFontRecordSize];
  ReadExactly(in, record, sizeof record);
  const char* face = reinterpret_cast<const char*>(record + 1);
  Require(std::memchr(face, 0, kFaceSize) != nullptr);
  CFontInfo font;
  font.logFont.lfPitchAndFamily = record[0];
  std::memcpy(font.logFont.lfFaceName, face, kFaceSize);
  font.logFont.lfCharSet = record[kFontRecordSize - 1];
  FixFileFont(font.logFont);
  return font;
}

// Gives each font whether the system has its face; true when every face is there.
// Without font metrics nothing can be found missing.
bool CheckFaces(Container::CArray<CFontInfo>& fonts) {
  FontMetrics* metrics = GetFontMetrics();
  bool allFound = true;
  for (CFontInfo& font : fonts) {
    font.faceFound = metrics == nullptr || metrics->FaceFound(font.logFont);
    allFound = allFound && font.faceFound;
  }
  return allFound;
}

void ShowMissingFonts() {
  const HMODULE module = quiltro::QuiltroModule();
  MessageBoxA(nullptr, FindStringResource(module, quiltro::kMissingFontsText),
              FindStringResource(module, quiltro::kMissingFontsCaption), kMessageType);
}

void ReadFonts(BufferReader& in, const Header& header, CDocInfo& doc,
               TemplateMemoryBudget& budget) {
  RequireRoomFor(in, header.fontCount, kFontRecordSize);
  SizeByCount(doc.fonts, header.fontCount, budget);
  for (CFontInfo& font : doc.fonts) font = ReadFont(in);
  if (doc.dataOnly) {
    doc.fonts.RemoveAll();
  } else if (!CheckFaces(doc.fonts)) {
    ShowMissingFonts();
  }
}

void ReadPalette(BufferReader& in, const Header& header, CDocInfo& doc,
                 TemplateMemoryBudget& budget) {
  RequireRoomFor(in, header.paletteCount, kPaletteEntrySize);
  SizeByCount(doc.palette, header.paletteCount, budget);
  for (COLORREF& colour : doc.palette) ReadExactly(in, &colour, sizeof colour);
}

void ReadPageHeader(BufferReader& in, const Header& header, CPage& page, PageHeader& fields) {
  fields = {};
  ReadExactly(in, &fields, kShortPageHeaderSize);
  std::size_t taken = kShortPageHeaderSize;
  if (header.pageHeaderSize >= kPageHeaderSize) {
    ReadExactly(in, reinterpret_cast<std::uint8_t*>(&fields) + taken, kPageHeaderSize - taken);
    taken = kPageHeaderSize;
  }
  // Nothing to skip is no seek, so a page header may end the file.
  const std::size_t rest = header.pageHeaderSize - taken;
  if (rest > 0) {
    Require(in.Seek(static_cast<std::int64_t>(rest), BufferReader::Origin::Cursor) >= 0);
  }
  page.canvasX = fields.canvasX;
  page.canvasY = fields.canvasY;
  page.pageScript = fields.pageScript;
  page.orientation = fields.orientation;
  std::memcpy(page.name, fields.name, sizeof page.name);
}

void ReadShapes(BufferReader& in, const Header& header, unsigned count, CPage& page,
                TemplateMemoryBudget& budget) {
  RequireRoomFor(in, count, header.recordSize);
  SizeByCount(page.shapes, count, budget);
  for (CShape& shape : page.shapes) {
    ReadExactly(in, static_cast<CShapeRecord*>(&shape), header.recordSize);
  }
}

void ReadPool(BufferReader& in, std::size_t length, CPage& page, TemplateMemoryBudget& budget) {
  RequireRoomFor(in, length, 1);
  Require(budget.Take(length));
  std::string bytes(length, '\0');
  ReadExactly(in, bytes.data(), length);
  PoolCheck pool;
  Require(pool.Check(reinterpret_cast<const std::uint8_t*>(bytes.data()), length));
  Require(pool.IsSoundOffset(page.pageScript));
  for (const CShape& shape : page.shapes) {
    if (shape.type == CFormInvisible::ShapeText) {
      Require(pool.IsSoundOffset(shape.textOffset));
    } else if (shape.type == CFormInvisible::ShapeBox) {
      // A box without a value may also say so with 0xFFFF.
      Require(shape.textOffset == 0xFFFF || pool.IsSoundOffset(shape.textOffset));
      Require(pool.IsSoundOffset(shape.scriptOffset));
      Require(pool.IsSoundOffset(shape.iridOffset));
    }
  }
  page.pool.SetData(reinterpret_cast<const std::uint8_t*>(bytes.data()), length);
}

void ReadPicture(BufferReader& in, const CDocInfo& doc, CShape& shape,
                 TemplateMemoryBudget& budget) {
  std::uint32_t length = 0;
  Require(in.ReadU32(length));
  if (length == 0) {
    // Four bytes of file, and the picture holds a copy of the whole logo.
    std::vector<std::uint8_t> logo = ReadDefaultLogo(doc.defaultLogoPath);
    Require(budget.Take(logo.size()));
    shape.metafileBits = std::move(logo);
    return;
  }
  RequireRoomFor(in, length, 1);
  Require(budget.Take(length));
  shape.metafileBits.resize(length);
  ReadExactly(in, shape.metafileBits.data(), length);
  Require(IsMetaFileBits(shape.metafileBits));
}

void ReadPage(BufferReader& in, const Header& header, CDocInfo& doc, CPage& page,
              TemplateMemoryBudget& budget) {
  PageHeader fields;
  ReadPageHeader(in, header, page, fields);
  ReadShapes(in, header, fields.shapeCount, page, budget);
  ReadPool(in, fields.poolLength, page, budget);
  for (CShape& shape : page.shapes) {
    if (shape.type == CFormInvisible::ShapePicture) {
      ReadPicture(in, doc, shape, budget);
    } else {
      shape.wideInstance = shape.instance;
    }
  }
}

// A script cut short by the end of the file is kept as far as it goes.
void ReadFormScript(BufferReader& in, CDocInfo& doc, TemplateMemoryBudget& budget) {
  doc.formScript = Gantry::CStr();
  std::uint32_t length = 0;
  if (!in.ReadU32(length)) return;
  std::string script(std::min<std::size_t>(length, in.Left()), '\0');
  Require(budget.Take(script.size()));
  in.Read(script.data(), script.size());
  doc.formScript.Add(script.data(), static_cast<std::uint32_t>(script.size()));
}

void ReadForm(BufferReader& in, CDocInfo& doc) {
  TemplateMemoryBudget budget(in.Left());  // the whole file is still ahead
  Header header;
  Require(ReadHeaderAndProperties(in, header, doc.properties));
  Require(header.magic == kMagic);
  // The seek must land on a byte: a file that ends with its properties is cut.
  const std::uint64_t formStart = std::uint64_t{header.headerSize} + header.propertiesLength;
  Require(in.Seek(static_cast<std::int64_t>(formStart), BufferReader::Origin::Start) ==
          static_cast<std::int64_t>(formStart));
  // A record must hold at least the type, and a page header the pool length, shape
  // count and canvas offsets.
  Require(header.recordSize >= 1 && header.recordSize <= kShapeRecordSize);
  Require(header.pageHeaderSize >= kShortPageHeaderSize);
  TakeGeometry(header, doc);
  ReadFonts(in, header, doc, budget);
  ReadPalette(in, header, doc, budget);
  RequireRoomFor(in, header.pageCount, header.pageHeaderSize);
  SizeByCount(doc.pages, header.pageCount, budget);
  for (CPage& page : doc.pages) ReadPage(in, header, doc, page, budget);
  if (!doc.dataOnly) ReadFormScript(in, doc, budget);
}

// False for a damaged template, or one whose model the machine would not give memory
// for; what was read is then the caller's to free.
bool ReadSoundForm(BufferReader& in, CDocInfo& doc) {
  try {
    ReadForm(in, doc);
    return true;
  } catch (const DamagedTemplate&) {
    // The caller reports it, or refuses the bytes.
  } catch (const std::bad_alloc&) {
    // Memory the machine would not give fails the load as damage does.
  }
  return false;
}

// False for a file that cannot be opened or read, is larger than any template or finds
// no memory to be read into.
bool ReadTemplateFile(const char* path, std::string& bytes) {
  if (path == nullptr) return false;
  try {
    return ReadRegularFile(path, bytes, TemplateMemoryBudget::kLargestFile) == 0;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

int CFormInvisible::LoadForm(const char* path, bool propertiesOnly) {
  // A file that could not be read is no damaged template: no message.
  std::string bytes;
  if (!ReadTemplateFile(path, bytes)) return 0;
  return LoadFormFromBuffer(bytes.data(), static_cast<unsigned>(bytes.size()), propertiesOnly);
}

int CFormInvisible::LoadFormFromBuffer(const void* data, unsigned size, bool propertiesOnly) {
  CDocInfo& doc = *GetDocInfo();
  std::optional<WaitCursor> waiting;
  if (!doc.dataOnly) waiting.emplace();
  FreeForm();
  BufferReader in(data, size);
  bool loaded = false;
  if (propertiesOnly) {
    Header header;
    loaded = ReadHeaderAndProperties(in, header, doc.properties) &&
             header.headerSize == kHeaderSize && header.propertiesLength != 0;
  } else {
    loaded = ReadSoundForm(in, doc);
  }
  waiting.reset();
  // Reported as a properties-only failure is; freeing the model gives back what the
  // load took.
  if (!loaded) {
    Free();
    MessageBoxA(nullptr, kLoadingError, nullptr, kMessageType);
    return 0;
  }
  if (!propertiesOnly) {
    doc.loaded = true;
    OnFormLoaded();
  }
  return 1;
}

bool LoadsAsTemplate(std::string_view bytes) {
  if (bytes.size() > TemplateMemoryBudget::kLargestFile) return false;
  // Data-only: nothing is measured or shown, and the check reads every part that can fail.
  CDocInfo doc(nullptr, /*dataOnly=*/true);
  BufferReader in(bytes.data(), bytes.size());
  return ReadSoundForm(in, doc);
}
