/*
 * Finds the boxes that can be filled in and reads or changes their properties. Access by box id
 * and instance scans the pages in order on each call; when no box matches, getters give 0 or null
 * and setters do nothing. Script and IRID texts lie in the pool of the box's own page, at offsets
 * held by the shape, so a lookup for a text must bring back the page as well.
 */
#include "forms/form_invisible.h"

namespace {

bool IsFillInBox(const CShape& shape) {
  return shape.type == CFormInvisible::ShapeBox &&
         (shape.flags & CShapeRecord::kNotFillInBox) == 0;
}

// Changes only the bits of `flag`, so the box's other settings in the same byte survive; any
// non-zero `on` sets them.
void SetFlag(std::uint8_t& flags, std::uint8_t flag, int on) {
  flags = on ? (flags | flag) : (flags & ~flag);
}

}  // namespace

// The pointer leads into the pages array, so it must not be kept across a change in the number of
// pages or a load.
CPage* CFormInvisible::GetPage(unsigned page) const {
  Container::CArray<CPage>& pages = docInfo_->pages;
  return page < pages.GetSize() ? &pages[page] : nullptr;
}

// The first match wins when an id and instance occur twice. `page` is written only on a match and
// may be null.
CShape* CFormInvisible::FindBox(unsigned boxId, unsigned instance, unsigned* page) const {
  Container::CArray<CPage>& pages = docInfo_->pages;
  for (unsigned p = 0; p < pages.GetSize(); ++p) {
    for (CShape& shape : pages[p].shapes) {
      if (IsFillInBox(shape) && shape.boxId == boxId &&
          static_cast<unsigned>(shape.wideInstance) == instance) {
        if (page) *page = p;
        return &shape;
      }
    }
  }
  return nullptr;
}

void CFormInvisible::FillBoxDetails(const CShape& box, unsigned page,
                                    CBoxDetails& details) const {
  // A data-only form has no measured boxes: `capacity` and `rect` then keep whatever the caller
  // had in them.
  if (!docInfo_->dataOnly) {
    SIZE cell;
    GetBoxDimensions(&box, details.capacity, cell);
    details.rect = RECT{box.left, box.top, box.right, box.bottom};
  }
  const CTextPool& pool = docInfo_->pages[page].pool;
  details.script = pool.GetText(box.scriptOffset);
  // Offset 0 means the box has no IRID, which is told as null and not as the text at the pool's
  // start.
  details.irId = box.iridOffset ? pool.GetText(box.iridOffset) : nullptr;
  details.instance = static_cast<unsigned>(box.wideInstance);
  details.boxId = box.boxId;
  details.page = page;
  details.scheduleId = box.scheduleId;
  details.validationType = box.boxFlags & CShapeRecord::kValidationMask;
  // The flags are one byte, so the shift leaves just the top bit, as 0 or 1.
  details.readOnly = box.boxFlags >> 7;
}

int CFormInvisible::GetBoxDetails(unsigned boxId, unsigned instance,
                                  CBoxDetails& details) const {
  unsigned page = 0;
  const CShape* box = FindBox(boxId, instance, &page);
  if (box == nullptr) return 0;
  FillBoxDetails(*box, page, details);
  return 1;
}

// Gives one box per call. A cursor of 0 starts; afterwards its high 16 bits hold the page index
// plus 1 and its low 16 bits the shape index. Shape 3 of page 0 gives 0x10003, and the next call
// resumes at shape 4. The plus 1 keeps the very first shape from giving 0, which would start over.
// After the last box the cursor is 0 again, so callers must stop on the returned 0.
int CFormInvisible::EnumBoxDetails(unsigned long& cursor, CBoxDetails& details) const {
  const Container::CArray<CPage>& pages = docInfo_->pages;
  std::size_t page = 0;
  std::size_t shape = 0;
  if (cursor != 0) {
    page = ((cursor >> 16) & 0xFFFF) - 1;
    shape = (cursor & 0xFFFF) + 1;
  }
  // Only the page resumed on starts midway; each later one starts at shape 0.
  for (; page < pages.GetSize(); ++page, shape = 0) {
    const Container::CArray<CShape>& shapes = pages[page].shapes;
    for (; shape < shapes.GetSize(); ++shape) {
      if (!IsFillInBox(shapes[shape])) continue;
      cursor = ((page + 1) << 16) | (shape & 0xFFFF);
      FillBoxDetails(shapes[shape], static_cast<unsigned>(page), details);
      return 1;
    }
  }
  cursor = 0;
  return 0;
}

