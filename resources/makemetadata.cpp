// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the desktop entry, the AppStream metadata or a manual page from its
// template (resources/*.in, man/refraction.1.in) and the catalogue's files:
//
//   makemetadata <po folder> <template> <output>
//
// It reads refraction.pot and each language's .po file itself: the texts of
// these files (keys desktop.*, appstream.* and man.*) are left out of the
// library that the program and the page carry (catalogue/embed.cmake).
//
// A template line that names a key, @desktop.comment@, is written once for
// each language: first in English, the file's untranslated default, then in
// French and each language that has a translation of every key the line
// names. Its language mark says how the file tells a translation: @[]@
// becomes "" for the default and "[fr]" for French (a desktop entry's
// Name[fr]=), @xml:lang@ becomes "" and ` xml:lang="fr"` (AppStream). A key
// written @*key@ holds a list ending in ";" (the keywords): the line is
// written for each of its items. Texts go into XML escaped (a template whose
// name ends in .xml.in). Other lines are copied as they are.
//
// A key the catalogue lacks, a key without English, or a line that names a
// key without a language mark stops it with a message and status 1, before
// the output is written.
//
//   makemetadata --page <code> <po folder> <template> <output>
//
// writes a manual page (man/refraction.1.in) in the language of that code:
// each @key@ becomes that language's text, which may span lines. Every key
// must have a text in that language; a language mark has no place there.

#include <array>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace {

using catalogue::Language;

// Each language's messages, as po/ holds them.
std::array<std::vector<catalogue::Message>, catalogue::kLanguages.size()> files;

const std::vector<catalogue::Message>& poMessages(Language language) {
    return files[static_cast<std::size_t>(language)];
}

void load(const std::string& folder) {
    for (const Language language : catalogue::kLanguages) {
        const std::string path =
            folder + "/" +
            (language == Language::French ? std::string("refraction.pot")
                                          : std::string(catalogue::code(language)) + ".po");
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot read " + path);
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        files[static_cast<std::size_t>(language)] = catalogue::parse(text.str(), &error);
        if (!error.empty()) {
            throw std::runtime_error(path + ": " + error);
        }
    }
}

// The text of `key` in `language`: French's msgid, another language's
// msgstr, none where that language leaves it empty.
std::optional<std::string> translation(Language language, std::string_view key) {
    for (const catalogue::Message& message : poMessages(language)) {
        if (message.key == key) {
            const std::string& text =
                language == Language::French ? message.french : message.translation;
            return text.empty() ? std::nullopt : std::optional<std::string>(text);
        }
    }
    return std::nullopt;
}

bool known(std::string_view key) {
    for (const catalogue::Message& message : poMessages(Language::French)) {
        if (message.key == key) {
            return true;
        }
    }
    return false;
}

std::string escapeXml(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The items of a list "a;b;c;".
std::vector<std::string> items(std::string_view list) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < list.size()) {
        const std::size_t to = std::min(list.find(';', from), list.size());
        if (to > from) {
            out.emplace_back(list.substr(from, to - from));
        }
        from = to + 1;
    }
    return out;
}

// One piece of a template line: plain text, a key, or the language mark.
struct Piece {
    enum Kind { Plain, Key, List, Mark } kind;
    std::string text;
};

std::vector<Piece> split(const std::string& line) {
    std::vector<Piece> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = line.find('@', from);
        const std::size_t close =
            open == std::string::npos ? std::string::npos : line.find('@', open + 1);
        if (close == std::string::npos) {
            out.push_back({Piece::Plain, line.substr(from)});
            return out;
        }
        out.push_back({Piece::Plain, line.substr(from, open - from)});
        const std::string name = line.substr(open + 1, close - open - 1);
        if (name == "[]" || name == "xml:lang") {
            out.push_back({Piece::Mark, name});
        } else if (!name.empty() && name[0] == '*') {
            out.push_back({Piece::List, name.substr(1)});
        } else {
            out.push_back({Piece::Key, name});
        }
        from = close + 1;
    }
}

std::string mark(std::string_view kind, std::optional<Language> language) {
    if (!language) {
        return "";
    }
    const std::string code(catalogue::code(*language));
    return kind == "[]" ? "[" + code + "]" : " xml:lang=\"" + code + "\"";
}

