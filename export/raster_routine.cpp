#include "export/raster_routine.h"

#include "core/error.h"

#include <iterator>
#include <string>
#include <utility>

namespace velloran {

namespace {

// The routine's timing, in CPU cycles from the moment $FF1E passes 0 (the opening comment below
// explains it); every figure was measured on VICE's TED, which shows a colour write as a pixel
// of colour $7F where the beam is.
constexpr int SyncPosition = 0x30; // the $FF1E value the sync waits for
constexpr int SlideLength = 10;    // CMP #$C9 bytes: 9 cycles of lateness and one spare
constexpr int SyncNops = 8;        // puts each line's write at cycle 88, in the blank
constexpr int LineNops = 37;       // makes a bar line's loop 109 cycles

// The TED registers the routine changes, put back in the reverse order on the way out.
struct SavedRegister {
    std::string_view name;
    int address;
};
constexpr SavedRegister Saved[] = {{"saved_ff06", 0xFF06},
                                   {"saved_ff13", 0xFF13},
                                   {"saved_ff19", 0xFF19},
                                   {"saved_ff0a", 0xFF0A},
                                   {"saved_ff0b", 0xFF0B}};

// The routine's own account of itself, at the top of its source.
constexpr std::string_view Description[] = {
    "Shows a bar on {system} Plus/4: {}_show blanks the screen and, every frame, gives each bar",
    "line its colour across the whole raster line, border included, from raster line",
    "{}_first_line down, and {}_outside to every other line. An interlace bar shows table",
    "{}_a in one frame and {}_b in the next, {}_a first. Any key returns (RTS) with the screen",
    "and the caller's interrupt flag as they were.",
    "",
    "Timing. With the screen blanked the TED fetches no characters and shows the border colour",
    "($FF19) everywhere, and the CPU runs at the double clock but for the five single-clock RAM",
    "refresh cycles of each line: 109 cycles a raster line, in every line of the frame. $FF1E",
    "reads the beam's position in units of two pixels, two a cycle, and passes 0 36 pixels",
    "into the picture; counted in cycles from there, the refresh takes cycles 76-80 and the",
    "horizontal blank is cycles 82-99. Each line's colour is written at cycle 88 of the line",
    "above it, so the one-pixel mark that the TED draws at a write falls in the blank.",
    "",
    "Sync, once a frame, with interrupts off: the raster flag ($FF09 bit 1) for the line above",
    "the bar, then $FF1E passing 0, then $FF1E reaching $30, read by a 9-cycle loop that ends",
    "0-8 cycles late (9 when its branch crosses a page). Half the value read picks where to",
    "enter {}_slide, CMP #$C9 opcodes ending in CMP $EA or CMP #$C5 and NOP, which takes one",
    "cycle less for every cycle late. From there every cycle is counted.",
    "",
    "A bar line, 109 cycles: load its code (the address is written into {}_line), stop at the",
    "$FF after the table, write the code, add 1 to the address without a branch, 37 NOPs, jump",
    "back. The outside colour's write after the last line lands 3 cycles later (4 when its",
    "branch crosses a page), still in the blank, so the routine may sit anywhere in memory.",
    "",
    "Keys: $FD30 $00 selects every keyboard row and $FF08 $FF no joystick; $FF08 then reads",
    "$FF with no key down. A key counts once all keys have been up since the call, so the RETURN",
    "that ran the program does not end it, nor does the one that ran it again; the routine waits",
    "for the key's release before it returns.",
};

// The system's name after "a" or "an".
std::string WithArticle(const RasterFrame& frame) {
    return (frame.name.starts_with('N') ? "an " : "a ") + std::string(frame.name);
}

// The description with the routine's own names and the bar's system.
std::string Described(std::string_view line, std::string_view label, const RasterFrame& frame) {
    std::string text(line);
    if (const std::size_t at = text.find("{system}"); at != text.npos)
        text.replace(at, 8, WithArticle(frame));
    for (std::size_t at = text.find("{}"); at != text.npos; at = text.find("{}", at))
        text.replace(at, 2, label);
    return text;
}

std::string LineName(int line, bool interlace, char frame) {
    return std::string(interlace ? "frame " + std::string(1, frame) + "'s" : "the bar's") +
           " line " + std::to_string(line);
}

void CheckCodes(const std::vector<int>& codes, bool interlace, char frame) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string line = LineName(static_cast<int>(i) + 1, interlace, frame);
        if (codes[i] < 0)
            throw Error(ErrorCode::RangeCheck, line + " has no colour code");
        if (codes[i] > 127)
            throw Error(ErrorCode::RangeCheck, line + " has code " + std::to_string(codes[i]) +
                                                   "; colour codes are 0-127");
    }
}