const char* CFormInvisible::GetBoxScript(unsigned boxId, unsigned instance) const {
  unsigned page = 0;
  const CShape* box = FindBox(boxId, instance, &page);
  return box ? docInfo_->pages[page].pool.GetText(box->scriptOffset) : nullptr;
}

const char* CFormInvisible::GetBoxIRID(unsigned boxId, unsigned instance) const {
  unsigned page = 0;
  const CShape* box = FindBox(boxId, instance, &page);
  if (box == nullptr || box->iridOffset == 0) return nullptr;
  return docInfo_->pages[page].pool.GetText(box->iridOffset);
}

// A missing box and a validation type of 0 give the same answer; GetBoxDetails tells them apart.
unsigned CFormInvisible::GetBoxValidationType(unsigned boxId, unsigned instance) const {
  const CShape* box = FindBox(boxId, instance);
  return box ? box->boxFlags & CShapeRecord::kValidationMask : 0;
}

unsigned CFormInvisible::GetBoxScheduleID(unsigned boxId, unsigned instance) const {
  const CShape* box = FindBox(boxId, instance);
  return box ? box->scheduleId : 0;
}

unsigned CFormInvisible::GetBoxReadOnly(unsigned boxId, unsigned instance) const {
  const CShape* box = FindBox(boxId, instance);
  return box ? box->boxFlags >> 7 : 0;
}

// Gives the flag's bit in place, so compare it with 0 and not with 1.
unsigned CFormInvisible::GetBoxRightJustify(unsigned boxId, unsigned instance) const {
  const CShape* box = FindBox(boxId, instance);
  return box ? box->boxFlags & CShapeRecord::kRightJustify : 0;
}

void CFormInvisible::SetBoxScript(unsigned boxId, unsigned instance, const char* script) {
  unsigned page = 0;
  if (CShape* box = FindBox(boxId, instance, &page)) {
    docInfo_->pages[page].pool.Replace(box->scriptOffset, script);
  }
}

void CFormInvisible::SetBoxIRID(unsigned boxId, unsigned instance, const char* irId) {
  unsigned page = 0;
  if (CShape* box = FindBox(boxId, instance, &page)) {
    docInfo_->pages[page].pool.Replace(box->iridOffset, irId);
  }
}

void CFormInvisible::SetBoxScheduleID(unsigned boxId, unsigned instance,
                                      unsigned scheduleId) {
  if (CShape* box = FindBox(boxId, instance)) box->scheduleId = scheduleId;
}

// The whole flag byte takes the value: callers set the type before the flags.
void CFormInvisible::SetBoxValidationType(unsigned boxId, unsigned instance, unsigned type) {
  if (CShape* box = FindBox(boxId, instance)) box->boxFlags = type;
}

void CFormInvisible::SetBoxReadOnly(unsigned boxId, unsigned instance, int readOnly) {
  if (CShape* box = FindBox(boxId, instance)) {
    SetFlag(box->boxFlags, CShapeRecord::kReadOnly, readOnly);
  }
}

void CFormInvisible::SetBoxRightJustify(unsigned boxId, unsigned instance,
                                        int rightJustify) {
  if (CShape* box = FindBox(boxId, instance)) {
    SetFlag(box->boxFlags, CShapeRecord::kRightJustify, rightJustify);
  }
}
