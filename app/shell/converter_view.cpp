#include "app/shell/converter_view.h"

std::string CBrelConverterView::GetFormFieldValue(int instance, const std::string& key) {
  return {};
}

int CBrelConverterView::CountFormInstances(const std::string& key) { return 0; }

void CBrelConverterView::ImportForFiling(std::string path, int irmarkOnly) {
  // Reading and filing a return come with the Return data.
}
