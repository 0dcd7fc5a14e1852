#include "studio/document/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace velloran {

QString ProjectFolder(const QString& projectPath) {
    return projectPath.isEmpty() ? QString() : QFileInfo(projectPath).absolutePath();
}

QString BesideProject(const QString& projectPath, const QString& extension) {
    const QString name =
        projectPath.isEmpty() ? QString("untitled") : QFileInfo(projectPath).completeBaseName();
    return QDir(ProjectFolder(projectPath)).filePath(name + "." + extension);
}

QString AskSavePath(QWidget* parent, const QString& caption, const QString& suggested,
                    const QString& filter, const QString& extension) {
    QString path = QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += "." + extension;
    return path;
}

} // namespace velloran
