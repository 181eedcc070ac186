// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"

#include <cstdlib>
#include <map>
#include <utility>

namespace catalogue {

namespace detail {
// The template, then en, es, de, it (catalogue/CMakeLists.txt).
extern const std::string_view kFiles[];
}  // namespace detail

namespace {

// The size of every table below. A language's slot is its place in kFiles, kCodes and kNames
// alike, French first, so a new language must take the same position in each. An initializer left
// out of kCodes or kNames still compiles, as an empty view.
constexpr std::size_t kCount = kLanguages.size();

std::size_t slot(Language language) { return static_cast<std::size_t>(language); }

// ASCII letters alone are folded, whatever the process's C locale, which std::tolower would
// follow.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text of a quoted string of a .po line, from its opening quote, with
// C's escapes undone; what is wrong with it in `error`.
std::string unquote(std::string_view line, std::size_t at, std::string& error) {
    // The empty string returned here is also what a valid "" gives, so callers must test `error`,
    // which success leaves untouched and which has to be empty beforehand.
    const auto fail = [&error](const char* why) {
        error = why;
        return std::string();
    };
    if (at >= line.size() || line[at] != '"') {
        return fail("a quoted string is expected");
    }
    std::string out;
    std::size_t i = at + 1;
    // Stops at the first quote that no backslash precedes, since the escape branch steps over the
    // character it reads: "a\"b" yields a"b.
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\') {
            out += line[i];
            continue;
        }
        if (++i == line.size()) {
            return fail("the string ends in a backslash");
        }
        switch (line[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return fail("an unknown escape");
        }
    }
    // Either the loop ran off the line without a closing quote, or something other than spaces and
    // tabs follows it. A carriage return counts as such, so the files need bare newlines.
    if (i == line.size() || line.find_first_not_of(" \t", i + 1) != std::string_view::npos) {
        return fail("the string is not closed at the end of the line");
    }
    return out;
}

using Texts = std::map<std::string, std::string, std::less<>>;

// A file of po/ parsed at its first use, the template's for French: a start
// in one language parses two files, not all of them.
template <std::size_t Index>
const std::vector<Message>& fileAt() {
    // With no error string passed, a malformed file goes unreported here and yields just the
    // messages completed before the bad line.
    static const std::vector<Message> parsed = parse(detail::kFiles[Index], nullptr);
    return parsed;
}

// A language's texts by key, made at its first look-up: every key of the
// template with its French text, and the language's translation of it where
// the language's file has one.
template <std::size_t Index>
const Texts& textsAt() {
    static const Texts made = [] {
        Texts t;
        for (const Message& m : fileAt<0>()) {
            t[m.key] = m.french;
        }
        // French is the template itself, so nothing is laid over it.
        if constexpr (Index != 0) {
            for (const Message& m : fileAt<Index>()) {
                // An empty msgstr keeps the French text, and a key the template lacks is not
                // added, so every language ends with exactly the template's keys.
                if (!m.translation.empty() && t.count(m.key) != 0) {
                    t[m.key] = m.translation;
                }
            }
        }
        return t;
    }();
    return made;
}

// Turns an index known only at run time into a template argument, through one function pointer per
// language. Building the table parses nothing; a file is read when its entry is called.
template <std::size_t... Index>
constexpr auto fileTable(std::index_sequence<Index...> /*indexes*/) {
    return std::array<const std::vector<Message>& (*)(), kCount>{&fileAt<Index>...};
}

template <std::size_t... Index>
constexpr auto textTable(std::index_sequence<Index...> /*indexes*/) {
    return std::array<const Texts& (*)(), kCount>{&textsAt<Index>...};
}

// The index is not checked: it must be below kCount, as slot() gives for the languages listed.
const std::vector<Message>& file(std::size_t index) {
    static constexpr auto kTable = fileTable(std::make_index_sequence<kCount>());
    return kTable[index]();
}

const Texts& texts(std::size_t index) {
    static constexpr auto kTable = textTable(std::make_index_sequence<kCount>());
    return kTable[index]();
}

}  // namespace

std::string_view code(Language language) {
    constexpr std::array<std::string_view, kCount> kCodes{"fr", "en", "es", "de", "it"};
    return kCodes[slot(language)];
}

std::string_view nativeName(Language language) {
    constexpr std::array<std::string_view, kCount> kNames{"Français", "English", "Español",
                                                          "Deutsch", "Italiano"};
    return kNames[slot(language)];
}

// Compares what precedes the first separator, without regard to case: "fr_CA.UTF-8" and "FR" both
// give French, while "fra" gives nothing. The size test comes first because head may be empty, and
// head[0] and head[1] must exist.
std::optional<Language> fromCode(std::string_view text) {
    const std::size_t end = text.find_first_of("_-.@");
    const std::string_view head = text.substr(0, end);
    for (Language language : kLanguages) {
        const std::string_view own = code(language);
        if (head.size() == own.size() && lower(head[0]) == own[0] && lower(head[1]) == own[1]) {
            return language;
        }
    }
    return std::nullopt;
}

