#include "util/exception.h"

#include "platform/win/presenter.h"

void Exception::ReportError() const { AfxMessageBox(message_.c_str(), MB_ICONHAND); }
