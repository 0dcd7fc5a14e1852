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
// The NMOS 6502's undocumented instructions under the names the published lists give them:
// ca65 (.setcpu "6502X"), ACME (!cpu 6510) and 64tass (.cpu "6502i") read many of them as
// instructions, other assemblers others; in any case.
constexpr std::string_view UndocumentedMnemonics[]{
    "aax", "ahx", "alr", "anc", "ane", "arr", "aso", "asr", "atx", "axa", "axs", "dcm", "dcp",
    "dop", "hlt", "ign", "ins", "isb", "isc", "jam", "kil", "lae", "lar", "las", "lax", "lds",
    "lse", "lxa", "oal", "rla", "rln", "rra", "rrd", "sax", "say", "sbx", "sha", "shs", "shx",
    "shy", "skb", "skw", "slo", "sre", "sxa", "sya", "tas", "top", "xaa", "xas"};
// 64tass's aliases (blt for bcc, shl for asl...) and its always-taken branches; in any case.
constexpr std::string_view TassMnemonics[]{"bge", "blt", "cpa", "gcc", "gcs", "geq", "gge", "glt",
                                           "gmi", "gne", "gpl", "gvc", "gvs", "shl", "shr"};
// ca65 refuses these, in any case.
constexpr std::string_view Registers[]{"a", "x", "y", "z"};
// 64tass's functions, types and symbols, which it warns a label hides (-Wall); in any case.
constexpr std::string_view TassBuiltIns[]{
    "abs",    "acos",  "addr",  "address", "all",   "any",   "asin",   "atan",  "binary", "bits",
    "bool",   "byte",  "bytes", "cbrt",    "ceil",  "char",  "code",   "cos",   "cosh",   "deg",
    "dict",   "dint",  "dword", "exp",     "float", "floor", "format", "frac",  "gap",    "hypot",
    "int",    "len",   "lint",  "list",    "log",   "long",  "p",      "pi",    "pow",    "rad",
    "random", "range", "repr",  "round",   "rta",   "s",     "sign",   "sin",   "sinh",   "sint",
    "size",   "sort",  "sqrt",  "str",     "tan",   "tanh",  "trunc",  "tuple", "type",   "word"};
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
// What the C standard headers that cc65 ships too define at file scope, as gcc's define them: a
// table of that name breaks a program that includes them first. The limits of <limits.h>,
// <stdint.h> and <inttypes.h> and the latter's format macros are left out; no table is named so.
// clang-format off
constexpr std::string_view CLibraryNames[]{
    "BUFSIZ", "CLOCKS_PER_SEC", "EDOM", "EILSEQ", "EOF", "ERANGE", "EXIT_FAILURE", "EXIT_SUCCESS",
    "FILENAME_MAX", "FOPEN_MAX", "LC_ALL", "LC_COLLATE", "LC_CTYPE", "LC_MONETARY", "LC_NUMERIC",
    "LC_TIME", "L_tmpnam", "MB_CUR_MAX", "NULL", "RAND_MAX", "SEEK_CUR", "SEEK_END", "SEEK_SET",
    "SIGABRT", "SIGFPE", "SIGILL", "SIGINT", "SIGSEGV", "SIGTERM", "SIG_DFL", "SIG_ERR", "SIG_IGN",
    "TIME_UTC", "TMP_MAX", "abort", "abs", "aligned_alloc", "and_eq", "asctime", "at_quick_exit",
    "atexit", "atof", "atoi", "atol", "atoll", "bitand", "bitor", "bsearch", "calloc", "clearerr",
    "clock", "clock_t", "compl", "ctime", "difftime", "div", "div_t", "errno", "exit", "fclose",
    "feof", "ferror", "fflush", "fgetc", "fgetpos", "fgets", "fopen", "fpos_t", "fprintf", "fputc",
    "fputs", "fread", "free", "freopen", "fscanf", "fseek", "fsetpos", "ftell", "fwrite", "getc",
    "getchar", "getenv", "gmtime", "imaxabs", "imaxdiv", "imaxdiv_t", "int16_t", "int32_t",
    "int64_t", "int8_t", "int_fast16_t", "int_fast32_t", "int_fast64_t", "int_fast8_t",
    "int_least16_t", "int_least32_t", "int_least64_t", "int_least8_t", "intmax_t", "intptr_t",
    "isalnum", "isalpha", "isblank", "iscntrl", "isdigit", "isgraph", "islower", "isprint",
    "ispunct", "isspace", "isupper", "isxdigit", "jmp_buf", "labs", "ldiv", "ldiv_t", "llabs",
    "lldiv", "lldiv_t", "localeconv", "localtime", "longjmp", "malloc", "max_align_t", "mblen",
    "mbstowcs", "mbtowc", "memchr", "memcmp", "memcpy", "memmove", "memset", "mktime", "not",
    "not_eq", "or", "or_eq", "perror", "printf", "ptrdiff_t", "putc", "putchar", "puts", "qsort",
    "quick_exit", "raise", "rand", "realloc", "remove", "rename", "rewind", "scanf", "setbuf",
    "setjmp", "setlocale", "setvbuf", "sig_atomic_t", "signal", "size_t", "snprintf", "sprintf",
    "srand", "sscanf", "stderr", "stdin", "stdout", "strcat", "strchr", "strcmp", "strcoll",
    "strcpy", "strcspn", "strerror", "strftime", "strlen", "strncat", "strncmp", "strncpy",
    "strpbrk", "strrchr", "strspn", "strstr", "strtod", "strtof", "strtoimax", "strtok", "strtol",
    "strtold", "strtoll", "strtoul", "strtoull", "strtoumax", "strxfrm", "system", "time",
    "time_t", "timespec_get", "tmpfile", "tmpnam", "tolower", "toupper", "uint16_t", "uint32_t",
    "uint64_t", "uint8_t", "uint_fast16_t", "uint_fast32_t", "uint_fast64_t", "uint_fast8_t",
    "uint_least16_t", "uint_least32_t", "uint_least64_t", "uint_least8_t", "uintmax_t",
    "uintptr_t", "ungetc", "va_list", "vfprintf", "vfscanf", "vprintf", "vscanf", "vsnprintf",
    "vsprintf", "vsscanf", "wchar_t", "wcstoimax", "wcstombs", "wcstoumax", "wctomb", "xor",
    "xor_eq"};
// clang-format on

bool IsStart(unsigned char c) {
    return std::isalpha(c) || c == '_';
}

bool Contains(std::span<const std::string_view> words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace

bool IsName(std::string_view text) {
    return !text.empty() && IsStart(text.front()) &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return IsStart(c) || std::isdigit(c); });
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
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Contains(Mnemonics, lower))
        return quoted + " is a 6502 instruction";
    if (Contains(UndocumentedMnemonics, lower))
        return quoted + " is an undocumented 6502 instruction";
    if (Contains(TassMnemonics, lower))
        return quoted + " is an instruction in 64tass";
    if (Contains(Registers, lower))
        return quoted + " is a 6502 register";
    if (name == "main")
        return quoted + " is the C program's entry";
    if (Contains(CKeywords, name))
        return quoted + " is a C keyword";
    if (Contains(CLibraryNames, name))
        return quoted + " is a name the C standard headers define";
    if (Contains(TassBuiltIns, lower))
        return quoted + " is built into 64tass, which warns of a label that hides it";
    if (name.starts_with("__") ||
        (name.size() > 1 && name[0] == '_' && std::isupper(static_cast<unsigned char>(name[1]))))
        return quoted + " is reserved in C";
    return {};
}

} // namespace velloran
