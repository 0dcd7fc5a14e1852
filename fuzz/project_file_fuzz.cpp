// Feeds arbitrary bytes to the project reader as a file named fuzz.velloran in a folder of its
// own. Either a project loads, or the reader throws Error whose message starts with the file's
// name. A project that loads is written and read back as the same project, but for stop
// positions, which are written fixed up as the bar places them; the text it writes is written
// again unchanged. Any other outcome aborts.

#include "core/error.h"
#include "fuzz/fuzz_check.h"
#include "project/project.h"
#include "project/project_file.h"
#include "project/stop_operations.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using fuzz::Fail;
using velloran::Error;
using velloran::Project;

// The folder holds nothing else, so a palette named by a relative path is found only where the
// input names the project itself. In memory where the system has such a folder: every input is
// written there, and a disk busy with other work would set the pace.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code error;
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "project_file_fuzz.XXXXXX").string();
        if (!::mkdtemp(name.data()))
            Fail("cannot make a scratch folder");
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return fs::path(name);
    }();
    return folder;
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush())
        Fail("cannot write " + path.string());
}

// The project as its file keeps it: each stop where the bar places it.
Project AsWritten(Project project) {
    velloran::PlaceStops(project.bar.stops);
    return project;
}

void CheckLoaded(const fs::path& path, const Project& project) {
    const std::string text = velloran::ProjectText(project);
    Write(path, text);
    Project back;
    try {
        back = velloran::ReadProjectFile(path);
    } catch (const Error& e) {
        Fail("written, read back failed: " + std::string(e.what()) + "\n" + text);
    }
    CHECK(back == AsWritten(project), "read back as another project:\n" + text);
    CHECK(velloran::ProjectText(back) == text,
          "written again differently:\n" + text + "\nthen\n" + velloran::ProjectText(back));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path path = Folder() / "fuzz.velloran";
    Write(path, bytes);
    try {
        CheckLoaded(path, velloran::ReadProjectFile(path));
    } catch (const Error& e) {
        const std::string message = e.what();
        CHECK(message.starts_with(path.string() + ": "),
              "message without the file's name: " + message);
    } catch (const std::exception& e) {
        Fail(std::string("unexpected exception: ") + e.what());
    } catch (...) {
        Fail("unexpected exception of unknown type");
    }
    return 0;
}
