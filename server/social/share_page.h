#pragma once
// The HTML page a shared link opens: the game's name, the player's text and score, the
// game's picture and a link to its store page. Every text is escaped, so a share cannot put markup on the page.
#include <string>
#include <string_view>

#include "server/social/social_store.h"

namespace rwserver {

// `text` with &, <, >, " and ' as character references.
std::string EscapeHtml(std::string_view text);
std::string SharePage(const Share& share);

}  // namespace rwserver
