#pragma once

#include <QByteArray>
#include <QString>

namespace velloran {

// Writes the whole file or, on any failure, nothing, leaving an existing file as it was.
// Returns the failure as "FILE: reason", or an empty text.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace velloran
