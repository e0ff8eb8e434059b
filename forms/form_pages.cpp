/*
 * Inserts, copies, merges, shifts and removes pages and their shapes in docInfo_->pages. Copies
 * are made into temporaries by CopyPage or CopyShape and then moved into place, and the result
 * tells whether all were stored, although the insertion goes ahead either way. New pages are
 * announced through OnNewPage, and removal may select another page through SetCurrentPage, so a
 * derived class can follow. Adding or deleting shapes on an existing page ends with
 * DropTextLayout. Methods that take no page number, such as ClearCurrentPage, work on the last
 * page.
 */
#include "forms/form_invisible.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Means "to the end" as a count, "append" as a position and failure as the result of InsertPage.
constexpr unsigned kAll = ~0u;

// The count of items from `first` on, `count` of them or (kAll) to the end, kept
// within the `size` there are.
std::size_t Span(std::size_t size, unsigned first, unsigned count) {
  // Leaving early keeps the unsigned size - first from wrapping. With size 5, first 3 and count
  // 10, the result below is 2.
  if (first >= size) return 0;
  return count == kAll ? size - first : std::min<std::size_t>(count, size - first);
}

void SetInstance(CShape& box, int instance) {
  // An instance of 200 becomes -56 in this 8-bit field, which is why the numbering in
  // DuplicatePage reads wideInstance.
  box.instance = static_cast<std::int8_t>(instance);
  box.wideInstance = instance;
}

}  // namespace

CPage* CFormInvisible::GetObjectPage() const {
  Container::CArray<CPage>& pages = docInfo_->pages;
  return pages.IsEmpty() ? nullptr : &pages[pages.GetSize() - 1];
}

int CFormInvisible::NewPage() { return InsertPage(kAll) != kAll; }

unsigned CFormInvisible::InsertPage(unsigned at) {
  Container::CArray<CPage>& pages = docInfo_->pages;
  if (at == kAll) at = static_cast<unsigned>(pages.GetSize());
  // A position equal to the page count is valid and appends; one beyond it is refused before
  // anything changes.
  if (at > pages.GetSize()) return kAll;
  pages.InsertAt(at, CPage{});
  OnNewPage(at, 1);
  return at;
}

unsigned CFormInvisible::GetNumPages() const {
  return static_cast<unsigned>(docInfo_->pages.GetSize());
}

// This is the page count, so with three pages it gives 3 while the last page has index 2.
unsigned CFormInvisible::GetCurrentObjectPage() const { return GetNumPages(); }

int CFormInvisible::DuplicatePage(unsigned at, unsigned source) {
  const CPage* original = GetPage(source);
  if (original == nullptr || at > GetNumPages()) return 0;
  CPage copy;
  // Must be finished before InsertAt, which shifts the array that original points into.
  const bool stored = CopyPage(*original, copy);
  docInfo_->pages.InsertAt(at, std::move(copy));
  OnNewPage(at, 1);

  // The copy's repeated boxes continue the numbering of their box IDs: after the
  // instance given last on the new page, or after the highest on the pages from
  // the source up to the new one.
  std::map<unsigned, int> lastGiven;
  for (CShape& box : docInfo_->pages[at].shapes) {
    // Boxes with instance 0 keep it and take no part in the numbering.
    if (box.type != ShapeBox || box.wideInstance == 0) continue;
    auto given = lastGiven.find(box.boxId);
    if (given != lastGiven.end()) {
      SetInstance(box, ++given->second);
    } else if (source < at) {
      int highest = 0;
      // Stops before the new page, so the numbers copied onto it do not count. If the source holds
      // instances 1 and 2 of a box ID and the copy follows it directly, the highest is 2 and the
      // copies become 3 and 4.
      for (unsigned p = source; p < at; ++p) {
        for (const CShape& other : docInfo_->pages[p].shapes) {
          if (other.type == ShapeBox && other.boxId == box.boxId) {
            highest = std::max(highest, static_cast<int>(other.wideInstance));
          }
        }
      }
      SetInstance(box, highest + 1);
      lastGiven[box.boxId] = highest + 1;
    } else {
      // Inserted at or before its source, the copy keeps the first number of each box ID, and
      // further boxes with that ID count on from it.
      lastGiven[box.boxId] = box.wideInstance;
    }
  }
  return stored;
}

int CFormInvisible::InsertForm(unsigned at, const CFormInvisible& other, unsigned first,
                               unsigned count, bool mapColours) {
  if (at > GetNumPages()) return 0;
  const std::size_t pageCount = Span(other.GetNumPages(), first, count);
  std::vector<unsigned> colourMap;
  if (mapColours) {
    // Entry i becomes this form's index for the other form's colour i. When both are the same form
    // each colour is found, so the palette does not grow during the loop. Without mapColours the
    // map stays empty and the tests below leave the colours alone.
    for (COLORREF colour : other.docInfo_->palette) colourMap.push_back(AddPaletteEntry(colour));
  }
  // Copied before any is inserted, so a form may insert its own pages.
  std::vector<CPage> copies(pageCount);
  bool stored = true;
  for (std::size_t i = 0; i < pageCount; ++i) {
    // The copy stands left of the && so that later pages are still copied after one has failed.
    stored = CopyPage(other.docInfo_->pages[first + i], copies[i]) && stored;
    for (CShape& shape : copies[i].shapes) {
      // Indices past the other palette (255 is "no colour") stay as they are.
      if (shape.foreColour < colourMap.size()) shape.foreColour = colourMap[shape.foreColour];
      if (shape.backColour < colourMap.size()) shape.backColour = colourMap[shape.backColour];
    }
  }
  for (std::size_t i = 0; i < pageCount; ++i) {
    docInfo_->pages.InsertAt(at + i, std::move(copies[i]));
    OnNewPage(at, static_cast<unsigned>(pageCount));
  }
  return stored;
}

