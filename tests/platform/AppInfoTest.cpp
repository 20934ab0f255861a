/*
 * Checks how POSIX locale names turn into language tags and which environment variable supplies
 * the name. The conversion is tested alone from a table. The lookup needs the fixture, which
 * clears the three variables before the test and restores them after it.
 */
#include "platform/AppInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(AppInfo, PosixLocaleNamesBecomeLanguageTags) {
    struct Case {
        const char* posix;
        std::optional<std::string> tag;
    };
    // Codeset and modifier are dropped and the region is put in capitals, so pt_br.utf8 gives
    // pt-BR. An empty or three-letter region, or a digit in the language, gives no tag at all.
    const std::vector<Case> cases = {
        {"vi_VN.UTF-8", "vi-VN"}, {"en_US", "en-US"},        {"fr", "fr"},
        {"de_DE@euro", "de-DE"},  {"pt_br.utf8", "pt-BR"},   {"C", std::nullopt},
        {"POSIX", std::nullopt},  {"C.UTF-8", std::nullopt}, {"", std::nullopt},
        {"en_", std::nullopt},    {"e1_US", std::nullopt},   {"en_USA", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::AppInfo::localeTag(c.posix), c.tag) << c.posix;
}

// The variables are the process's own: put them back afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : kVariables) {
            const char* value = std::getenv(v);
            // Copied before unsetenv, which may invalidate the pointer from getenv. An empty
            // optional marks a variable that was not set, as distinct from one set to an empty
            // string.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(v);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                ::setenv(kVariables[i], saved[i]->c_str(), 1);
            else
                ::unsetenv(kVariables[i]);
        }
    }

    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
};

TEST_F(LocaleEnvironment, TheFirstVariableSetDecides) {
    EXPECT_EQ(platform::AppInfo::localeFromEnvironment(), "en-US");
    ::setenv("LANG", "vi_VN.UTF-8", 1);
    EXPECT_EQ(platform::AppInfo::localeFromEnvironment(), "vi-VN");
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(platform::AppInfo::localeFromEnvironment(), "fr-FR");
    ::setenv("LC_ALL", "C", 1);
    // LC_ALL wins even though C has no tag: the result is the en-US fallback, not the fr-FR of
    // LC_MESSAGES.
    EXPECT_EQ(platform::AppInfo::localeFromEnvironment(), "en-US");
}

} // namespace
