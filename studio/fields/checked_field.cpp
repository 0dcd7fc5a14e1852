#include "studio/fields/checked_field.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velloran {

CheckedField::CheckedField(QWidget* field, QWidget* parent)
    : QWidget(parent), field_(field), problem_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    field->setParent(this);
    layout->addWidget(field);
    layout->addWidget(problem_);
    problem_->setWordWrap(true);
    QPalette colors = problem_->palette();
    colors.setColor(QPalette::WindowText, QColor(0xC6, 0x28, 0x28));
    problem_->setPalette(colors);
    problem_->hide();
    setFocusProxy(field);
}

bool CheckedField::Check(const QString& problem) {
    if (problem.isEmpty())
        ClearProblem();
    else
        ShowProblem(problem);
    return problem.isEmpty();
}

void CheckedField::ShowProblem(const QString& problem) {
    problem_->setText(problem);
    problem_->show();
    field_->setAccessibleDescription(problem);
}

void CheckedField::ClearProblem() {
    if (problem_->isHidden())
        return;
    problem_->hide();
    problem_->clear();
    field_->setAccessibleDescription({});
}

QString ColorProblem(const QString& typed) {
    return "'" + typed.trimmed() + "' is not a palette code 00-7F or a colour #RRGGBB";
}

QString CheckedField::Problem() const {
    return problem_->isHidden() ? QString() : problem_->text();
}

} // namespace velloran
