#include "studio/document/whole_file.h"

#include <QSaveFile>

namespace velloran {

QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return path + ": " + file.errorString();
}

} // namespace velloran
