#pragma once
// The texts of a mail message's header: addresses as a user writes them, and header
// values encoded so that no text, whatever it holds, can start a header line of its own.

#include <optional>
#include <string>
#include <string_view>

namespace net {

struct MailAddress {
  std::string name;     // the display name, single-byte (cp1252); may be empty
  std::string address;  // plain ASCII, local@domain
};

// "local@domain" or "Name <local@domain>" (the name may be in double quotes), blanks
// around either trimmed; nothing for any other text. The address is checked strictly
// enough that it can go into a header and an SMTP command as it is.
std::optional<MailAddress> ParseMailAddress(std::string_view text);

// A header value from UTF-8 text: printable ASCII stays as it is; anything else becomes
// encoded words, folded onto continuation lines.
std::string EncodedHeaderText(std::string_view utf8);

// "address" or "Name <address>" with the name encoded as needed.
std::string HeaderAddress(const MailAddress& address);

}  // namespace net
