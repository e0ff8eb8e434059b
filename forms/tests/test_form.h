#pragma once
// A form whose insides tests may reach, with helpers that place boxes directly, as
// a loaded template would hold them.

#include "forms/form_invisible.h"

#include <vector>

class TestForm : public CFormInvisible {
 public:
  using CFormInvisible::CFormInvisible;
  using CFormInvisible::GetBoxDimensions;
  using CFormInvisible::GetDocInfo;

  CPage& Page(unsigned page) { return GetDocInfo()->pages[page]; }

  // Adds a fill-in box to `page` and returns its shape index.
  unsigned AddBox(unsigned page, unsigned boxId, int instance, std::uint8_t boxFlags = 0,
                  std::uint8_t flags = 0) {
    CShape box;
    box.type = ShapeBox;
    box.boxId = static_cast<std::uint16_t>(boxId);
    box.instance = static_cast<std::int8_t>(instance);
    box.wideInstance = instance;
    box.boxFlags = boxFlags;
    box.flags = flags;
    box.right = 100;
    box.bottom = 50;
    return static_cast<unsigned>(Page(page).shapes.Add(std::move(box)));
  }

  void AddPages(unsigned count) {
    for (unsigned i = 0; i < count; ++i) NewPage();
  }
};
