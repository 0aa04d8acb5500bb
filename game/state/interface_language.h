#pragma once
// The one place a language change reaches the whole interface: every page
// and box that shows texts lists an operation "ChangeAllLanguage" that sets
// its captions and fonts again, and this calls it on every object of every
// interface tree (the roots carrying a Canvas, and the main page), shown or
// hidden, so pages and boxes added to the interface later are reached too.
namespace rw {

void ChangeAllLanguageOfInterface();

}  // namespace rw
