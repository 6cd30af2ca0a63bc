// Only web addresses leave the game: what the privacy button may hand to the desktop's browser.
#include "engine/WebPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RunContext.h"

namespace {

TEST(WebPageTest, OnlyHttpAndHttpsAddressesWithAHostReachTheOpener) {
    engine::RunContext::Reset();
    std::vector<std::string> handedOn;
    // The recording opener stands in for the desktop's, so no browser starts, and returning true
    // reports success.
    engine::WebPage::SetOpener([&](const std::string& url) {
        handedOn.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool isOpened;
    };
    // The refused entries cover a missing host, other schemes, an upper-case scheme, a space, a
    // line break and a leading dash.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"https:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        const size_t before = handedOn.size();
        EXPECT_EQ(engine::WebPage::Open(c.url), c.isOpened) << c.url;
        // Checking the count as well as the result catches a refused address that was still handed
        // on.
        EXPECT_EQ(handedOn.size(), before + (c.isOpened ? 1 : 0)) << c.url;
    }
    // Opened must list the same addresses in the same order.
    EXPECT_EQ(engine::WebPage::Opened(), handedOn);
    engine::RunContext::Reset();
}

} // namespace
