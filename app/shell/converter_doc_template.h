#pragma once
// The program's single-document template: its document, its main frame and its record
// view, made in one place for the program and for whatever opens its frame in process.

#include "platform/docview/single_doc_template.h"

#include <memory>

std::unique_ptr<CSingleDocTemplate> MakeConverterDocTemplate();
// The same template with its view made by `newView`, a class derived from the record view.
std::unique_ptr<CSingleDocTemplate> MakeConverterDocTemplate(
    CSingleDocTemplate::ViewFactory newView);
