#include "core/matching/match_rules.h"

#include <gtest/gtest.h>
#include <string>

using namespace velloran;

namespace {

TEST(MatchRules, ListsEveryRuleInMethodOrder) {
    const char* const names[] = {"luminance", "keep-track", "keep-track-2", "redmean",
                                 "oklab",     "ciede2000",  "hyab"};
    ASSERT_EQ(MatchRules().size(), std::size(names));
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
        const MatchRuleInfo& rule = MatchRules()[i];
        EXPECT_EQ(rule.method, static_cast<MatchMethod>(i));
        EXPECT_EQ(rule.name, names[i]);
        EXPECT_FALSE(rule.summary.empty()) << names[i];
        EXPECT_EQ(rule.summary.find('\n'), std::string_view::npos) << names[i];
        EXPECT_EQ(FindMatchRule(names[i]), static_cast<MatchMethod>(i));
    }
}

TEST(FindMatchRule, TakesOnlyExactNames) {
    for (const char* name : {"", "Oklab", "keep track", "keep-track-3", " hyab", "ciede2000 "})
        EXPECT_EQ(FindMatchRule(name), std::nullopt) << '"' << name << '"';
}

} // namespace
