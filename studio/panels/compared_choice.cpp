#include "studio/panels/compared_choice.h"

#include "core/matching/match_rules.h"
#include "project/design_choices.h"
#include "studio/document/design_requests.h"
#include "studio/document/project_document.h"
#include "studio/fields/control_label.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

namespace velloran {

namespace {

// A mode and a rule as one list item's data.
int PairData(BarMode mode, MatchMethod rule) {
    return int(mode) * int(MatchRules().size()) + rule;
}

std::pair<BarMode, MatchMethod> PairOf(int data) {
    const int rules = int(MatchRules().size());
    return {BarMode(data / rules), MatchMethod(data % rules)};
}

// "pal, oklab"
QString ChoiceName(BarMode mode, MatchMethod rule) {
    return QString::fromStdString(std::string(BarModeName(mode)) + ", " +
                                  std::string(RuleName(rule)));
}

} // namespace

ComparedChoice::ComparedChoice(ProjectDocument& document, QGridLayout& fields, int row,
                               QWidget* tab)
    : QObject(tab), document_(document), requests_(new DesignRequests(this)),
      list_(new QComboBox(tab)) {
    // Each pair the mode can use.
    list_->setAccessibleName("Compare with");
    list_->addItem("nothing", -1);
    for (const std::string& mode : BarModeNames())
        for (const MatchRuleInfo& rule : MatchRules()) {
            const BarMode barMode = FindBarMode(mode).value();
            if (ModeRuleProblem(barMode, rule.method).empty())
                list_->addItem(ChoiceName(barMode, rule.method), PairData(barMode, rule.method));
        }
    fields.addWidget(ControlLabel("Compare &with:", list_, tab), row, 0);
    fields.addWidget(list_, row, 1);
    auto* swap = new QPushButton("Swap", tab);
    swap->setAccessibleName("Swap the compared choice with the bar's");
    swap->setToolTip("Makes the compared mode and rule the bar's, and compares with the bar's");
    swap->setEnabled(false);
    fields.addWidget(swap, row, 2, Qt::AlignLeft);

    connect(list_, &QComboBox::currentIndexChanged, this, [this, swap](int index) {
        swap->setEnabled(index > 0);
        emit Changed();
    });
    connect(swap, &QPushButton::clicked, this, [this] {
        Project next = document_.Current();
        const int own = list_->findData(PairData(next.bar.mode, next.rule));
        std::tie(next.bar.mode, next.rule) = PairOf(list_->currentData().toInt());
        list_->setCurrentIndex(std::max(own, 0));
        document_.Edit("Swap the compared choice", next);
    });
    connect(requests_, &DesignRequests::Ready, this,
            [this](const std::shared_ptr<const DesignResult>& result) {
                // Asked for before the comparison was turned off.
                if (!Wanted())
                    return;
                const Project& own = document_.Current();
                emit Shown(result->bar, ChoiceName(own.bar.mode, own.rule), list_->currentText());
            });
}

bool ComparedChoice::Wanted() const {
    return list_->currentIndex() > 0 && barShown_;
}

void ComparedChoice::Request(const DesignJob& own, bool barShown) {
    barShown_ = barShown;
    if (!Wanted()) {
        emit Shown(std::nullopt, {}, {});
        return;
    }
    DesignJob job = own;
    std::tie(job.project.bar.mode, job.project.rule) = PairOf(list_->currentData().toInt());
    requests_->Request(job, false);
}

} // namespace velloran
