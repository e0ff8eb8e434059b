/*
 * Maintains the font table and the colour palette held in docInfo_, together with the current
 * font, size, style and colours of the form. AddFont and ReplaceFont turn a face name into a
 * LOGFONTA and note whether that face can be found. SetFont and the colour setters only store
 * indices and values; the tables are not consulted until something measures or draws with them.
 */
#include "forms/form_invisible.h"

#include <cstring>

namespace {

struct FontEntry {
  const char* face;
  int pitchAndFamily;
  int charset;
};

// Added in this order, so that templates naming fonts by index find them.
constexpr FontEntry kCompatibilityFonts[] = {
    {"Times New Roman", 18, 0}, {"Arial", 34, 0},           {"Courier New", 49, 0},
    {"Arial", 34, 0},           {"ITC Stone Sans", 18, 0},  {"Times New Roman", 18, 0},
    {"Times New Roman", 18, 0}, {"Widgebats", 82, 2},       {"Widgebats", 82, 2},
    {"Z: 3 of 9 BarCode", 82, 0},
};

constexpr BYTE kDefaultCharset = 1;
constexpr BYTE kTrueTypePrecision = 4;

LOGFONTA FontOfFace(const char* face) {
  LOGFONTA font{};
  // The zeroed struct supplies the terminator, so an overlong name is cut to LF_FACESIZE - 1
  // characters and a null face leaves the name empty.
  if (face) std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// Data-only forms never ask the system about fonts.
bool FaceFound(const CDocInfo& doc, const LOGFONTA& font) {
  FontMetrics* metrics = GetFontMetrics();
  // The null test must precede the call; without metrics a face counts as found.
  return doc.dataOnly || metrics == nullptr || metrics->FaceFound(font);
}

}  // namespace

// Does not look for an existing entry, so the repeats in kCompatibilityFonts each take a slot and
// later fonts keep their index.
int CFormInvisible::AddFont(const char* face, int pitchAndFamily, int charset) {
  CFontInfo info;
  info.logFont = FontOfFace(face);
  info.logFont.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  info.logFont.lfCharSet = static_cast<BYTE>(charset);
  info.faceFound = FaceFound(*docInfo_, info.logFont);
  return static_cast<int>(docInfo_->fonts.Add(info));
}

void CFormInvisible::AddCompatibilityFonts() {
  for (const FontEntry& font : kCompatibilityFonts) {
    AddFont(font.face, font.pitchAndFamily, font.charset);
  }
}

void CFormInvisible::RemoveFonts() { docInfo_->fonts.RemoveAll(); }

void CFormInvisible::RemovePalette() { docInfo_->palette.RemoveAll(); }

void CFormInvisible::ReplaceFont(int index, const char* face, int height, int weight,
                                 bool italic) {
  if (index < 0 || static_cast<std::size_t>(index) >= docInfo_->fonts.GetSize()) return;
  CFontInfo& info = docInfo_->fonts[index];
  // Starts again from a zeroed LOGFONTA, so the pitch and family given to AddFont are not carried
  // over.
  info.logFont = FontOfFace(face);
  info.logFont.lfHeight = height;
  info.logFont.lfWeight = weight;
  info.logFont.lfItalic = italic;
  info.logFont.lfCharSet = kDefaultCharset;
  info.logFont.lfOutPrecision = kTrueTypePrecision;
  info.faceFound = FaceFound(*docInfo_, info.logFont);
}

void CFormInvisible::SetFont(int index, int size, int style) {
  currentFont_ = index;
  currentSize_ = static_cast<std::int16_t>(size);
  currentStyle_ = style;
}

void CFormInvisible::GetFont(int* index, int* size, int* style) const {
  if (index) *index = currentFont_;
  if (size) *size = currentSize_;
  if (style) *style = currentStyle_;
}

unsigned CFormInvisible::SetForeColour(unsigned paletteIndex) {
  const unsigned previous = foreColour_;
  foreColour_ = paletteIndex;
  return previous;
}

unsigned CFormInvisible::SetBackColour(unsigned paletteIndex) {
  const unsigned previous = backColour_;
  backColour_ = paletteIndex;
  return previous;
}

unsigned CFormInvisible::AddPaletteEntry(COLORREF colour) {
  Container::CArray<COLORREF>& palette = docInfo_->palette;
  for (std::size_t i = 0; i < palette.GetSize(); ++i) {
    // A known colour gives its first index, so a new form returns 1 for kWhite and does not grow.
    if (palette[i] == colour) return static_cast<unsigned>(i);
  }
  return static_cast<unsigned>(palette.Add(colour));
}
