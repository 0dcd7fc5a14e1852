#include "export/code_bytes.h"

#include "export/output_error.h"

namespace velloran {

namespace {

constexpr std::size_t PageSize = 256;
constexpr std::size_t AddressSpace = 65536;

// Where each table starts, and where the last ends.
std::vector<std::size_t> Offsets(std::span<const CodeTable> tables, bool align) {
    std::vector<std::size_t> offsets{0};
    for (const CodeTable& table : tables) {
        std::size_t& at = offsets.back();
        if (align)
            at = (at + PageSize - 1) / PageSize * PageSize;
        std::size_t end = at;
        for (const std::vector<int>& row : table.rows)
            end += row.size();
        offsets.push_back(end);
    }
    return offsets;
}

} // namespace

std::string CodeBytes(std::span<const CodeTable> tables, bool align) {
    const std::vector<std::size_t> offsets = Offsets(tables, align);
    std::string bytes;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        bytes.resize(offsets[t], '\0');
        for (const std::vector<int>& row : tables[t].rows)
            for (const int code : row) {
                if (code < 0)
                    ThrowNoMatch();
                bytes += static_cast<char>(code);
            }
    }
    return bytes;
}

void CheckAddressable(std::span<const CodeTable> tables, bool align) {
    if (const std::size_t size = Offsets(tables, align).back(); size > AddressSpace)
        throw OutputError(OutputError::Kind::TooLarge, "the tables take " + std::to_string(size) +
                                                           " bytes; a Plus/4 addresses " +
                                                           std::to_string(AddressSpace));
}

} // namespace velloran
