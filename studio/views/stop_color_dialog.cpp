#include "studio/views/stop_color_dialog.h"

#include "qtcommon/color_conversion.h"
#include "studio/fields/checked_field.h"
#include "studio/fields/control_label.h"
#include "studio/views/palette_grid.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velloran {

StopColorDialog::StopColorDialog(const TPalette& palette, const ColorChoice& current,
                                 QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Stop colour");
    auto* layout = new QVBoxLayout(this);
    auto* sources = new QHBoxLayout;
    layout->addLayout(sources);
    grid_ = new PaletteGrid(this);
    grid_->SetPalette(palette);
    sources->addWidget(grid_, 0, Qt::AlignTop);
    // Qt's own dialog, shown inside this one, for its screen picker and its colour models.
    picker_ = new QColorDialog(ToQColor(current.ColorIn(palette)), this);
    picker_->setWindowFlags(Qt::Widget);
    picker_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    sources->addWidget(picker_);

    typed_ = new QLineEdit(QString::fromStdString(ColorChoiceText(current)), this);
    typed_->setAccessibleName("Colour");
    typed_->setPlaceholderText("a code 00-7F or #RRGGBB");
    typedField_ = new CheckedField(typed_, this);
    auto* form = new QFormLayout;
    form->addRow(ControlLabel("&Colour:", typed_, this), typedField_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    connect(grid_, &PaletteGrid::ColorPicked, this, [this](int code) {
        typed_->setText(QString::fromStdString(ColorChoiceText(CodeChoice(code))));
        typedField_->ClearProblem();
    });
    connect(picker_, &QColorDialog::currentColorChanged, this, [this](const QColor& color) {
        typed_->setText(color.name(QColor::HexRgb).toUpper());
        typedField_->ClearProblem();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    typed_->setFocus();
    typed_->selectAll();
}

std::optional<ColorChoice> StopColorDialog::Choice() const {
    return ParseColorChoice(typed_->text().trimmed().toStdString());
}

void StopColorDialog::accept() {
    if (typedField_->Check(Choice() ? QString() : ColorProblem(typed_->text())))
        QDialog::accept();
}

} // namespace velloran
