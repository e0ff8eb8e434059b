#pragma once
// The Gateway user ID and password go into a message in place of the placeholders
// "USERPIN" and "USERPWD" (letters in any case). Only the message header is filled,
// so that a return whose body happens to hold those words keeps them and never
// carries the password; the values are XML-escaped, so that any character typed
// stays text. Both placeholders are filled in one pass, so that a user ID holding
// "USERPWD" never receives the password. Credentials go only where nobody on the way
// can read them: to an https address, or over http to this machine's own loopback
// address for a local test service.

#include <string>
#include <string_view>

struct Credentials {
  std::string userId;
  std::string password;
};

// What trace files show in place of the password.
inline constexpr char kMaskedPassword[] = "********";

// Everything up to the first "</Header>" is the header; a message without one has no
// placeholders filled. Throws FilingError naming the address, before anything is
// filled, when the message is to go to any other address than those above.
std::string FillCredentials(std::string_view message, const Credentials& credentials,
                            const std::string& address);
// The same, with the password masked: the message as a trace file shows it.
std::string FillCredentialsMasked(std::string_view message, std::string_view userId);

// "&", "<", ">", the double quote and "'" as entities.
std::string EscapeXml(std::string_view text);
