/*
 * Takes an exception's message from the string table and shows it on request.
 */
#include "util/exception.h"

#include "platform/win/presenter.h"
#include "platform/win/string_table.h"
#include "util/resource_text.h"

Exception::Exception(UINT resourceId)
    : message_(LoadStringFromResource(nullptr, RT_STRING, resourceId)) {}

void Exception::ReportError() const { AfxMessageBox(message_.c_str(), MB_ICONHAND); }
