// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using catalogue::Language;

// The arguments a text takes: its %1 to %9.
std::multiset<std::string> arguments(const std::string& text) {
    // A multiset ignores order but keeps count: "%2 %1" matches "%1 %2", while "%1 %1" does not
    // match "%1".
    std::multiset<std::string> found;
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty text; a % at the
    // very end is never paired with a character past it.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') {
            found.insert(text.substr(i, 2));
        }
    }
    return found;
}

class EveryLanguage : public testing::TestWithParam<Language> {};

// Each language's file holds the template's keys, no other, each with a
// translation that takes the same arguments, and the template's French text
// as its msgid (a text changed in French and not yet in this language shows
// as a difference here).
TEST_P(EveryLanguage, TranslatesEveryTextOfTheTemplate) {
    const Language language = GetParam();
    // Holds pointers into the list that messages() gives, not copies, so that list has to outlive
    // the loop filling the map.
    std::map<std::string, const catalogue::Message*> own;
    for (const catalogue::Message& m : catalogue::messages(language)) {
        // emplace refuses a key it already holds, so a duplicate is reported and the first entry
        // is the one compared below.
        EXPECT_TRUE(own.emplace(m.key, &m).second) << "key twice: " << m.key;
    }
    const auto& french = catalogue::messages(Language::French);
    // Stops the test here, since with an empty template the loop below would compare nothing.
    ASSERT_FALSE(french.empty());
    for (const catalogue::Message& m : french) {
        EXPECT_FALSE(m.french.empty()) << m.key;
        const auto found = own.find(m.key);
        if (found == own.end()) {
            ADD_FAILURE() << catalogue::code(language) << " lacks " << m.key;
            // Nothing to compare for this key, but the loop goes on so that one run names every
            // missing key.
            continue;
        }
        const catalogue::Message& translated = *found->second;
        EXPECT_EQ(translated.french, m.french) << catalogue::code(language) << ": " << m.key;
        EXPECT_FALSE(translated.translation.empty()) << catalogue::code(language) << ": " << m.key;
        EXPECT_EQ(arguments(translated.translation), arguments(m.french))
            << catalogue::code(language) << ": " << m.key;
        EXPECT_EQ(catalogue::text(language, m.key), translated.translation);
        // Ticks the key off: what is left in the map after the loop has no counterpart in the
        // template. A key standing twice in the template would be reported as lacking the second
        // time.
        own.erase(found);
    }
    for (const auto& [key, message] : own) {
        ADD_FAILURE() << catalogue::code(language) << " has " << key
                      << ", which the template lacks";
    }
}

// French is left out because it is the side the others are compared with.
INSTANTIATE_TEST_SUITE_P(Translations, EveryLanguage,
                         testing::Values(Language::English, Language::Spanish, Language::German,
                                         Language::Italian),
                         [](const auto& param) {
                             // GoogleTest builds the test's name from this, so a code may hold
                             // only ASCII letters, digits and underscores.
                             return std::string(catalogue::code(param.param));
                         });

TEST(Catalogue, FrenchIsTheTemplatesOwnText) {
    EXPECT_EQ(catalogue::text(Language::French, "notice"), "Réflexion totale");
    EXPECT_EQ(catalogue::text(Language::German, "notice"), "Totalreflexion");
    // A key the catalogue lacks shows as itself rather than as nothing.
    EXPECT_EQ(catalogue::text(Language::Italian, "no.such.key"), "no.such.key");
}

TEST(Catalogue, CodesNameTheirLanguage) {
    // Case does not matter, and what follows the two letters counts for nothing once set off by
    // "_" or "-". "fra" is not cut down to "fr", and "pt" is well formed but has no catalogue.
    const std::pair<const char*, std::optional<Language>> cases[] = {
        {"fr", Language::French},
        {"en_GB.UTF-8", Language::English},
        {"es-MX", Language::Spanish},
        {"DE", Language::German},
        {"it_IT@euro", Language::Italian},
        {"pt_BR", std::nullopt},
        {"f", std::nullopt},
        {"", std::nullopt},
        {"fra", std::nullopt},
    };
    for (const auto& [code, language] : cases) {
        EXPECT_EQ(catalogue::fromCode(code), language) << code;
    }
    for (const Language language : catalogue::kLanguages) {
        EXPECT_EQ(catalogue::fromCode(catalogue::code(language)), language);
    }
}

