#pragma once
// The road of one consumer return through the program: read into the Return data of
// the record view, then converted by the online filing component and submitted, or in
// an IRmark-only run only its IRmark computed and stored. Every failure the user must
// see is a message box; the component reports its own failures itself.

#include <string>

class CBrelConverterView;

namespace filing {

enum class FilingRun { FileOnline, IRMarkOnly };

// The submission target is the application's, from "URL=" on the command line. Gives
// false when the return could not be read, converted or submitted, or an IRmark-only
// run did not leave the mark in the registry. A submission the user ended in the filing
// dialog, or that the Gateway answered, gives true: the dialog has shown how it went.
bool ImportForFiling(CBrelConverterView& view, const std::string& path, FilingRun run);

}  // namespace filing
