#pragma once
// The program's single document. It has no file of its own.

#include "platform/docview/document.h"

class CBrelConverterDoc : public CDocument {};
