/*
 * Checks an address by its characters and prefix, then hands it to an opener kept with the log of
 * addresses in state taken from RunContext. Without an opener, Open still records the address but
 * returns false.
 */
#include "engine/WebPage.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "engine/RunContext.h"

namespace engine {

namespace {

struct WebPageState {
    WebPage::Opener opener;
    std::vector<std::string> opened;
};

WebPageState& State() {
    return RunContext::Get<WebPageState>();
}

bool StartsWithHost(const std::string& url, size_t at) {
    if (at >= url.size()) return false;
    const unsigned char c = static_cast<unsigned char>(url[at]);
    return std::isalnum(c) != 0;
}

} // namespace

bool WebPage::IsWebAddress(const std::string& url) {
    for (const unsigned char c : url)
        if (c <= ' ' || c >= 0x7f) return false; // no spaces, controls or raw non-ASCII bytes
    for (const std::string_view scheme : {std::string_view("https://"), std::string_view("http://")})
        if (std::string_view(url).substr(0, scheme.size()) == scheme)
            return StartsWithHost(url, scheme.size());
    return false;
}

bool WebPage::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("WebPage: not a web address, not opened");
        return false;
    }
    WebPageState& state = State();
    // Recorded before the opener runs, so Opened also lists addresses that failed to open.
    state.opened.push_back(url);
    Debug::Log("WebPage open " + url);
    // Calling an empty std::function throws, hence the test first.
    return state.opener && state.opener(url);
}

void WebPage::SetOpener(Opener opener) {
    State().opener = std::move(opener);
}

const std::vector<std::string>& WebPage::Opened() {
    return State().opened;
}

} // namespace engine
