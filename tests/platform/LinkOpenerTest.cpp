/*
 * Checks which links may be opened and what the desktop opener does in a run that must not open
 * anything. The fake takes a table of addresses and records those it accepted. Each refusal has to
 * return false and be logged.
 */
#include "engine/Log.h"
#include "platform/DesktopLinkOpener.h"
#include "platform/FakeLinkOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LinkOpener, OpensHttpAndHttpsLinksOnly) {
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://tapline.example/store/details?id=com.tapline.game", true},
        {"http://127.0.0.1:8080/promo", true},
        {"HTTPS://TAPLINE.EXAMPLE/", true},
        {"file:///etc/passwd", false},
        {"FILE:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://%0Aalert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://files.example/x", false},
        {"data:text/html,<script>", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http:/tapline.example", false},
        {"https:\\\\tapline.example", false},
        {" https://tapline.example", false},
        {"https://tapline.example/a b", false},
        {"https://tapline.example/`id`", false},
        {"https://tapline.example/?q=\"x\"", false},
        {"https://tapline.example/$(id)|sh", false},
        {"https://tapline.example/\nfile:///x", false},
        {"", false},
    };
    platform::FakeLinkOpener links;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // A new capture for each case, so an earlier refusal is not counted for a later link.
        eng::LogCapture log;
        EXPECT_EQ(links.open(c.url), c.opens) << c.url;
        EXPECT_EQ(log.contains("Refused to open the link"), !c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(links.opened(), expected);
}

TEST(LinkOpener, HeadlessDesktopRunsOnlyLogTheLink) {
    eng::LogCapture log;
    platform::DesktopLinkOpener links(false);
    // True means the link was accepted, not that a browser opened. The address check still applies
    // in this mode, as the last line of the test shows.
    EXPECT_TRUE(links.open("https://tapline.example/promo"));
    EXPECT_TRUE(log.contains("Link not opened in this run: https://tapline.example/promo"));
    EXPECT_FALSE(links.open("file:///etc/passwd"));
}

} // namespace