int CFormInvisible::MergePage(unsigned page, const CFormInvisible& other,
                              unsigned otherPage) {
  const CPage* from = other.GetPage(otherPage);
  CPage* to = GetPage(page);
  if (from == nullptr || to == nullptr) return 0;
  // The first kAll takes all shapes, the second puts them after those already on the page.
  return CopyShapes(*from, 0, kAll, *to, kAll);
}

int CFormInvisible::CopyShapes(unsigned toPage, unsigned at, unsigned fromPage,
                               unsigned first, unsigned count) {
  const CPage* from = GetPage(fromPage);
  CPage* to = GetPage(toPage);
  if (from == nullptr || to == nullptr) return 0;
  return CopyShapes(*from, first, count, *to, at);
}

int CFormInvisible::CopyShapes(const CPage& from, unsigned first, unsigned count, CPage& to,
                               unsigned at) {
  if (at == kAll) at = static_cast<unsigned>(to.shapes.GetSize());
  if (at > to.shapes.GetSize()) return 0;
  const std::size_t n = Span(from.shapes.GetSize(), first, count);
  // Copied before any is inserted, so a page may take copies of its own shapes.
  std::vector<CShape> copies(n);
  bool stored = true;
  for (std::size_t i = 0; i < n; ++i) {
    // Both pools are needed because texts are kept in the pool of their page, not in the shape.
    stored = CopyShape(from.shapes[first + i], from.pool, to.pool, copies[i]) && stored;
  }
  for (std::size_t i = 0; i < n; ++i) to.shapes.InsertAt(at + i, std::move(copies[i]));
  to.DropTextLayout();
  return stored;
}

void CFormInvisible::DeleteShapes(unsigned page, unsigned first, unsigned count) {
  CPage* p = GetPage(page);
  if (p == nullptr) return;
  // A first index past the end gives a count of 0.
  p->shapes.RemoveAt(first, Span(p->shapes.GetSize(), first, count));
  p->DropTextLayout();
}

void CFormInvisible::OffsetShapes(long dx, long dy, unsigned firstPage, unsigned pageCount) {
  Container::CArray<CPage>& pages = docInfo_->pages;
  const std::size_t n = Span(pages.GetSize(), firstPage, pageCount);
  for (std::size_t p = firstPage; p < firstPage + n; ++p) {
    for (CShape& shape : pages[p].shapes) {
      // Coordinates are 16 bits wide and wrap.
      shape.left = static_cast<std::int16_t>(shape.left + dx);
      shape.right = static_cast<std::int16_t>(shape.right + dx);
      shape.top = static_cast<std::int16_t>(shape.top + dy);
      shape.bottom = static_cast<std::int16_t>(shape.bottom + dy);
    }
  }
}

int CFormInvisible::RemovePage(unsigned index) {
  Container::CArray<CPage>& pages = docInfo_->pages;
  if (index >= pages.GetSize()) return 0;
  pages.RemoveAt(index);
  // Selects anew when the current page was the removed one or came after it. Removing index 2 of 5
  // selects the page that moved into 2; removing index 4 selects 3. The base GetCurrentPage
  // returns 0, so without an override only removing page 0 gets here.
  if (GetCurrentPage() >= index && !pages.IsEmpty()) {
    SetCurrentPage(index < pages.GetSize() ? index : index - 1);
  }
  return 1;
}

int CFormInvisible::RemoveTrailingBlankPages() {
  while (const CPage* last = GetObjectPage()) {
    if (!last->shapes.IsEmpty()) break;
    // RemovePage is virtual, and an override must really remove the page or this loop never ends.
    // A form with only blank pages ends up with none.
    RemovePage(GetNumPages() - 1);
  }
  return 1;
}

void CFormInvisible::ClearCurrentPage() {
  if (CPage* last = GetObjectPage()) {
    last->shapes.RemoveAll();
    last->DropTextLayout();
  }
}

void CFormInvisible::SetPageOrientation(int orientation) {
  if (CPage* last = GetObjectPage()) last->orientation = orientation;
}

int CFormInvisible::GetPageOrientation() const {
  const CPage* last = GetObjectPage();
  return last ? last->orientation : 0;
}

const char* CFormInvisible::GetPageName(unsigned page) const {
  const CPage* p = GetPage(page);
  // A missing page gives null here, not the empty text that GetPageScript returns.
  return p ? p->name : nullptr;
}

SIZE CFormInvisible::GetPageSize() const {
  return SIZE{docInfo_->pageWidth, docInfo_->pageHeight};
}
