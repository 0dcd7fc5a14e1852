#include "ui/main_window.h"

#include "core/app_dir.h"
#include "core/gradient/gradient_run.h"
#include "core/palette/code_text.h"
#include "core/palette/palette_file.h"
#include "qtcommon/color_conversion.h"
#include "ui/error_box.h"
#include "ui/image_strip.h"
#include "ui/panel.h"
#include "ui/step_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

namespace velloran {

namespace {

constexpr char ContactEmail[] = VELLORAN_CONTACT;
constexpr int SwatchSize = 20;
constexpr int SwatchesPerColumn = 16;

// Where the Windows font is missing, a font of close metrics keeps the texts
// inside their fixed boxes; the style hint covers machines without either.
QFont PixelFont(const QStringList& families, int pixelSize, QFont::StyleHint fallback) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setStyleHint(fallback);
    return font;
}

// Tahoma is narrower than the fonts that stand in for it; narrowed a little,
// they fit the one-line labels into the boxes sized for Tahoma.
QFont WindowFont() {
    QFont font = PixelFont({"Tahoma", "Liberation Sans"}, 11, QFont::SansSerif);
    if (QFontInfo(font).family() != "Tahoma")
        font.setStretch(98);
    return font;
}

// For tooltips, where a caption may be hard to read on its own colour.
QString ColourName(TColor color) {
    return ToQColor(color).name().toUpper();
}

template <typename Control>
Control* Place(Control* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
    return control;
}

} // namespace

TfrmVelloran::TfrmVelloran(const std::filesystem::path& palettePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    BuildControls();
    ShowingErrors([&] { FormCreate(palettePath); });
    CentreOnScreen();
}

void TfrmVelloran::CentreOnScreen() {
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}

// Until the window manager frames the window its frame is unknown, and the
// client area was centred instead; the first move that reveals the frame
// centres that.
void TfrmVelloran::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!frameCentred_ && frameGeometry() != geometry()) {
        frameCentred_ = true;
        CentreOnScreen();
    }
}

void TfrmVelloran::BuildControls() {
    setWindowTitle("Velloran v1.0.0 by Tobrin");
    setFixedSize(585, 453);
    setFont(WindowFont());
    QPalette colors = palette();
    colors.setColor(QPalette::Window, colors.color(QPalette::Button));
    setPalette(colors);
    setAutoFillBackground(true);

    const auto panel = [this](const QString& caption, TColor color) {
        auto* p = new TPanel(this);
        p->SetRaisedBevel(true);
        p->SetCaption(caption);
        p->SetColor(color);
        return p;
    };
    pnColors = Place(panel({}, ToTColor(colors.color(QPalette::Button))), 4, 4, 160, 320);
    pnColors->setAccessibleName("Palette");
    pnStart = Place(panel("Start", 0x00404040), 176, 4, 150, 20);
    imIdeal = Place(new TImage(this), 176, 28, 50, 400);
    imIdeal->setAccessibleName("Exact gradient");
    imPlusi = Place(new TImage(this), 226, 28, 50, 400);
    imPlusi->setAccessibleName("Stepped gradient");
    imReal = Place(new TImage(this), 276, 28, 50, 400);
    imReal->setAccessibleName("Matched gradient");
    pnFinish = Place(panel("Finish", 0x00FFFF80), 176, 432, 150, 20);
    for (TPanel* target : {pnStart, pnFinish}) {
        target->setAccessibleName(target->Caption());
        target->setToolTip(ColourName(target->Color()));
        target->OnDragOver = [this](TPanel* sender, QObject* source, QPoint at, bool& accept) {
            pnFinishDragOver(sender, source, at, accept);
        };
        target->OnDragDrop = [this](TPanel* sender, QObject* source, QPoint at) {
            pnFinishDragDrop(sender, source, at);
        };
    }

    Label1 = Place(new QLabel("# of steps:", this), 116, 328, 54, 13);
    seStep = Place(new TSpinEdit(5, 200, 20, this), 116, 344, 53, 22);
    Label1->setBuddy(seStep);
    Button1 = Place(new QPushButton("Calculate!", this), 24, 340, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TfrmVelloran::Button1Click);

    cbMethod = Place(new QComboBox(this), 24, 368, 145, 21);
    cbMethod->addItems({"Luminance only (RGB)", "Keep track (RGB)", "Keep track #2 (RGB)"});
    cbMethod->setCurrentIndex(mmKeepTrack);
    cbMethod->setAccessibleName("Matching rule");
    connect(cbMethod, &QComboBox::activated, this, &TfrmVelloran::cbMethodChange);

    Label2 = Place(new QLabel(this), 4, 392, 165, 57);
    Label2->setText(QString("Set desired step number and drag & drop colors to \"start\" or "
                            "\"finish\" panel - write me at %1")
                        .arg(ContactEmail));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont helpFont = PixelFont({"MS Sans Serif", "Liberation Sans"}, 11, QFont::SansSerif);
    helpFont.setBold(true);
    Label2->setFont(helpFont);
    QPalette helpColors = Label2->palette();
    helpColors.setColor(QPalette::Window, ToQColor(0x0098E8E8));
    Label2->setPalette(helpColors);
    Label2->setAutoFillBackground(true);

    Label3 = Place(new QLabel("Result in C+4 colors hexdump:", this), 332, 8, 147, 13);
    mRes = Place(new QPlainTextEdit("mRes\n", this), 332, 28, 249, 401);
    Label3->setBuddy(mRes);
    mRes->setFont(PixelFont({"Courier New", "Liberation Mono"}, 13, QFont::TypeWriter));
    mRes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mRes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mRes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mRes->setTabChangesFocus(true);
    cbComma = Place(new QCheckBox("Use comma separators", this), 332, 430, 165, 17);

    setTabOrder(seStep, Button1);
    setTabOrder(Button1, cbMethod);
    setTabOrder(cbMethod, mRes);
    setTabOrder(mRes, cbComma);
    seStep->setFocus();
    seStep->selectAll();
}

