#pragma once
// CPage, one page of a form: its shapes, its header values and its text pool.

#include "forms/container_array.h"
#include "forms/shape.h"
#include "forms/text_pool.h"

#include <cstdint>
#include <memory>

// The painter's layout of a page's texts, kept with the page until a text changes.
struct CTextLayout;

struct CPage {
  static constexpr std::size_t kShapeGrowStep = 64;

  Container::CArray<CShape> shapes{kShapeGrowStep};
  // Where the page sits on its canvas; read from the file and written back unchanged.
  std::int16_t canvasX = 0;
  std::int16_t canvasY = 0;
  std::uint16_t pageScript = 0;  // offset in the pool; 0 = none
  std::int32_t orientation = 0;
  std::shared_ptr<CTextLayout> textLayout;
  char name[4] = {};  // no terminator when all four are used
  CTextPool pool;

  void DropTextLayout() { textLayout.reset(); }
};

// A copy of `shape`, whose texts live in `from`, with its texts added to `to`.
// False when a text found no room there (its offset is then 0).
bool CopyShape(const CShape& shape, const CTextPool& from, CTextPool& to, CShape& copy);
// A new page with `page`'s header values and copies of its shapes, but no page script.
bool CopyPage(const CPage& page, CPage& copy);
