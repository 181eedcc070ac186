// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's texts, by key, in each of its languages (po/, gettext's
// format: the key is a message's context, the French text its msgid, a
// translation its msgstr). French is the program's own language: a text
// that a language leaves untranslated shows in French.
namespace catalogue {

enum class Language { French, English, Spanish, German, Italian };

inline constexpr std::array kLanguages{Language::French, Language::English, Language::Spanish,
                                       Language::German, Language::Italian};

// "fr", "en", "es", "de", "it": the language's code, its .po file's name.
std::string_view code(Language language);
// The language's own name for itself, as a menu lists it ("Deutsch").
std::string_view nativeName(Language language);

// The language a code names: "de", "de_AT.UTF-8", "de-AT", "DE"; none for a
// code of no language of the program.
std::optional<Language> fromCode(std::string_view code);

// The language of a user's settings as gettext reads them, `variable` giving
// an environment variable's value (empty when unset): the locale of
// messages is the first set of LC_ALL, LC_MESSAGES, LANG; in the C or POSIX
// locale, or with none, French. Otherwise LANGUAGE's list ("it:en"), in
// order, where it is set, else the locale's own language; French where none
// of them has a catalogue.
Language fromEnvironment(const std::function<std::string(const char*)>& variable);
// The same from the process's environment.
Language fromEnvironment();

// The text of `key` in `language`, UTF-8: its translation, or the French
// text where it has none. A key the catalogue lacks is a fault of the
// program; it shows as the key itself.
const std::string& text(Language language, std::string_view key);

// `pattern` with %1, %2... replaced by the arguments, in one pass (an
// argument's own "%1" stays as it is).
std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// One message of a file of po/, for the page's build and the tests.
struct Message {
    std::string key;          // msgctxt
    std::string french;       // msgid
    std::string translation;  // msgstr ("" in the template)
    std::string comment;      // the translator's comment, "#." lines (none in the embedded files)
};
// The messages of the template (for French) or of a language's file, in
// their order.
const std::vector<Message>& messages(Language language);

// Parses the text of a .po or .pot file. At a line it cannot read it stops,
// with the messages before, and says which line and why in `error` (when
// given).
std::vector<Message> parse(std::string_view file, std::string* error);

}  // namespace catalogue
