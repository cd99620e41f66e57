#pragma once
// Addresses built from texts that a server or a list wrote ("new skin.bmp"): what an
// address cannot carry is percent-encoded, what it can is left as written.

#include <string>
#include <string_view>

namespace velloro {

// Percent-encodes (%XX, upper case) every byte outside the URL syntax: blanks, control
// characters, bytes of non-ASCII characters, and `"<>\^`{|}`. Letters, digits, "/" and
// the other characters that addresses use stay; a "%" stays when two hex digits follow
// (an escape the writer already made), otherwise it becomes "%25".
std::string EscapeForUrl(std::string_view address);

}  // namespace velloro