Expression Number(int value, bool decimal = false) {
    Expression number;
    number.offset = value;
    number.decimal = decimal;
    return number;
}

Expression Symbol(std::string name, int offset = 0) {
    Expression symbol;
    symbol.symbol = std::move(name);
    symbol.offset = offset;
    return symbol;
}

Expression Part(Expression expression, Expression::Part part) {
    expression.part = part;
    return expression;
}

// Writes the listing a statement at a time.
class RoutineWriter {
public:
    explicit RoutineWriter(std::string_view label) : label_(label) {}

    std::string Name(std::string_view suffix) const { return label_ + "_" + std::string(suffix); }

    void Op(std::string_view mnemonic, std::string remark = {}) {
        Add(Instruction{mnemonic, AddressMode::Implied, {}}, std::move(remark));
    }
    void Accumulator(std::string_view mnemonic, std::string remark) {
        Add(Instruction{mnemonic, AddressMode::Accumulator, {}}, std::move(remark));
    }
    void Immediate(std::string_view mnemonic, Expression operand, std::string remark = {}) {
        Add(Instruction{mnemonic, AddressMode::Immediate, std::move(operand)}, std::move(remark));
    }
    void Absolute(std::string_view mnemonic, Expression operand, std::string remark = {}) {
        Add(Instruction{mnemonic, AddressMode::Absolute, std::move(operand)}, std::move(remark));
    }
    void Register(std::string_view mnemonic, int address, std::string remark = {}) {
        Absolute(mnemonic, Number(address), std::move(remark));
    }
    void Branch(std::string_view mnemonic, std::string_view target, std::string remark = {}) {
        Add(Instruction{mnemonic, AddressMode::Relative, Symbol(Name(target))}, std::move(remark));
    }
    void Mark(std::string name, std::string remark = {}) {
        Add(velloran::Label{std::move(name)}, std::move(remark));
    }
    void Here(std::string_view suffix, std::string remark = {}) {
        Mark(Name(suffix), std::move(remark));
    }
    void Define(std::string_view suffix, Expression value, std::string remark = {}) {
        Add(Constant{Name(suffix), std::move(value)}, std::move(remark));
    }
    void Note(std::string text) { Add(Comment{std::move(text)}, {}); }
    void Data(std::vector<std::uint8_t> values, std::string remark = {}) {
        Add(Bytes{std::move(values)}, std::move(remark));
    }
    void Repeat(int count, std::uint8_t value, std::string remark) {
        Add(Fill{count, value}, std::move(remark));
    }

    Listing Take() { return std::move(listing_); }

private:
    void Add(decltype(Statement::what) what, std::string remark) {
        listing_.push_back({std::move(what), std::move(remark)});
    }

    std::string label_;
    Listing listing_;
};

std::vector<std::uint8_t> Table(const std::vector<int>& codes) {
    std::vector<std::uint8_t> bytes(codes.begin(), codes.end());
    bytes.push_back(0xFF);
    return bytes;
}

} // namespace

bool IsShown(int rasterLine, VideoSystem video) {
    const RasterFrame frame = FrameOf(video);
    return rasterLine >= 0 && rasterLine < frame.lines &&
           frame.ShownIndex(rasterLine) < frame.shown;
}

int CentredFirstLine(int lines, VideoSystem video) {
    const RasterFrame frame = FrameOf(video);
    if (lines > frame.shown)
        throw Error(ErrorCode::RangeCheck, "a bar of " + std::to_string(lines) +
                                               " lines does not fit on " + WithArticle(frame) +
                                               " screen, which shows " +
                                               std::to_string(frame.shown) + " lines");
    return (frame.firstShown + (frame.shown - lines) / 2) % frame.lines;
}

void CheckRasterBar(const RasterBar& bar) {
    const bool interlace = !bar.frameB.empty();
    if (bar.frameA.empty())
        throw Error(ErrorCode::RangeCheck, "the bar has no lines");
    CheckCodes(bar.frameA, interlace, 'A');
    if (interlace && bar.frameB.size() != bar.frameA.size())
        throw Error(ErrorCode::RangeCheck, "frame B has " + std::to_string(bar.frameB.size()) +
                                               (bar.frameB.size() == 1 ? " line" : " lines") +
                                               " and frame A " + std::to_string(bar.frameA.size()) +
                                               ": an interlace bar has as many in each");
    CheckCodes(bar.frameB, interlace, 'B');
    if (bar.outside < 0 || bar.outside > 127)
        throw Error(ErrorCode::RangeCheck, "the outside colour " + std::to_string(bar.outside) +
                                               " is not a colour code (0-127)");
    const std::string line = std::to_string(bar.firstLine);
    const RasterFrame frame = FrameOf(bar.video);
    const std::string last = std::to_string(frame.LastShown());
    if (bar.firstLine < 0 || bar.firstLine >= frame.lines)
        throw Error(ErrorCode::RangeCheck, "raster line " + line + " is out of range: " +
                                               WithArticle(frame) + " frame has lines 0-" +
                                               std::to_string(frame.lines - 1));
    const int fit = frame.shown - frame.ShownIndex(bar.firstLine);
    if (!IsShown(bar.firstLine, bar.video))
        throw Error(ErrorCode::RangeCheck, "raster line " + line + " is not shown: " +
                                               WithArticle(frame) + " screen shows lines " +
                                               std::to_string(frame.firstShown) + "-" +
                                               std::to_string(frame.lines - 1) + " and 0-" + last);
    if (std::cmp_greater(bar.frameA.size(), fit))
        throw Error(ErrorCode::RangeCheck, "a bar of " + std::to_string(bar.frameA.size()) +
                                               " lines does not fit from raster line " + line +
                                               ": " + std::to_string(fit) +
                                               " fit from there down to line " + last +
                                               ", the last shown");
}

