#include "forms/stand_in_fonts.h"

#include "platform/text/encoding.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <vector>

namespace {

#define LIBERATION "/usr/share/fonts/truetype/liberation2/"
#define DEJAVU "/usr/share/fonts/truetype/dejavu/"

// The tick-mark face holds a cross at "X" and a tick at "Y"; its stand-in family keeps
// them among its dingbats.
constexpr MovedCharacter kTickMarks[] = {{'X', u'\u2718'}, {'Y', u'\u2714'}};

// Liberation fonts share the metrics of the faces they stand in for; the rest are only
// alike. No free Code 39 font exists, so bar codes show as their letters.
constexpr StandInFont kStandInFonts[] = {
    {"Times New Roman", "Liberation Serif", false,
     {LIBERATION "LiberationSerif-Regular.ttf", LIBERATION "LiberationSerif-Bold.ttf",
      LIBERATION "LiberationSerif-Italic.ttf", LIBERATION "LiberationSerif-BoldItalic.ttf"}, {}},
    {"Arial", "Liberation Sans", false,
     {LIBERATION "LiberationSans-Regular.ttf", LIBERATION "LiberationSans-Bold.ttf",
      LIBERATION "LiberationSans-Italic.ttf", LIBERATION "LiberationSans-BoldItalic.ttf"}, {}},
    {"Courier New", "Liberation Mono", false,
     {LIBERATION "LiberationMono-Regular.ttf", LIBERATION "LiberationMono-Bold.ttf",
      LIBERATION "LiberationMono-Italic.ttf", LIBERATION "LiberationMono-BoldItalic.ttf"}, {}},
    {"ITC Stone Sans", "DejaVu Sans", false,
     {DEJAVU "DejaVuSans.ttf", DEJAVU "DejaVuSans-Bold.ttf", DEJAVU "DejaVuSans-Oblique.ttf",
      DEJAVU "DejaVuSans-BoldOblique.ttf"}, {}},
    {"Widgebats", "DejaVu Sans", true, {DEJAVU "DejaVuSans-Bold.ttf"}, kTickMarks},
    {"Z: 3 of 9 BarCode", "DejaVu Sans Mono", false, {DEJAVU "DejaVuSansMono.ttf"}, {}},
};

#undef LIBERATION
#undef DEJAVU

struct Installed {
  const StandInFont* font;
  std::vector<int> fileIds;
};

std::vector<Installed> gInstalled;

// The library's unload step; it goes before the list above it.
struct Unloader {
  ~Unloader() { RemoveStandInFonts(); }
} gUnloader;

}  // namespace

const StandInFont* FindStandInFont(const QString& face) {
  for (const StandInFont& font : kStandInFonts) {
    if (face.compare(QLatin1String(font.face), Qt::CaseInsensitive) == 0) return &font;
  }
  return nullptr;
}

std::u16string StandInCharacters(const StandInFont* font, std::string_view text) {
  std::u16string characters = Utf16FromAnsi(text);
  if (font == nullptr) return characters;
  // Each byte is one character of the code page, so positions match.
  for (std::size_t i = 0; i < text.size(); ++i) {
    for (const MovedCharacter& moved : font->moved) {
      if (text[i] == moved.code) characters[i] = moved.standIn;
    }
  }
  return characters;
}

bool InstallStandInFont(const StandInFont& font) {
  for (const Installed& installed : gInstalled) {
    if (installed.font == &font) return true;
  }
  Installed installed{&font, {}};
  bool registered = true;
  for (const char* file : font.files) {
    if (file == nullptr) break;
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    if (id < 0) {
      registered = false;
    } else {
      installed.fileIds.push_back(id);
    }
  }
  QFont::insertSubstitution(QString::fromLatin1(font.face), QString::fromLatin1(font.family));
  gInstalled.push_back(std::move(installed));
  return registered;
}

void RemoveStandInFonts() {
  // Without an application the process is ending and Qt's font state may be gone.
  if (qGuiApp != nullptr) {
    for (const Installed& installed : gInstalled) {
      for (int id : installed.fileIds) QFontDatabase::removeApplicationFont(id);
      QFont::removeSubstitutions(QString::fromLatin1(installed.font->face));
    }
  }
  gInstalled.clear();
}
