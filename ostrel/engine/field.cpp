/*
 * Answers a field's properties through the shared helpers, which clear the out-value and then
 * honour the marks on that field; get_Value follows the same order by hand.
 */
#include "ostrel/engine/field.h"

#include "ostrel/engine/answers.h"

Field::Field(std::shared_ptr<const QvzField> field, SHORT index)
    : field_(std::move(field)), index_(index), where_(WhereOf(*field_)) {}

HRESULT Field::get_Name(BSTR* name) {
  return AnswerText(field_->failures, QvzOperation::Name, where_, field_->name, name);
}

HRESULT Field::get_Id(LONG* id) {
  return AnswerNumber(field_->failures, QvzOperation::Id, where_, field_->id, id);
}

HRESULT Field::get_Index(SHORT* index) {
  return AnswerNumber(field_->failures, QvzOperation::Index, where_, index_, index);
}

HRESULT Field::get_Type(SHORT* type) {
  return AnswerNumber(field_->failures, QvzOperation::Type, where_, field_->type, type);
}

HRESULT Field::get_Presence(SHORT* presence) {
  return AnswerNumber(field_->failures, QvzOperation::Presence, where_, field_->presence, presence);
}

HRESULT Field::get_Value(VARIANT* value) {
  if (!value) return E_POINTER;
  // Init, not clear: the caller's variant may be uninitialised, so its old content must not be
  // freed.
  VariantInit(value);
  if (const auto marked = MarkedResult(field_->failures, QvzOperation::Value, where_)) {
    return *marked;
  }
  // Copies deeply: a string value becomes the caller's to clear.
  return VariantCopy(value, &field_->value);
}
