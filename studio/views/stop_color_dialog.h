#pragma once

#include "core/colour/color.h"
#include "project/color_choice.h"

#include <QDialog>
#include <optional>

class QColorDialog;
class QLineEdit;

namespace velloran {

class CheckedField;
class PaletteGrid;

// A stop's colour chosen from the palette's codes, typed as a code or #RRGGBB, or taken from the
// colour picker, which picks from anywhere on the screen. OK takes what the field holds.
class StopColorDialog : public QDialog {
    Q_OBJECT
public:
    StopColorDialog(const TPalette& palette, const ColorChoice& current, QWidget* parent = nullptr);

    // The colour chosen; nullopt while the field holds none.
    std::optional<ColorChoice> Choice() const;

    void accept() override;

private:
    QLineEdit* typed_;
    CheckedField* typedField_;
    PaletteGrid* grid_;
    QColorDialog* picker_;
};

} // namespace velloran
