#pragma once
// CBoxListReader walks the fill-in boxes of one loaded template in order. For each box
// it parses the descriptor, fetches the stored value, and works out the row and column
// of a box that belongs to a table (a group). It reaches the template and the stored
// values only through the four operations it is given.

#include <cstdint>
#include <functional>
#include <string>

#include "formcontent/box_descriptor.h"
#include "forms/form_invisible.h"

class CBoxListReader {
 public:
  using CBoxDetails = CFormInvisible::CBoxDetails;

  struct Operations {
    // The stored value of a box, "" when there is none.
    std::function<std::string(unsigned boxId, unsigned instance)> readValue;
    std::function<void(unsigned boxId, unsigned instance, const std::string& text)> writeValue;
    // The template's next box after `cursor` (0 to start); false at the end.
    std::function<bool(unsigned long& cursor, CBoxDetails& details)> nextBox;
    // The template's box of that ID and instance; false when there is none.
    std::function<bool(unsigned boxId, unsigned instance, CBoxDetails& details)> boxDetails;
  };

  enum class Restart { No, Yes };

  struct Key {
    std::string boxId;
    std::int32_t row = 0;
    std::int32_t column = 0;
    unsigned instance = 0;
  };

  explicit CBoxListReader(Operations operations);

  // Moves to the next box that has a box identifier; false at the end of the template.
  bool Next(Restart restart);
  // The box just read is read again by the next Next.
  void StepBack();
  // For the record instances of a repeating box: at instance 1 remembers where its
  // group starts; at a later instance goes back there and reads the box at that instance.
  void RewindToGroup();

  // A tick box reads "Y" or "N".
  const std::string& GetText() const { return text_; }
  // Stores the text for the current box; a tick box stores "X" for "Y", nothing for "N".
  void SetText(const std::string& text);

  Key GetKey() const { return {descriptor_.boxId, row_, column_, details_.instance}; }
  const CBoxDescriptor& GetDescriptor() const { return descriptor_; }
  std::int32_t GetType() const { return descriptor_.type; }
  unsigned GetValidationType() const { return details_.validationType; }
  unsigned GetInstance() const { return details_.instance; }
  // The current box as the template gives it; its box ID is the box number under
  // which the form record keeps the box's values.
  const CBoxDetails& GetDetails() const { return details_; }
  void SetInstance(unsigned instance) { details_.instance = instance; }
  // Empty unless the descriptor names a form.
  const std::string& GetFormName() const { return descriptor_.formName; }

 private:
  void ReadBox();
  bool IsTickBox() const;

  Operations operations_;
  unsigned long cursor_ = 0;
  unsigned long previousCursor_ = 0;
  CBoxDetails details_{};
  unsigned long groupCursor_ = 0;
  unsigned long groupPreviousCursor_ = 0;
  unsigned groupBoxId_ = 0;
  CBoxDescriptor descriptor_;
  std::string text_;
  std::int32_t column_ = 0;
  std::int32_t row_ = 0;
};
