#pragma once
// Painting one page: every shape of the context's page that meets the area painted,
// in shape order, each by the painter of its type.

#include "platform/win/types.h"

class CRenderContext;

// `clip` is in page units. The page's text layout is made first when it has none.
void PaintPage(CRenderContext& context, const RECT& clip);