// As gettext reads the settings: LANGUAGE's list first, but never in the C
// locale; the locale from LC_ALL, else LC_MESSAGES, else LANG.
TEST(Catalogue, LanguageOfTheUsersSettings) {
    struct Case {
        std::map<std::string, std::string> environment;
        Language expected;
    };
    // "C.UTF-8" counts as the C locale, so its LANGUAGE "de" is ignored. "pt:de:en" skips pt and
    // settles on German. A LANGUAGE list naming no known language ends in French, without falling
    // back on LANG: "pt:nl" over de_DE gives French, and so does ":".
    const Case cases[] = {
        {{}, Language::French},
        {{{"LANG", "C"}}, Language::French},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, Language::French},
        {{{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}}, Language::French},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "pt_BR.UTF-8"}}, Language::French},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, Language::Spanish},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LC_ALL", "it_IT.UTF-8"}},
         Language::Italian},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pt:de:en"}}, Language::German},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt:nl"}}, Language::French},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ":"}}, Language::French},
    };
    for (const Case& c : cases) {
        // An unset variable reads as an empty string, so the lookup cannot tell the two apart.
        const Language found = catalogue::fromEnvironment([&c](const char* name) {
            const auto at = c.environment.find(name);
            return at == c.environment.end() ? std::string() : at->second;
        });
        // The rows have no names, so a failure shows the row's settings instead.
        std::string shown;
        for (const auto& [name, value] : c.environment) {
            shown += name + "=" + value + " ";
        }
        EXPECT_EQ(found, c.expected) << shown;
    }
}

TEST(Catalogue, FormatPutsEachArgumentOnce) {
    EXPECT_EQ(catalogue::format("Source en (%1, %2).", {"3", "-4"}), "Source en (3, -4).");
    // An argument's own %2 is not read again; a number with no argument and a
    // lone % stay.
    EXPECT_EQ(catalogue::format("%2 %1 %3 100%", {"a%2", "b"}), "b a%2 %3 100%");
}

TEST(Catalogue, ParseReadsContinuedStringsAndSaysWhereItStops) {
    std::string error;
    // The first entry, with an empty msgid and no msgctxt, is the file's header and is not
    // returned, hence a single message below.
    const auto read = catalogue::parse(
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "#. A comment\n#. on two lines\nmsgctxt \"a\"\nmsgid \"Un \\\"mot\\\"\"\n"
        "\"\\nsuite\"\nmsgstr \"\"\n\"A\\\\b\"\n",
        &error);
    EXPECT_EQ(error, "");
    // Fatal, because the lines below index read[0].
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].key, "a");
    // Continued strings are joined with nothing between them; the line break here comes from the
    // \n escape that opens the second one.
    EXPECT_EQ(read[0].french, "Un \"mot\"\nsuite");
    EXPECT_EQ(read[0].translation, "A\\b");
    EXPECT_EQ(read[0].comment, "A comment\non two lines");

    const std::pair<const char*, const char*> broken[] = {
        {"msgctxt \"a\"\nmsgid \"b\nmsgstr \"c\"\n", "line 2: the string is not closed"},
        {"msgctxt \"a\"\nmsgid \"\\q\"\n", "line 2: an unknown escape"},
        {"\"orphan\"\n", "line 1: a string continues no field"},
        {"msgctxt \"a\"\nmsgid_plural \"b\"\n", "line 2: an unknown keyword"},
    };
    for (const auto& [file, why] : broken) {
        // Emptied so that the previous row's message cannot pass for this one's.
        error.clear();
        (void)catalogue::parse(file, &error);
        // rfind from position 0 can match only at the start, so this checks a prefix and leaves
        // any further wording free.
        EXPECT_EQ(error.rfind(why, 0), 0u) << file << " gave " << error;
    }
}

}  // namespace
