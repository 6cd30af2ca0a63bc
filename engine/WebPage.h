#pragma once
// Opening a web page outside the game (the privacy page). Only an http or https address with a host is
// handed on, so no other kind of address (a local file, a program's scheme) can be opened through here.
//
//   WebPage::IsWebAddress(url)   "http://host..." or "https://host..."
//   WebPage::Open(url)           a web address goes to the run's opener (the desktop's browser in a
//                                window; none in a headless run); false when refused or not opened.
//                                Logged under the full log filter either way.
//   WebPage::SetOpener(fn)       the opener for this run (empty: none)
#include <functional>
#include <string>
#include <vector>

namespace engine {

class WebPage {
public:
    using Opener = std::function<bool(const std::string& url)>;

    static bool IsWebAddress(const std::string& url);
    static bool Open(const std::string& url);
    static void SetOpener(Opener opener);
    // Every address handed on in this run, oldest first (tests).
    static const std::vector<std::string>& Opened();
};

} // namespace engine
