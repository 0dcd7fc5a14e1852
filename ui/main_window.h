#pragma once

#include "core/colour/color.h"

#include <QWidget>
#include <filesystem>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velloran {

class TImage;
class TPanel;
class TSpinEdit;

// The program's one window: the palette grid, the two ends of the gradient,
// the three strips and the result box.
class TfrmVelloran : public QWidget {
    Q_OBJECT
public:
    // Loads the palette while it is created, from the given file or else from
    // beside the executable; a failure there is shown in the error box and
    // leaves a window that still works. It places itself in the middle of the
    // screen.
    explicit TfrmVelloran(const std::filesystem::path& palettePath = {}, QWidget* parent = nullptr);

    TPanel* pnColors;
    TPanel* pnStart;
    TImage* imIdeal;
    TImage* imPlusi;
    TImage* imReal;
    TPanel* pnFinish;
    QLabel* Label1;
    TSpinEdit* seStep;
    QPushButton* Button1;
    QComboBox* cbMethod;
    QLabel* Label2;
    QLabel* Label3;
    QPlainTextEdit* mRes;
    QCheckBox* cbComma;

    TPalette Palette{};

    void FormCreate(const std::filesystem::path& palettePath);
    void Button1Click();
    void cbMethodChange();
    void pnFinishDragOver(TPanel* sender, QObject* source, QPoint position, bool& accept);
    void pnFinishDragDrop(TPanel* sender, QObject* source, QPoint position);

    void AddSwatch(int n, TColor value);
    void Recalculate();

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void BuildControls();
    void CentreOnScreen();

    bool frameCentred_ = false;
};

} // namespace velloran
