#pragma once
// CDocInfo, everything one form holds: pages, palette, fonts, script, properties
// and the page geometry.

#include "forms/container_array.h"
#include "forms/doc_properties.h"
#include "forms/measuring_context.h"
#include "forms/page.h"
#include "platform/win/logfont.h"
#include "platform/win/types.h"
#include "util/str.h"

class CFormInvisible;

struct CFontInfo {
  LOGFONTA logFont{};
  bool faceFound = true;
};

// Told before the pages go (a load, or Free), so that what points into them, such as
// a window showing one, lets go first.
class CPagesUser {
 public:
  virtual void ReleasePages() = 0;

 protected:
  ~CPagesUser() = default;
};

struct CDocInfo {
  static constexpr std::size_t kPageGrowStep = 32;
  static constexpr std::size_t kPaletteGrowStep = 16;
  static constexpr COLORREF kBlack = 0x000000;
  static constexpr COLORREF kWhite = 0xFFFFFF;

  CDocInfo(CFormInvisible* owner, bool dataOnly);

  Container::CArray<CPage> pages{kPageGrowStep};
  bool loaded = false;
  Container::CArray<COLORREF> palette{kPaletteGrowStep};
  Container::CArray<CFontInfo> fonts{1};
  CFormInvisible* owner;
  CPagesUser* pagesUser = nullptr;
  CMeasuringContext measuring;
  Gantry::CStr formScript;
  DocProperties properties = DocProperties::New();
  Gantry::CStr defaultLogoPath;
  int pageWidth = 2100;  // tenths of a millimetre
  int pageHeight = 2970;
  RECT inner{0, 0, 2100, 2970};
  int defaultFont = 0;
  int defaultSize = 0;
  int defaultStyle = 0;
  int lineSpacing = 0;
  // The template gave 0, which reads as the default size / 10; a save writes the 0 back.
  bool lineSpacingFromSize = false;
  bool readOnly = false;
  bool dataOnly;
};
