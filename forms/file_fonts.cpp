/*
 * Patches two named faces in place and leaves other fonts as read.
 */
#include "forms/file_fonts.h"

#include <strings.h>

void FixFileFont(LOGFONTA& font) {
  if (strcasecmp(font.lfFaceName, "Widgebats") == 0 && font.lfCharSet == 0) font.lfCharSet = 2;
  if (strcasecmp(font.lfFaceName, "ITC Stone Sans") == 0) font.lfPitchAndFamily = 2;
}
