#include "project/label_check.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace velloran {

namespace {

// ACME and 64tass read these as instructions at the start of a line, ca65 refuses them as
// labels; in any case.
constexpr std::string_view Mnemonics[]{
    "adc", "and", "asl", "bcc", "bcs", "beq", "bit", "bmi", "bne", "bpl", "brk", "bvc",
    "bvs", "clc", "cld", "cli", "clv", "cmp", "cpx", "cpy", "dec", "dex", "dey", "eor",
    "inc", "inx", "iny", "jmp", "jsr", "lda", "ldx", "ldy", "lsr", "nop", "ora", "pha",
    "php", "pla", "plp", "rol", "ror", "rti", "rts", "sbc", "sec", "sed", "sei", "sta",
    "stx", "sty", "tax", "tay", "tsx", "txa", "txs", "tya"};
// ca65 refuses these, in any case.
constexpr std::string_view Registers[]{"a", "x", "y", "z"};
// C23's keywords and the extensions gcc and cc65 take by default; names starting with _ and a
// capital are reserved anyway.
constexpr std::string_view CKeywords[]{
    "alignas",      "alignof",  "asm",           "auto",     "bool",
    "break",        "case",     "cdecl",         "char",     "const",
    "constexpr",    "continue", "default",       "do",       "double",
    "else",         "enum",     "extern",        "false",    "far",
    "fastcall",     "float",    "for",           "goto",     "if",
    "inline",       "int",      "long",          "near",     "nullptr",
    "register",     "restrict", "return",        "short",    "signed",
    "sizeof",       "static",   "static_assert", "struct",   "switch",
    "thread_local", "true",     "typedef",       "typeof",   "typeof_unqual",
    "union",        "unsigned", "void",          "volatile", "while",
    "main",         "_"};

bool IsStart(unsigned char c) {
    return std::isalpha(c) || c == '_';
}

bool Contains(std::span<const std::string_view> words, std::string_view word) {
    return std::ranges::find(words, word) != words.end();
}

} // namespace

bool IsName(std::string_view text) {
    return !text.empty() && IsStart(text.front()) &&
           std::ranges::all_of(text, [](unsigned char c) { return IsStart(c) || std::isdigit(c); });
}

std::string SegmentProblem(std::string_view name) {
    if (IsName(name))
        return {};
    return "'" + std::string(name) +
           "' is not a segment name: a letter or _, then letters, digits or _";
}

std::string LabelProblem(std::string_view name) {
    const std::string quoted = "'" + std::string(name) + "'";
    if (!IsName(name))
        return quoted + " is not a label: a letter or _, then letters, digits or _";
    if (std::isdigit(static_cast<unsigned char>(name.back())))
        return quoted + " ends in a digit, as the names of tables by step do";
    std::string lower(name);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Contains(Mnemonics, lower))
        return quoted + " is a 6502 instruction";
    if (Contains(Registers, lower))
        return quoted + " is a 6502 register";
    if (name == "main")
        return quoted + " is the C program's entry";
    if (Contains(CKeywords, name))
        return quoted + " is a C keyword";
    if (name.starts_with("__") ||
        (name.size() > 1 && name[0] == '_' && std::isupper(static_cast<unsigned char>(name[1]))))
        return quoted + " is reserved in C";
    return {};
}

} // namespace velloran
