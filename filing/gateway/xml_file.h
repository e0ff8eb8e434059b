#pragma once
// Messages and request templates read from disk. They are UTF-8 files; the text
// comes back in the code page of our texts, with the entity references of
// "Reserved.csv" that the message writer escaped turned back into references. When
// "Reserved.csv" cannot be read, that failure is reported and the text is kept as
// it was. Other failures are reported under "GetXMLFromFile"; the text is then empty.

#include <string>

std::string GetXMLFromFile(const std::string& path);
