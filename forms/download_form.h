#pragma once
// Fetching a newer form template from the address a forms-data file names.

#include "platform/win/messages.h"

// Shown when the user keeps a template whose stamp does not match the file's.
inline constexpr char kVersionMismatchWarning[] =
    "The form on your system does not match the version required to display this "
    "file.\nSome fields could display wrongly.";
inline constexpr UINT kFormMessageType = MB_TASKMODAL | MB_ICONEXCLAMATION;

// Asks the user, then stores the template at `url` over `destination`, read-only. The
// template is replaced only once every byte has arrived and loads as a template: any
// failure leaves the former one as it was, bytes and mode. `missing` non-zero: there is
// no template yet.
// 1 when the template was stored or the user declined, 0 when the download failed.
int DownloadForm(const char* url, const char* formName, const char* destination, int missing);
