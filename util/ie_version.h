#pragma once
// The class of the installed web browser, from what its installer left in the
// registry under HKEY_LOCAL_MACHINE\Software\Microsoft\Internet Explorer. No such
// browser is installed on this system, so the key is normally absent and the answer 0;
// no other browser stands in for it.

namespace Gantry {

// 0 (none or too old) to 12 (version 5 or later).
using IEVERSION = int;

}  // namespace Gantry

Gantry::IEVERSION GetInstalledIEVersion();
