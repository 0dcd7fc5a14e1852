#pragma once

#include "export/design_job.h"

#include <QObject>
#include <QString>
#include <optional>

class QComboBox;
class QGridLayout;
class QWidget;

namespace velloran {

class DesignRequests;
class ProjectDocument;

// "Compare with": another mode and rule than the bar's, worked out on a worker of its own to be
// shown beside the bar; Swap makes it the bar's, undoably, and compares with the bar's old one.
class ComparedChoice : public QObject {
    Q_OBJECT
public:
    // Puts its label, list and button in a row of the tab's fields.
    ComparedChoice(ProjectDocument& document, QGridLayout& fields, int row, QWidget* tab);

    // Works out own's bar under the chosen mode and rule, Shown when it comes; Shown with none
    // when nothing is chosen or the bar is not on show.
    void Request(const DesignJob& own, bool barShown);

signals:
    // The choice changed: the bar's job is to be given again.
    void Changed();
    // The compared bar, named with the bar's own choice and the compared one.
    void Shown(const std::optional<BarLines>& compared, const QString& ownName,
               const QString& comparedName);

private:
    bool Wanted() const;

    ProjectDocument& document_;
    DesignRequests* requests_;
    QComboBox* list_;
    bool barShown_ = true;
};

} // namespace velloran
