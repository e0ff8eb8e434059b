#pragma once
// Bytes written into a URL component.

#include <string>
#include <string_view>

namespace net {

// Every byte but the unreserved letters, digits and "-._~" becomes "%" and two
// upper-case hex digits, so that no delimiter of any component survives.
std::string PercentEncoded(std::string_view bytes);

}  // namespace net
