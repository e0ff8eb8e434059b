/*
 * Puts the user ID and password into a message, or the user ID and a mask when the text is for a
 * trace. Both entry points share one filling pass and differ in the password given and in the
 * address check made first. The pass copies the header, swaps placeholders for escaped values as
 * it meets them, then appends the rest of the message untouched.
 */
#include "filing/gateway/credentials.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/text_rules.h"
#include "platform/net/url_privacy.h"

namespace {

constexpr std::string_view kUserIdPlaceholder = "USERPIN";
constexpr std::string_view kPasswordPlaceholder = "USERPWD";

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  // Cutting the text to the length of the start means a match can be found at position 0 or not at
  // all, so the rest of a long header is not searched at each step.
  return FindIgnoringCase(text.substr(0, start.size()), start) == 0;
}

std::string FillPlaceholders(std::string_view message, std::string_view userId,
                             std::string_view password) {
  const std::size_t headerEnd = FindIgnoringCase(message, "</Header>");
  if (headerEnd == std::string_view::npos) return std::string(message);
  const std::string escapedUserId = EscapeXml(userId);
  const std::string escapedPassword = EscapeXml(password);
  std::string filled;
  std::size_t at = 0;
  while (at < headerEnd) {
    // The slice stops at the header's end, so a placeholder running over that boundary is not
    // matched. The position moves through the original message only: for "userpin" it advances 7
    // characters, however long the escaped ID is.
    const std::string_view rest = message.substr(at, headerEnd - at);
    if (StartsWithIgnoringCase(rest, kUserIdPlaceholder)) {
      filled += escapedUserId;
      at += kUserIdPlaceholder.size();
    } else if (StartsWithIgnoringCase(rest, kPasswordPlaceholder)) {
      filled += escapedPassword;
      at += kPasswordPlaceholder.size();
    } else {
      filled += message[at++];
    }
  }
  return filled.append(message.substr(headerEnd));
}

}  // namespace

std::string FillCredentials(std::string_view message, const Credentials& credentials,
                            const std::string& address) {
  if (!net::IsPrivateRoute(address)) {
    throw FilingError(E_ACCESSDENIED, kComponentSource,
                      "the user ID and password would travel unencrypted to " +
                          QuoteText(address) + "; they are sent only to an https address");
  }
  return FillPlaceholders(message, credentials.userId, credentials.password);
}

std::string FillCredentialsMasked(std::string_view message, std::string_view userId) {
  return FillPlaceholders(message, userId, kMaskedPassword);
}

std::string EscapeXml(std::string_view text) {
  std::string escaped;
  // Each character is escaped once from the input, so the "&" of an entity just written is not
  // escaped again.
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}
