/*
 * Builds the HTML of one share by joining strings: SharePage sends each text through EscapeHtml
 * before it reaches the markup, and leaves out the picture and the link when they are empty.
 */
#include "server/social/share_page.h"

namespace rwserver {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // One pass over the input, so the & of a reference just written is not escaped again: R&D
        // gives R&amp;D.
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string SharePage(const Share& share) {
    // Escaped once, then used both as element text and inside quoted attributes, which is why
    // quotes are replaced too.
    const std::string title = EscapeHtml(share.title);
    const std::string description = EscapeHtml(share.description);
    const std::string picture = EscapeHtml(share.picture);
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>" + title + "</title>\n"
        "<meta property=\"og:title\" content=\"" + title + "\">\n"
        "<meta property=\"og:description\" content=\"" + description + "\">\n";
    if (!share.picture.empty()) page += "<meta property=\"og:image\" content=\"" + picture + "\">\n";
    page += "</head><body>\n<h1>" + title + "</h1>\n";
    if (!share.picture.empty()) page += "<img src=\"" + picture + "\" alt=\"" + title + "\" width=\"128\" height=\"128\">\n";
    page += "<p>" + description + "</p>\n<p>" + EscapeHtml(share.name) + ": " + std::to_string(share.score) + "</p>\n";
    if (!share.link.empty()) page += "<p><a href=\"" + EscapeHtml(share.link) + "\">" + title + "</a></p>\n";
    page += "</body></html>\n";
    return page;
}

}  // namespace rwserver
