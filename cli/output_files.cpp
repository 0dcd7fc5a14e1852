#include "cli/output_files.h"

#include "cli/exit_status.h"
#include "core/error.h"

#include <QSaveFile>
#include <iostream>

namespace velloran {

namespace {

[[noreturn]] void Fail(const std::string& path, const QSaveFile& file) {
    throw Error(ExitStatus::Failure, path + ": " + file.errorString().toStdString());
}

} // namespace

void WriteOutput(std::string_view bytes, const std::string& path) {
    if (path.empty() || path == "-") {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush();
        if (!std::cout)
            throw Error(ExitStatus::Failure, "cannot write to standard output");
        return;
    }
    // Commits by renaming a finished temporary file over the target.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit())
        Fail(path, file);
}

void WritePng(const QImage& image, const std::string& path) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        Fail(path, file);
    if (!image.save(&file, "PNG"))
        throw Error(ExitStatus::Failure, path + ": the picture could not be written");
    if (!file.commit())
        Fail(path, file);
}

} // namespace velloran
