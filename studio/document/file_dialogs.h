#pragma once

#include <QString>

class QWidget;

namespace velloran {

// The folder the file dialogs open in: the project's, once it has a file.
QString ProjectFolder(const QString& projectPath);

// A file beside the project named after it ("untitled" before its first save).
QString BesideProject(const QString& projectPath, const QString& extension);

// Asks where to save, starting from `suggested`; a name typed without an extension gets
// `extension`. Empty when the user cancels.
QString AskSavePath(QWidget* parent, const QString& caption, const QString& suggested,
                    const QString& filter, const QString& extension);

} // namespace velloran