// The line in each language, as the head of this file says.
void expand(const std::string& line, bool xml, std::size_t number, std::string& out) {
    const std::vector<Piece> pieces = split(line);
    bool marked = false;
    bool keyed = false;
    for (const Piece& piece : pieces) {
        marked = marked || piece.kind == Piece::Mark;
        if (piece.kind == Piece::Key || piece.kind == Piece::List) {
            keyed = true;
            if (!known(piece.text)) {
                throw std::runtime_error("line " + std::to_string(number) +
                                         ": the catalogue has no key " + piece.text);
            }
            if (!translation(Language::English, piece.text)) {
                throw std::runtime_error("line " + std::to_string(number) + ": " + piece.text +
                                         " has no English text");
            }
        }
    }
    if (!keyed) {
        out += line + '\n';
        return;
    }
    if (!marked) {
        throw std::runtime_error("line " + std::to_string(number) +
                                 " names a key but no language mark (@[]@ or @xml:lang@)");
    }
    // The default (English), then French, Spanish, German, Italian.
    std::vector<std::optional<Language>> languages{std::nullopt};
    for (const Language language : catalogue::kLanguages) {
        if (language != Language::English) {
            languages.emplace_back(language);
        }
    }
    for (const std::optional<Language>& language : languages) {
        const Language source = language.value_or(Language::English);
        std::vector<std::string> heads{""};
        bool complete = true;
        for (const Piece& piece : pieces) {
            std::vector<std::string> texts;
            if (piece.kind == Piece::Plain) {
                texts = {piece.text};
            } else if (piece.kind == Piece::Mark) {
                texts = {mark(piece.text, language)};
            } else if (const std::optional<std::string> text = translation(source, piece.text)) {
                texts = piece.kind == Piece::List ? items(*text) : std::vector<std::string>{*text};
                for (std::string& t : texts) {
                    if (t.find('\n') != std::string::npos) {
                        throw std::runtime_error(piece.text + " in " +
                                                 std::string(catalogue::code(source)) +
                                                 " holds a line break");
                    }
                    t = xml ? escapeXml(t) : t;
                }
            } else {
                complete = false;
                break;
            }
            std::vector<std::string> longer;
            for (const std::string& head : heads) {
                for (const std::string& t : texts) {
                    longer.push_back(head + t);
                }
            }
            heads = std::move(longer);
        }
        if (complete) {
            for (const std::string& head : heads) {
                out += head + '\n';
            }
        }
    }
}

// The line with each key replaced by its text in `language`.
void page(const std::string& line, Language language, std::size_t number, std::string& out) {
    const std::string where = "line " + std::to_string(number) + ": ";
    for (const Piece& piece : split(line)) {
        if (piece.kind == Piece::Plain) {
            out += piece.text;
            continue;
        }
        if (piece.kind != Piece::Key) {
            throw std::runtime_error(where + "a page takes keys alone, not @" + piece.text + "@");
        }
        if (!known(piece.text)) {
            throw std::runtime_error(where + "the catalogue has no key " + piece.text);
        }
        const std::optional<std::string> text = translation(language, piece.text);
        if (!text) {
            throw std::runtime_error(where + piece.text + " has no text in " +
                                     std::string(catalogue::code(language)));
        }
        out += *text;
    }
    out += '\n';
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool paged = !args.empty() && args[0] == "--page";
    if (args.size() != (paged ? 5U : 3U)) {
        std::cerr << "usage: makemetadata <po folder> <template> <output>\n"
                     "       makemetadata --page <code> <po folder> <template> <output>\n";
        return 2;
    }
    const std::size_t first = paged ? 2 : 0;
    const std::string& source = args[first + 1];
    const std::string& target = args[first + 2];
    std::string out;
    try {
        std::optional<Language> language;
        if (paged) {
            language = catalogue::fromCode(args[1]);
            if (!language || catalogue::code(*language) != args[1]) {
                throw std::runtime_error("no language has the code " + args[1]);
            }
        }
        load(args[first]);
        std::ifstream in(source);
        if (!in) {
            throw std::runtime_error("cannot read the template");
        }
        const bool xml = endsWith(source, ".xml.in");
        std::string line;
        std::size_t number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (language) {
                page(line, *language, number, out);
            } else {
                expand(line, xml, number, out);
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "makemetadata: " << source << ": " << error.what() << '\n';
        return 1;
    }
    std::ofstream file(target, std::ios::binary);
    file << out;
    file.close();
    if (!file) {
        std::cerr << "makemetadata: cannot write " << target << '\n';
        return 1;
    }
    return 0;
}