void TfrmVelloran::FormCreate(const std::filesystem::path& palettePath) {
    LoadPalette(palettePath.empty() ? AppDir() += PaletteFileName : palettePath, Palette,
                [this](int n, TColor value) { AddSwatch(n, value); });
    Recalculate();
}

// The handlers show a run's error themselves: unwinding through Qt's event
// delivery is not safe.
void TfrmVelloran::Button1Click() {
    // Leaving the step field corrects its count, but a click need not take the
    // focus from it: not in an inactive window, nor in every style.
    seStep->Correct();
    ShowingErrors([this] { Recalculate(); });
}

void TfrmVelloran::cbMethodChange() {
    // A wheel chooses without taking the focus from the step field.
    seStep->Correct();
    ShowingErrors([this] { Recalculate(); });
}

void TfrmVelloran::pnFinishDragOver(TPanel*, QObject* source, QPoint, bool& accept) {
    accept = qobject_cast<TPanel*>(source) != nullptr;
}

void TfrmVelloran::pnFinishDragDrop(TPanel* sender, QObject* source, QPoint) {
    const auto* swatch = qobject_cast<TPanel*>(source);
    if (!swatch)
        return;
    const QString code = "$" + swatch->Caption();
    sender->SetColor(swatch->Color());
    sender->SetCaption(code);
    sender->setAccessibleName(
        QString("%1, colour %2").arg(sender == pnStart ? "Start" : "Finish", code));
    sender->setToolTip(code + ' ' + ColourName(swatch->Color()));
    ShowingErrors([this] { Recalculate(); });
}

void TfrmVelloran::AddSwatch(int n, TColor value) {
    auto* swatch = new TPanel(pnColors);
    swatch->SetColor(value);
    swatch->SetCaption(QString::fromStdString(CodeText(n)));
    swatch->SetAutomaticDrag(true);
    const QString code = "$" + swatch->Caption();
    swatch->setAccessibleName("Colour " + code);
    swatch->setToolTip(code + ' ' + ColourName(value));
    swatch->setGeometry(n / SwatchesPerColumn * SwatchSize, n % SwatchesPerColumn * SwatchSize,
                        SwatchSize, SwatchSize);
    swatch->show();
}

void TfrmVelloran::Recalculate() {
    RunInputs inputs;
    inputs.start = pnStart->Color();
    inputs.finish = pnFinish->Color();
    inputs.idealHeight = imIdeal->height();
    inputs.stepHeight = imPlusi->height();
    inputs.steps = seStep->Value();
    inputs.method = static_cast<MatchMethod>(cbMethod->currentIndex());
    inputs.commas = cbComma->isChecked();
    inputs.palette = Palette;

    // The box shows the entries of the steps run so far, also when the run fails.
    std::string text;
    const auto showText = qScopeGuard([&] { mRes->setPlainText(QString::fromStdString(text)); });
    GradientRun(
        inputs, [this](int row, TColor ideal) { imIdeal->PaintRow(row, ideal); },
        [&](const RowResult& row, const std::string& textSoFar) {
            imPlusi->PaintRow(row.row, row.stepped);
            if (row.match >= 0)
                imReal->PaintRow(row.row, Palette[row.match]);
            if (row.newStep)
                text = textSoFar;
        });
}

} // namespace velloran