// The first of the three variables that is not empty decides, even when it names a language the
// catalogue lacks. `variable` must return an empty string for one that is unset.
Language fromEnvironment(const std::function<std::string(const char*)>& variable) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.empty()) {
            break;
        }
    }
    // The encoding is cut off first, so "C.UTF-8" counts as "C". In that locale LANGUAGE is not
    // consulted, as in gettext.
    const std::string_view base = std::string_view(locale).substr(0, locale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") {
        return Language::French;
    }
    // A LANGUAGE list takes precedence over the locale: with LANG=de_DE, "pt:es" gives Spanish,
    // and "pt" alone gives French, not German.
    const std::string list = variable("LANGUAGE");
    if (list.empty()) {
        return fromCode(locale).value_or(Language::French);
    }
    std::size_t from = 0;
    // An empty entry matches no language and is passed over. When the last entry ends at
    // list.size(), `from` becomes one more than that, which ends the loop.
    while (from <= list.size()) {
        const std::size_t to = std::min(list.find(':', from), list.size());
        if (const std::optional<Language> found =
                fromCode(std::string_view(list).substr(from, to - from))) {
            return *found;
        }
        from = to + 1;
    }
    return Language::French;
}

Language fromEnvironment() {
    return fromEnvironment([](const char* name) {
        // getenv returns null for an unset variable, from which a std::string must not be built.
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    });
}

const std::string& text(Language language, std::string_view key) {
    const Texts& known = texts(slot(language));
    const auto found = known.find(key);
    if (found != known.end()) {
        return found->second;
    }
    // An unknown key is shown as its own text. It is kept here because the caller gets a
    // reference, and a map's nodes stay in place as others are added.
    static std::map<std::string, std::string, std::less<>> missing;
    return missing.try_emplace(std::string(key), key).first->second;
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only %1 to %9 with a matching argument are replaced; any other % is copied as it stands.
        // "%2 / %1" with {"a", "b"} gives "b / a", and "%12" is argument 1 followed by a 2.
        // Inserted text is not scanned again.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < arguments.size()) {
                out += *(arguments.begin() + n);
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

const std::vector<Message>& messages(Language language) { return file(slot(language)); }

std::vector<Message> parse(std::string_view file, std::string* error) {
    std::vector<Message> out;
    std::string wrong;
    Message current;
    std::string* field = nullptr;  // the field a continued string adds to
    bool started = false;
    // Closes the current entry and clears the state for the next. It also drops a comment that a
    // blank line parts from its entry.
    const auto finish = [&] {
        // The header (an empty msgid without a context) is no text.
        if (started && !current.key.empty()) {
            out.push_back(std::move(current));
        }
        current = Message();
        started = false;
        field = nullptr;
    };
    std::size_t number = 0;
    std::size_t from = 0;
    while (from < file.size()) {
        std::size_t to = file.find('\n', from);
        if (to == std::string_view::npos) {
            to = file.size();
        }
        const std::string_view line = file.substr(from, to - from);
        from = to + 1;
        ++number;
        if (line.empty()) {
            finish();
            continue;
        }
        // These comments precede their entry, so one met after a msgctxt or msgid belongs to the
        // next entry and closes the current one.
        if (line.rfind("#.", 0) == 0) {
            if (started) {
                finish();
            }
            if (!current.comment.empty()) {
                current.comment += '\n';
            }
            // Drops the marker and at most one space, keeping further indentation.
            current.comment += line.substr(line.size() > 2 && line[2] == ' ' ? 3 : 2);
            continue;
        }
        if (line[0] == '#') {
            continue;
        }
        // A long text is split over several quoted lines, each appended to the field opened last.
        if (line[0] == '"') {
            if (field == nullptr) {
                wrong = "a string continues no field";
                break;
            }
            *field += unquote(line, 0, wrong);
            if (!wrong.empty()) {
                break;
            }
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        // A keyword with nothing after it points past the line's end, which unquote reports as a
        // missing string.
        const std::size_t at = space == std::string_view::npos ? line.size() : space + 1;
        if (word == "msgctxt") {
            // A new context closes the previous entry even without a blank line between them.
            if (started) {
                finish();
            }
            started = true;
            field = &current.key;
        } else if (word == "msgid") {
            started = true;
            field = &current.french;
        } else if (word == "msgstr") {
            field = &current.translation;
        } else {
            wrong = "an unknown keyword";
            break;
        }
        *field = unquote(line, at, wrong);
        if (!wrong.empty()) {
            break;
        }
    }
    // The entry being read is discarded, but those completed before it are still returned. `error`
    // is written only on failure.
    if (!wrong.empty()) {
        if (error != nullptr) {
            *error = "line " + std::to_string(number) + ": " + wrong;
        }
        return out;
    }
    // The last entry may have no blank line after it to close it.
    finish();
    return out;
}

}  // namespace catalogue
