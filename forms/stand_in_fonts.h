#pragma once
// The faces templates name that this system has no font of its own for, and the free
// fonts standing in for them. When the font system does not already give a face's
// stand-in, its files are registered for this process only and the face is mapped to
// the stand-in family; nothing is written anywhere.

#include <QString>

#include <span>
#include <string>
#include <string_view>

// A character the face holds at one code and its stand-in at another.
struct MovedCharacter {
  char code;         // where the face holds it
  char16_t standIn;  // where the stand-in holds it
};

struct StandInFont {
  const char* face;            // as templates name it
  const char* family;          // the font that stands in for it
  bool bold;                   // the stand-in is drawn bold in every style
  const char* files[4];        // its font files; unused entries null
  std::span<const MovedCharacter> moved;  // characters it keeps at other codes
};

// The stand-in of `face` (letter case ignored), or null when it has none.
const StandInFont* FindStandInFont(const QString& face);

// The characters `text`, in the system's code page, stands for in `font`'s stand-in;
// those of the code page when `font` is null.
std::u16string StandInCharacters(const StandInFont* font, std::string_view text);

// Registers the stand-in's files and maps its face onto its family; false when a file
// could not be registered. Registering a face twice does it once.
bool InstallStandInFont(const StandInFont& font);

// Removes every registered file and mapping; the library does so when it is unloaded.
void RemoveStandInFonts();
