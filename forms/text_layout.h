#pragma once
// CTextLayout, where the characters of a page's text shapes go: runs of characters of
// one style on one line, with each character's width, all in font units from the
// shape's top-left corner. Made once per page and kept with it until a text changes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CRenderContext;
struct CPage;

struct CTextRun {
  std::uint32_t shape;     // index of the text shape on its page
  int style;               // FontStyle
  int start;               // the first character's index in the shape's text
  int count;
  int x;
  int y;
  std::size_t firstWidth;  // the first character's width in CTextLayout::widths
};

struct CTextLayout {
  std::vector<CTextRun> runs;  // in shape order
  std::vector<int> widths;
};

// Lays out every text shape of `page`, measuring with `context`'s fonts. A text is
// wrapped within its shape's width: a line breaks before the word it would cut, or
// before the character when the word began the line; a carriage return (with its line
// feed) ends a line. When memory runs out the layout holds what was made.
std::shared_ptr<CTextLayout> LayOutTexts(CRenderContext& context, const CPage& page);