Listing RasterRoutine(const RasterBar& bar, std::string_view label) {
    RoutineWriter out(label);
    for (std::string_view line : Description)
        out.Note(Described(line, label, FrameOf(bar.video)));
    out.Note("");

    const bool interlace = !bar.frameB.empty();
    const std::string tableA = interlace ? out.Name("a") : std::string(label);
    const std::string tableB = interlace ? out.Name("b") : std::string(label);
    const int lines = FrameOf(bar.video).lines;
    const int syncLine = (bar.firstLine + lines - 1) % lines;
    out.Define("first_line", Number(bar.firstLine, true),
               "the raster line ($FF1C/$FF1D) of the bar's first line");
    out.Define("sync_line",
               bar.firstLine > 0 ? Symbol(out.Name("first_line"), -1) : Number(syncLine, true),
               "the line above it");
    out.Define("outside", Number(bar.outside), "the colour of every other line");
    out.Define("slide_base", Symbol(out.Name("slide"), -SyncPosition / 2),
               "half of $30, the earliest sync value, enters the slide's first byte");
    out.Note("");

    out.Here("show", "entry, by JSR");
    out.Op("php", "the caller's interrupt flag, given back on return");
    out.Op("sei", "no interrupts: every cycle is counted");
    out.Immediate("lda", Number(0x00));
    out.Absolute("sta", Symbol(out.Name("armed")), "no key has been up yet in this call");
    out.Immediate("lda", Number(0xFF));
    out.Absolute("sta", Symbol(out.Name("parity")), "so that the first frame is frame A");
    out.Register("lda", 0xFF06);
    out.Absolute("sta", Symbol(out.Name("saved_ff06")));
    out.Immediate("and", Number(0xEF));
    out.Register("sta", 0xFF06, "blank the screen");
    out.Register("lda", 0xFF13);
    out.Absolute("sta", Symbol(out.Name("saved_ff13")));
    out.Immediate("and", Number(0xFD));
    out.Register("sta", 0xFF13, "let the CPU run at the double clock");
    out.Register("lda", 0xFF19);
    out.Absolute("sta", Symbol(out.Name("saved_ff19")));
    out.Register("lda", 0xFF0A);
    out.Absolute("sta", Symbol(out.Name("saved_ff0a")));
    out.Immediate("and", Number(0xFE));
    out.Immediate("ora", Part(Symbol(out.Name("sync_line")), Expression::Part::High));
    out.Register("sta", 0xFF0A, "raster compare bit 8");
    out.Register("lda", 0xFF0B);
    out.Absolute("sta", Symbol(out.Name("saved_ff0b")));
    out.Immediate("lda", Part(Symbol(out.Name("sync_line")), Expression::Part::Low));
    out.Register("sta", 0xFF0B, "raster compare bits 0-7");
    out.Immediate("lda", Symbol(out.Name("outside")));
    out.Register("sta", 0xFF19);

    out.Here("frame");
    out.Absolute("lda", Symbol(out.Name("parity")));
    out.Immediate("eor", Number(0xFF));
    out.Absolute("sta", Symbol(out.Name("parity")), "$00 and $FF in turn");
    out.Branch("bmi", "frame_b");
    out.Immediate("lda", Part(Symbol(tableA), Expression::Part::Low));
    out.Immediate("ldx", Part(Symbol(tableA), Expression::Part::High));
    out.Absolute("jmp", Symbol(out.Name("frame_set")));
    out.Here("frame_b");
    out.Immediate("lda", Part(Symbol(tableB), Expression::Part::Low));
    out.Immediate("ldx", Part(Symbol(tableB), Expression::Part::High));
    out.Here("frame_set");
    out.Absolute("sta", Symbol(out.Name("line"), 1), "the table the frame shows");
    out.Absolute("stx", Symbol(out.Name("line"), 2));
    out.Immediate("lda", Number(0x02));
    out.Register("sta", 0xFF09, "clear the raster flag");
    out.Here("wait_line");
    out.Register("bit", 0xFF09);
    out.Branch("beq", "wait_line", "until the line above the bar starts");
    out.Here("wait_wrap");
    out.Register("lda", 0xFF1E);
    out.Branch("bmi", "wait_wrap", "until $FF1E passes 0");
    out.Here("wait_position");
    out.Register("lda", 0xFF1E);
    out.Immediate("cmp", Number(SyncPosition));
    out.Branch("bcc", "wait_position", "until $30, 0-8 cycles late");
    out.Accumulator("lsr", "one a cycle");
    out.Op("clc");
    out.Immediate("adc", Part(Symbol(out.Name("slide_base")), Expression::Part::Low));
    out.Absolute("sta", Symbol(out.Name("jump"), 1));
    out.Immediate("lda", Part(Symbol(out.Name("slide_base")), Expression::Part::High));
    out.Immediate("adc", Number(0));
    out.Absolute("sta", Symbol(out.Name("jump"), 2));
    out.Here("jump");
    out.Absolute("jmp", Symbol(out.Name("slide")), "into the slide, one byte further a cycle late");
    out.Here("slide");
    out.Repeat(SlideLength, 0xC9, "CMP #$C9 ...");
    out.Data({0xC5, 0xEA}, "... CMP $EA, or CMP #$C5 and NOP");
    out.Repeat(SyncNops, 0xEA, "NOPs: the first write lands at cycle 88");

    out.Here("line", "109 cycles a raster line");
    out.Absolute("lda", Symbol(tableA), "the line's code");
    out.Branch("bmi", "end", "the table's end");
    out.Register("sta", 0xFF19, "cycle 88, in the horizontal blank");
    out.Absolute("lda", Symbol(out.Name("line"), 1));
    out.Op("clc");
    out.Immediate("adc", Number(1));
    out.Absolute("sta", Symbol(out.Name("line"), 1));
    out.Absolute("lda", Symbol(out.Name("line"), 2));
    out.Immediate("adc", Number(0));
    out.Absolute("sta", Symbol(out.Name("line"), 2),
                 "the next code, in 22 cycles whatever carries");
    out.Repeat(LineNops, 0xEA, "NOPs");
    out.Absolute("jmp", Symbol(out.Name("line")));

    out.Here("end");
    out.Immediate("lda", Symbol(out.Name("outside")));
    out.Register("sta", 0xFF19, "cycle 91 or 92: the lines below the bar");
    out.Immediate("lda", Number(0x00));
    out.Register("sta", 0xFD30, "every keyboard row");
    out.Immediate("lda", Number(0xFF));
    out.Register("sta", 0xFF08, "no joystick; latch the keys");
    out.Register("lda", 0xFF08);
    out.Immediate("cmp", Number(0xFF));
    out.Branch("bne", "key_down");
    out.Absolute("sta", Symbol(out.Name("armed")), "every key has been up");
    out.Absolute("jmp", Symbol(out.Name("frame")));
    out.Here("key_down");
    out.Absolute("bit", Symbol(out.Name("armed")));
    out.Branch("bmi", "release");
    out.Absolute("jmp", Symbol(out.Name("frame")), "held since the start");
    out.Here("release");
    out.Immediate("lda", Number(0xFF));
    out.Register("sta", 0xFF08);
    out.Register("lda", 0xFF08);
    out.Immediate("cmp", Number(0xFF));
    out.Branch("bne", "release", "until the key is up");
    for (auto saved = std::rbegin(Saved); saved != std::rend(Saved); ++saved) {
        out.Absolute("lda", Symbol(out.Name(saved->name)));
        out.Register("sta", saved->address);
    }
    out.Immediate("lda", Number(0x02));
    out.Register("sta", 0xFF09, "clear the raster flag this routine raised");
    out.Op("plp");
    out.Op("rts");

    out.Here("parity");
    out.Data({0x00});
    out.Here("armed");
    out.Data({0x00}, "bit 7: every key has been up");
    for (const SavedRegister& saved : Saved) {
        out.Here(saved.name);
        out.Data({0x00});
    }

    if (interlace) {
        out.Here("a", "frame A's codes, a line each, then $FF");
        out.Data(Table(bar.frameA));
        out.Here("b", "frame B's");
        out.Data(Table(bar.frameB));
    } else {
        out.Note("The codes, a line each, then $FF");
        out.Mark(std::string(label));
        out.Data(Table(bar.frameA));
    }
    return out.Take();
}

} // namespace velloran
