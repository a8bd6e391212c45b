// Text from outside the program (arguments, scripts, another program's messages) made safe to
// show on a terminal, and the UTF-8 rule both programs read such text by.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace spirona {

// The length of the well-formed UTF-8 character that starts at text[at], or 0 if none does
// (a stray or truncated byte, an overlong form, a surrogate, a code point past U+10FFFF).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

// The text with control characters (C0, DEL and C1) shown as \xNN or \u00NN escapes, and bytes
// that are not UTF-8 as \xNN: nothing in it can move a terminal's cursor or change its state.
std::string PrintableText(std::string_view text);

}  // namespace spirona
