#include "core/app_dir.h"
#include "core/error.h"
#include "core/gradient/gradient_run.h"
#include "core/palette/code_text.h"
#include "core/palette/palette_file.h"
#include "qtcommon/color_conversion.h"
#include "ui/beep.h"
#include "ui/error_box.h"
#include "ui/image_strip.h"
#include "ui/main_window.h"
#include "ui/panel.h"
#include "ui/step_field.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace velloran;

namespace {

const std::filesystem::path ShippedPalette = AppDir() += PaletteFileName;

QRgb Pixel(const TImage* strip, int x, int y) {
    return strip->Surface().pixel(x, y);
}

QRgb Rgb(TColor c) {
    return ToQColor(c).rgb();
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

    QStringList errors_;
    QStringList titles_;
    int beeps_ = 0;
    QTemporaryDir dir_;
    std::unique_ptr<TfrmVelloran> window_;

    TfrmVelloran* Open(const std::filesystem::path& palette = ShippedPalette) {
        window_ = std::make_unique<TfrmVelloran>(palette);
        window_->show();
        window_->activateWindow();
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        }();
        return window_.get();
    }

    TPanel* Swatch(int n) const {
        for (auto* swatch : window_->pnColors->findChildren<TPanel*>())
            if (swatch->Caption() == QString::fromStdString(CodeText(n)))
                return swatch;
        return nullptr;
    }

    QString Result() const { return window_->mRes->toPlainText(); }

    // The text a run of the window's current choices must produce.
    QString Expected(int steps) const {
        RunInputs in;
        in.start = window_->pnStart->Color();
        in.finish = window_->pnFinish->Color();
        in.steps = steps;
        in.method = static_cast<MatchMethod>(window_->cbMethod->currentIndex());
        in.commas = window_->cbComma->isChecked();
        in.palette = window_->Palette;
        return QString::fromStdString(GradientRun(in));
    }

    std::filesystem::path PaletteWithEntries(int entries, int flags = 0) {
        QByteArray bytes(PaletteHeaderSize, 'x');
        for (int n = 0; n < entries; ++n)
            for (int channel : {n, 2 * n, 3 * n, flags})
                bytes.append(char(channel));
        const QString path = dir_.filePath(QString("palette%1_%2.pal").arg(entries).arg(flags));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the palette fixture");
        return path.toStdString();
    }

    void Drop(TPanel* target, TPanel* swatch) {
        bool accept = false;
        window_->pnFinishDragOver(target, swatch, {}, accept);
        QVERIFY(accept);
        window_->pnFinishDragDrop(target, swatch, {});
    }

private slots:
    void init() {
        errors_.clear();
        titles_.clear();
        beeps_ = 0;
        SetErrorReporter([this](const QString& title, const QString& text) {
            titles_ << title;
            errors_ << text;
        });
        SetBeep([this] { ++beeps_; });
    }

    void cleanup() {
        window_.reset();
        SetBeep({});
    }

    void FirstRun_IsDoneBeforeTheWindowShows() {
        TfrmVelloran window(ShippedPalette);
        QVERIFY(errors_.isEmpty());
        QCOMPARE(window.mRes->toPlainText(), QString::fromStdString(GradientRun([&] {
                     RunInputs in;
                     in.palette = window.Palette;
                     return in;
                 }())));
        QCOMPARE(window.mRes->toPlainText().split(' ').size(), 20);
        QCOMPARE(window.findChildren<TPanel*>().size(), 128 + 3);
    }

    void FirstRun_PaintsRowsUpToTheLastColumn() {
        auto* w = Open();
        RunInputs in;
        in.palette = w->Palette;
        std::vector<RowResult> rows;
        GradientRun(in, {}, [&](const RowResult& row, const std::string&) { rows.push_back(row); });
        rows.pop_back(); // the last row lies below the strips
        for (const RowResult& r : rows) {
            for (int x : {0, 48}) {
                QCOMPARE(Pixel(w->imIdeal, x, r.row), Rgb(r.ideal));
                QCOMPARE(Pixel(w->imPlusi, x, r.row), Rgb(r.stepped));
                QCOMPARE(Pixel(w->imReal, x, r.row), Rgb(w->Palette[r.match]));
            }
            for (const TImage* strip : {w->imIdeal, w->imPlusi, w->imReal})
                QCOMPARE(Pixel(strip, 49, r.row), qRgb(255, 255, 255));
        }
    }

    void Layout_PlacesEveryControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("pnColors") << "pnColors" << QRect(4, 4, 160, 320);
        QTest::newRow("pnStart") << "pnStart" << QRect(176, 4, 150, 20);
        QTest::newRow("imIdeal") << "imIdeal" << QRect(176, 28, 50, 400);
        QTest::newRow("imPlusi") << "imPlusi" << QRect(226, 28, 50, 400);
        QTest::newRow("imReal") << "imReal" << QRect(276, 28, 50, 400);
        QTest::newRow("pnFinish") << "pnFinish" << QRect(176, 432, 150, 20);
        QTest::newRow("seStep") << "seStep" << QRect(116, 344, 53, 22);
        QTest::newRow("Button1") << "Button1" << QRect(24, 340, 75, 25);
        QTest::newRow("cbMethod") << "cbMethod" << QRect(24, 368, 145, 21);
        QTest::newRow("Label1") << "Label1" << QRect(116, 328, 54, 13);
        QTest::newRow("Label2") << "Label2" << QRect(4, 392, 165, 57);
        QTest::newRow("Label3") << "Label3" << QRect(332, 8, 147, 13);
        QTest::newRow("mRes") << "mRes" << QRect(332, 28, 249, 401);
        QTest::newRow("cbComma") << "cbComma" << QRect(332, 430, 165, 17);
    }

    void Layout_PlacesEveryControl() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        auto* w = Open();
        const std::map<QString, QWidget*> controls = {
            {"pnColors", w->pnColors}, {"pnStart", w->pnStart}, {"imIdeal", w->imIdeal},
            {"imPlusi", w->imPlusi},   {"imReal", w->imReal},   {"pnFinish", w->pnFinish},
            {"seStep", w->seStep},     {"Button1", w->Button1}, {"cbMethod", w->cbMethod},
            {"Label1", w->Label1},     {"Label2", w->Label2},   {"Label3", w->Label3},
            {"mRes", w->mRes},         {"cbComma", w->cbComma}};
        QCOMPARE(controls.at(control)->geometry(), geometry);
    }

    // What the window shows and how its controls are set, one row each.
    void Window_OpensWithItsTextsAndSettings() {
        auto* w = Open();
        const QImage window = w->grab().toImage();
        const auto fits = [](const QLabel* label) {
            return label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
        };
        const Qt::WindowFlags frameHints =
            Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
            Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        const struct {
            const char* setting;
            QVariant actual;
            QVariant expected;
        } rows[] = {
            {"size", w->size(), QSize(585, 453)},
            {"minimum size", w->minimumSize(), QSize(585, 453)},
            {"maximum size", w->maximumSize(), QSize(585, 453)},
            {"title", w->windowTitle(), "Velloran v1.0.0 by Tobrin"},
            {"a top-level window, not a dialog", int(w->windowType()), int(Qt::Window)},
            {"title bar: a close button only", int(w->windowFlags() & frameHints),
             int(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)},
            {"background", window.pixelColor(170, 200),
             QApplication::palette().color(QPalette::Button)},
            {"Button1", w->Button1->text(), "Calculate!"},
            {"Label1", w->Label1->text(), "# of steps:"},
            {"Label1 fits its box", fits(w->Label1), true},
            {"Label3", w->Label3->text(), "Result in C+4 colors hexdump:"},
            {"Label3 fits its box", fits(w->Label3), true},
            {"cbComma", w->cbComma->text(), "Use comma separators"},
            {"cbComma unchecked", w->cbComma->isChecked(), false},
            {"cbMethod items", w->cbMethod->count(), 3},
            {"cbMethod item 0", w->cbMethod->itemText(0), "Luminance only (RGB)"},
            {"cbMethod item 1", w->cbMethod->itemText(1), "Keep track (RGB)"},
            {"cbMethod item 2", w->cbMethod->itemText(2), "Keep track #2 (RGB)"},
            {"cbMethod selection", w->cbMethod->currentIndex(), 1},
            {"cbMethod takes no typing", w->cbMethod->isEditable(), false},
            {"pnStart", w->pnStart->Caption(), "Start"},
            {"pnStart colour", w->pnStart->Color(), TColor(0x00404040)},
            {"pnFinish", w->pnFinish->Caption(), "Finish"},
            {"pnFinish colour", w->pnFinish->Color(), TColor(0x00FFFF80)},
            {"mRes font", w->mRes->font().families().value(0), "Courier New"},
            {"mRes font stand-in of fixed pitch", QFontInfo(w->mRes->font()).fixedPitch(), true},
            {"mRes font size", w->mRes->font().pixelSize(), 13},
            {"mRes word wrap", int(w->mRes->lineWrapMode()), int(QPlainTextEdit::WidgetWidth)},
            {"mRes no horizontal scroll bar", int(w->mRes->horizontalScrollBarPolicy()),
             int(Qt::ScrollBarAlwaysOff)},
            {"mRes no vertical scroll bar", int(w->mRes->verticalScrollBarPolicy()),
             int(Qt::ScrollBarAlwaysOff)},
            {"mRes editable", w->mRes->isReadOnly(), false},
            {"Label2 font", w->Label2->font().families().value(0), "MS Sans Serif"},
            {"Label2 font size", w->Label2->font().pixelSize(), 11},
            {"Label2 bold", w->Label2->font().bold(), true},
            {"Label2 word wrap", w->Label2->wordWrap(), true},
            {"Label2 background", window.pixel(168, 448), qRgb(0xE8, 0xE8, 0x98)},
            {"window font", w->font().families().value(0), "Tahoma"},
            {"window font size", w->font().pixelSize(), 11},
            {"focus", QVariant::fromValue<QObject*>(QApplication::focusWidget()),
             QVariant::fromValue<QObject*>(w->seStep)},
            {"step field selected", w->seStep->selectedText(), "20"},
        };
        QStringList wrong;
        for (const auto& row : rows)
            if (row.actual != row.expected)
                wrong << QString("%1: %2, expected %3")
                             .arg(row.setting, QDebug::toString(row.actual),
                                  QDebug::toString(row.expected));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
        QVERIFY(w->Label2->text().startsWith(
            "Set desired step number and drag & drop colors to \"start\" or \"finish\" panel - "
            "write me at "));
    }

    // Under a desktop theme whose buttons differ from its windows.
    void Background_IsTheButtonFace() {
        const QPalette original = QApplication::palette();
        QPalette theme = original;
        theme.setColor(QPalette::Window, Qt::white);
        theme.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
        QApplication::setPalette(theme);
        const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
        auto* w = Open();
        // Between the palette grid and the strips.
        QCOMPARE(w->grab().toImage().pixel(170, 200), qRgb(0xC0, 0xC0, 0xC0));
    }

    void Panels_HaveTheirBevels_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("raised");
        QTest::newRow("pnColors") << "pnColors" << true;
        QTest::newRow("pnStart") << "pnStart" << true;
        QTest::newRow("pnFinish") << "pnFinish" << true;
        QTest::newRow("swatch 00") << "00" << false;
        QTest::newRow("swatch 7F") << "7F" << false;
    }

    // A raised bevel is one light pixel at the top and left and one dark pixel
    // at the bottom and right; a swatch is a flat square of its colour.
    void Panels_HaveTheirBevels() {
        QFETCH(QString, panel);
        QFETCH(bool, raised);
        auto* w = Open();
        const std::map<QString, TPanel*> panels = {{"pnColors", w->pnColors},
                                                   {"pnStart", w->pnStart},
                                                   {"pnFinish", w->pnFinish},
                                                   {"00", Swatch(0x00)},
                                                   {"7F", Swatch(0x7F)}};
        TPanel* p = panels.at(panel);
        // The panel alone: the swatches would cover the grid's bevel.
        QImage image(p->size(), QImage::Format_RGB32);
        p->render(&image, {}, {}, QWidget::RenderFlags());
        const QRgb face = Rgb(p->Color());
        const QRgb light = raised ? p->palette().color(QPalette::Light).rgb() : face;
        const QRgb dark = raised ? p->palette().color(QPalette::Dark).rgb() : face;
        const int right = image.width() - 1, bottom = image.height() - 1;
        QCOMPARE(image.pixel(right / 2, 0), light);
        QCOMPARE(image.pixel(0, bottom / 2), light);
        QCOMPARE(image.pixel(right / 2, bottom), dark);
        QCOMPARE(image.pixel(right, bottom / 2), dark);
        QCOMPARE(image.pixel(1, 1), face);
        QCOMPARE(image.pixel(right - 1, bottom - 1), face);
    }

    // A screen reader names every control, and hovering shows a colour's code
    // and value even where its caption cannot be read.
    void Controls_HaveNamesAndColourTips() {
        auto* w = Open();
        QList<QAccessibleInterface*> unvisited = {QAccessible::queryAccessibleInterface(w)};
        int named = 0;
        while (!unvisited.isEmpty()) {
            QAccessibleInterface* control = unvisited.takeLast();
            for (int i = 0; i < control->childCount(); ++i)
                unvisited << control->child(i);
            // The result box's viewport is read as part of the box.
            if (control->state().invisible || control->object() == w->mRes->viewport())
                continue;
            QVERIFY2(!control->text(QAccessible::Name).isEmpty(),
                     qPrintable(QString("role %1 in %2")
                                    .arg(control->role())
                                    .arg(control->parent()->text(QAccessible::Name))));
            ++named;
        }
        QVERIFY(named > 128);
        const auto tip = [&](int code) {
            const TColor c = w->Palette[code];
            return QString::asprintf("$%02X #%02X%02X%02X", code, GetR(c), GetG(c), GetB(c));
        };
        QCOMPARE(Swatch(0x3A)->accessibleName(), QString("Colour $3A"));
        QCOMPARE(Swatch(0x3A)->toolTip(), tip(0x3A));
        Drop(w->pnStart, Swatch(0x3A));
        Drop(w->pnFinish, Swatch(0x00));
        QCOMPARE(w->pnStart->accessibleName(), QString("Start, colour $3A"));
        QCOMPARE(w->pnStart->toolTip(), tip(0x3A));
        QCOMPARE(w->pnFinish->accessibleName(), QString("Finish, colour $00"));
        QCOMPARE(w->pnFinish->toolTip(), tip(0x00));
        QCOMPARE(w->imIdeal->accessibleName(), QString("Exact gradient"));
        QCOMPARE(w->imPlusi->accessibleName(), QString("Stepped gradient"));
        QCOMPARE(w->imReal->accessibleName(), QString("Matched gradient"));
    }

    void Tab_MovesThroughTheControlsInOrder() {
        auto* w = Open();
        const QList<QWidget*> order = {w->seStep, w->Button1, w->cbMethod,
                                       w->mRes,   w->cbComma, w->seStep};
        for (QWidget* expected : order) {
            QCOMPARE(QApplication::focusWidget(), expected);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    void Swatches_FillTheGridByCode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("00 top left") << 0x00 << QPoint(0, 0);
        QTest::newRow("0F bottom left") << 0x0F << QPoint(0, 300);
        QTest::newRow("10 second column") << 0x10 << QPoint(20, 0);
        QTest::newRow("3A") << 0x3A << QPoint(60, 200);
        QTest::newRow("7F bottom right") << 0x7F << QPoint(140, 300);
    }

    void Swatches_FillTheGridByCode() {
        QFETCH(int, code);
        QFETCH(QPoint, position);
        auto* w = Open();
        TPanel* swatch = Swatch(code);
        QVERIFY(swatch);
        QCOMPARE(swatch->geometry(), QRect(position, QSize(20, 20)));
        QCOMPARE(swatch->Color(), w->Palette[code]);
        QVERIFY(swatch->isVisible());
    }

    void StepChange_WaitsForTheNextRun() {
        auto* w = Open();
        const QString before = Result();
        w->seStep->selectAll();
        QTest::keyClicks(w->seStep, "5");
        QCOMPARE(Result(), before);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(w->seStep->text(), QString("5"));
        QCOMPARE(Result(), Expected(5));
        QCOMPARE(Result().split(' ').size(), 5);
    }

    void Calculate_TakesTheFocusAndSeesTheCorrectedCount() {
        auto* w = Open();
        w->seStep->selectAll();
        QTest::keyClicks(w->seStep, "1");
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QVERIFY(errors_.isEmpty());
        QCOMPARE(w->seStep->text(), QString("5"));
        QCOMPARE(Result().split(' ').size(), 5);
    }

    void MethodChoice_StartsARunWithThatRule() {
        auto* w = Open();
        for (int method : {mmLuminanceOnly, mmKeepTrack2, mmKeepTrack}) {
            w->cbMethod->setCurrentIndex(method);
            emit w->cbMethod->activated(method);
            QCOMPARE(Result(), Expected(20));
        }
        w->cbMethod->setCurrentIndex(mmLuminanceOnly);
        QVERIFY(Result() != Expected(20));
    }

    // Type 1, switch to another window, turn the wheel over the list: the
    // step field keeps the focus, and still the run sees the corrected count.
    void WheelOverTheListOfAnInactiveWindow_SeesTheCorrectedCount() {
        auto* w = Open();
        w->seStep->selectAll();
        QTest::keyClicks(w->seStep, "1");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const QPoint centre = w->cbMethod->rect().center();
        QWheelEvent wheel(centre, w->cbMethod->mapToGlobal(centre), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->cbMethod, &wheel);
        QCOMPARE(w->cbMethod->currentIndex(), int(mmKeepTrack2));
        QVERIFY(errors_.isEmpty());
        QCOMPARE(w->seStep->text(), QString("5"));
        QCOMPARE(Result(), Expected(5));
    }

    void StepField_KeepsTheTypedCountWhileAnotherWindowIsActive_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("after");
        QTest::newRow("another window") << int(Qt::ActiveWindowFocusReason) << "1";
        QTest::newRow("a menu") << int(Qt::PopupFocusReason) << "1";
        QTest::newRow("tab to the next control") << int(Qt::TabFocusReason) << "5";
        QTest::newRow("mouse on another control") << int(Qt::MouseFocusReason) << "5";
    }

    void StepField_KeepsTheTypedCountWhileAnotherWindowIsActive() {
        QFETCH(int, reason);
        QFETCH(QString, after);
        TSpinEdit field(5, 200, 20, nullptr);
        field.setText("1");
        QFocusEvent focusOut(QEvent::FocusOut, Qt::FocusReason(reason));
        QApplication::sendEvent(&field, &focusOut);
        QCOMPARE(field.text(), after);
    }

    void Commas_ApplyFromTheNextRun() {
        auto* w = Open();
        QTest::mouseClick(w->cbComma, Qt::LeftButton);
        QVERIFY(w->cbComma->isChecked());
        QVERIFY(!Result().contains(','));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(Result(), Expected(20));
        QCOMPARE(Result().split(", ").size(), 20);
    }

    void Drop_SetsColourCaptionAndRuns_data() {
        QTest::addColumn<bool>("onStart");
        QTest::addColumn<int>("code");
        QTest::newRow("3A on start") << true << 0x3A;
        QTest::newRow("46 on finish") << false << 0x46;
        QTest::newRow("00 on start") << true << 0x00;
    }

    void Drop_SetsColourCaptionAndRuns() {
        QFETCH(bool, onStart);
        QFETCH(int, code);
        auto* w = Open();
        TPanel* target = onStart ? w->pnStart : w->pnFinish;
        Drop(target, Swatch(code));
        QCOMPARE(target->Color(), w->Palette[code]);
        QCOMPARE(target->Caption(), "$" + QString::fromStdString(CodeText(code)));
        QCOMPARE(Result(), Expected(20));
        if (onStart)
            QVERIFY(Result().startsWith(QString::fromStdString(CodeText(code))));
    }

    void DropOfOneSwatchOnBoth_GivesAFlatGradient() {
        auto* w = Open();
        Drop(w->pnStart, Swatch(0x46));
        Drop(w->pnFinish, Swatch(0x46));
        QCOMPARE(Result(), QStringList(20, "46").join(' '));
        for (int row = 0; row < 400; ++row) {
            QCOMPARE(Pixel(w->imIdeal, 10, row), Rgb(w->Palette[0x46]));
            QCOMPARE(Pixel(w->imPlusi, 10, row), Rgb(w->Palette[0x46]));
            QCOMPARE(Pixel(w->imReal, 10, row), Rgb(w->Palette[0x46]));
        }
    }

    void UnmatchedSteps_KeepWhatTheMatchedStripShowed() {
        auto* w = Open(PaletteWithEntries(40));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        const QImage before = w->imReal->Surface();
        w->cbMethod->setCurrentIndex(mmKeepTrack2);
        w->cbMethodChange();

        RunInputs in;
        in.method = mmKeepTrack2;
        in.palette = w->Palette;
        std::vector<RowResult> rows;
        GradientRun(in, {}, [&](const RowResult& row, const std::string&) { rows.push_back(row); });
        rows.pop_back(); // the last row lies below the strips
        int unmatched = 0;
        for (const RowResult& r : rows) {
            const QRgb expected = r.match < 0 ? before.pixel(0, r.row) : Rgb(w->Palette[r.match]);
            unmatched += r.match < 0;
            QCOMPARE(Pixel(w->imReal, 0, r.row), expected);
            QCOMPARE(Pixel(w->imPlusi, 0, r.row), Rgb(r.stepped));
        }
        QVERIFY(unmatched > 0);
        QVERIFY(Result().endsWith("--"));
    }

    void DragOver_AcceptsPanelsOnly() {
        auto* w = Open();
        bool accept = true;
        w->pnFinishDragOver(w->pnStart, w->Button1, {}, accept);
        QVERIFY(!accept);
        w->pnFinishDragOver(w->pnStart, nullptr, {}, accept);
        QVERIFY(!accept);
        w->pnFinishDragOver(w->pnFinish, Swatch(5), {}, accept);
        QVERIFY(accept);

        // A drag from another program carries no source panel.
        QMimeData data;
        data.setData(PanelMimeType, "3A");
        QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->pnStart, &move);
        QVERIFY(!move.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->pnStart, &drop);
        QCOMPARE(w->pnStart->Caption(), QString("Start"));
    }

    // Each character is typed as one key, or committed by an input method;
    // every refusal beeps, and so does Enter at the end.
    void StepField_RefusesWhatIsNotPartOfANumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("inputMethod");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("refused");
        const QString point = QLocale().decimalPoint();
        QTest::newRow("digits") << "123" << false << "123" << 0;
        QTest::newRow("signs") << "+-7" << false << "+-7" << 0;
        QTest::newRow("decimal point") << "1" + point + "5" << false << "1" + point + "5" << 0;
        QTest::newRow("letters") << "1a2b" << false << "12" << 2;
        QTest::newRow("space") << "1 2" << false << "12" << 1;
        QTest::newRow("Arabic-Indic digit") << QString::fromUtf8("1\u06634") << false << "14" << 1;
        QTest::newRow("full-width digit") << QString::fromUtf8("\uFF135") << false << "5" << 1;
        QTest::newRow("beyond the BMP") << QString::fromUtf8("1\U0001D7DA") << false << "1" << 1;
        QTest::newRow("input method digits") << "12" << true << "12" << 0;
        QTest::newRow("input method full-width digits")
            << QString::fromUtf8("\uFF11\uFF12") << true << "" << 1;
        QTest::newRow("input method word") << QString::fromUtf8("\u4E8C\u5341") << true << "" << 1;
    }

    void StepField_RefusesWhatIsNotPartOfANumber() {
        QFETCH(QString, typed);
        QFETCH(bool, inputMethod);
        QFETCH(QString, shown);
        QFETCH(int, refused);
        TSpinEdit field(5, 200, 20, nullptr);
        field.clear();
        if (inputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QApplication::sendEvent(&field, &commit);
        } else {
            for (const uint codePoint : typed.toUcs4())
                QTest::sendKeyEvent(
                    QTest::Click, &field, Qt::Key_unknown,
                    QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1),
                    Qt::NoModifier);
        }
        QCOMPARE(field.text(), shown);
        QCOMPARE(beeps_, refused);
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(field.text(), shown);
        QCOMPARE(beeps_, refused + 1);
    }

    void StepField_CorrectsOnlyNumbersOnLeaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("valueWhileTyping");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("in range") << "42" << 42 << "42";
        QTest::newRow("below") << "1" << 1 << "5";
        QTest::newRow("negative") << "-7" << -7 << "5";
        QTest::newRow("above") << "300" << 300 << "200";
        QTest::newRow("too long for an integer") << "99999999999" << 5 << "99999999999";
        QTest::newRow("empty") << "" << 5 << "";
        QTest::newRow("sign only") << "+" << 5 << "+";
        QTest::newRow("fraction") << "1.5" << 5 << "1.5";
        QTest::newRow("lowest integer") << "-2147483648" << INT_MIN << "5";
        QTest::newRow("highest integer") << "2147483647" << INT_MAX << "200";
    }

    void StepField_CorrectsOnlyNumbersOnLeaving() {
        QFETCH(QString, typed);
        QFETCH(int, valueWhileTyping);
        QFETCH(QString, afterLeaving);
        auto* w = Open();
        w->seStep->setText(typed);
        QCOMPARE(w->seStep->Value(), valueWhileTyping);
        w->cbComma->setFocus();
        QCOMPARE(w->seStep->text(), afterLeaving);
    }

    void StepField_ArrowsStayInRange_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("up") << "20" << int(Qt::Key_Up) << "21";
        QTest::newRow("down") << "20" << int(Qt::Key_Down) << "19";
        QTest::newRow("up at the top") << "200" << int(Qt::Key_Up) << "200";
        QTest::newRow("down at the bottom") << "5" << int(Qt::Key_Down) << "5";
        QTest::newRow("up from below") << "-7" << int(Qt::Key_Up) << "5";
        QTest::newRow("down from above") << "300" << int(Qt::Key_Down) << "200";
        QTest::newRow("up from no number") << "x" << int(Qt::Key_Up) << "6";
        QTest::newRow("down from the lowest integer") << "-2147483648" << int(Qt::Key_Down) << "5";
        QTest::newRow("up from the highest integer") << "2147483647" << int(Qt::Key_Up) << "200";
    }

    void StepField_ArrowsStayInRange() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(QString, after);
        TSpinEdit field(5, 200, 20, nullptr);
        field.setText(text);
        QTest::keyClick(&field, Qt::Key(key));
        QCOMPARE(field.text(), after);
    }

    void DropWhileTyping_SeesTheUncorrectedCount() {
        auto* w = Open();
        w->seStep->selectAll();
        QTest::keyClicks(w->seStep, "3");
        Drop(w->pnFinish, Swatch(0x71));
        QCOMPARE(Result().split(' ').size(), 3);
        QCOMPARE(w->seStep->text(), QString("3"));
    }

    void DropWhileTypingOne_ShowsTheDivisionErrorAndKeepsTheRest() {
        auto* w = Open();
        const QImage stepped = w->imPlusi->Surface();
        const QImage ideal = w->imIdeal->Surface();
        w->seStep->selectAll();
        QTest::keyClicks(w->seStep, "1");
        w->pnFinishDragDrop(w->pnStart, Swatch(0x71), {});
        QCOMPARE(errors_, QStringList{"Floating point division by zero."});
        QCOMPARE(titles_.front(),
                 ApplicationTitle(QFileInfo(QApplication::applicationFilePath()).fileName()));
        QCOMPARE(Result(), QString());
        QCOMPARE(Pixel(w->imIdeal, 0, 0), Rgb(w->Palette[0x71]));
        QCOMPARE(w->imIdeal->Surface().copy(0, 1, 50, 399), ideal.copy(0, 1, 50, 399));
        QCOMPARE(w->imPlusi->Surface(), stepped);
        QVERIFY(w->isVisible());
    }

    void MissingPalette_ReportsAndLeavesAWorkingWindow() {
        auto* w = Open(dir_.filePath("absent.pal").toStdString());
        QCOMPARE(errors_, QStringList{"File not found."});
        QVERIFY(w->pnColors->findChildren<TPanel*>().isEmpty());
        QVERIFY(w->imIdeal->Surface().isNull());
        QCOMPARE(Result(), QString("mRes\n"));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(Result(), QStringList(20, "00").join(' '));
        QVERIFY(!w->imReal->Surface().isNull());
    }

    void ShortPalette_KeepsTheEntriesReadSoFar() {
        auto* w = Open(PaletteWithEntries(40));
        QCOMPARE(errors_, QStringList{"Read beyond end of file."});
        QCOMPARE(w->pnColors->findChildren<TPanel*>().size(), 40);
        QVERIFY(Swatch(0x27));
        QVERIFY(!Swatch(0x28));
        QCOMPARE(w->Palette[39], TColor(39 | 78 << 8 | 117 << 16));
        QCOMPARE(w->Palette[40], TColor(0));
        QCOMPARE(Result(), QString("mRes\n"));
    }

    // "Calculate!" and the list correct the count themselves, wherever the
    // focus is; only a drop runs with the count as typed, and shows its error.
    void RunHandlers_CorrectTheCountUnlessDropping_data() {
        QTest::addColumn<int>("handler");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("Calculate!") << 0 << "5" << QStringList();
        QTest::newRow("method list") << 1 << "5" << QStringList();
        QTest::newRow("drop") << 2 << "1" << QStringList{"Floating point division by zero."};
    }

    void RunHandlers_CorrectTheCountUnlessDropping() {
        QFETCH(int, handler);
        QFETCH(QString, shown);
        QFETCH(QStringList, errors);
        auto* w = Open();
        // Off the step field, so that no focus change corrects the count.
        w->cbComma->setFocus();
        w->seStep->setText("1");
        if (handler == 0)
            w->Button1Click();
        else if (handler == 1)
            w->cbMethodChange();
        else
            w->pnFinishDragDrop(w->pnFinish, Swatch(0x20), {});
        QCOMPARE(errors_, errors);
        QCOMPARE(w->seStep->text(), shown);
        if (errors.isEmpty())
            QCOMPARE(Result(), Expected(5));
        QVERIFY(w->isVisible());
    }

    // The box itself, once, as the user meets it.
    void ErrorBox_ShowsTheMessageWithAnErrorIconAndOk() {
        SetErrorReporter({});
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(QMessageBox::Ok)->click();
        });
        TfrmVelloran window(dir_.filePath("absent.pal").toStdString());
        QCOMPARE(title,
                 ApplicationTitle(QFileInfo(QApplication::applicationFilePath()).fileName()));
        QCOMPARE(text, QString("File not found."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // A press on a swatch starts a drag of it at once, without waiting for
    // the mouse to move. (The drop itself needs a real display: the end-to-end
    // suite drags one.)
    void PressOnASwatch_StartsADragAtOnce() {
        Open();
        TPanel* swatch = Swatch(0x3A);
        QTest::mousePress(swatch, Qt::LeftButton, {}, {10, 10});
        // The finished drag is deleted only when the event loop next runs.
        const auto* drag = swatch->findChild<QDrag*>();
        QVERIFY(drag);
        QCOMPARE(drag->mimeData()->data(PanelMimeType), QByteArray("3A"));
    }

    // Rows of the matched strip that no run has matched since it was first
    // painted stay white.
    void MatchedStrip_IsWhiteWhereNoRunHasMatched() {
        auto* w = Open(PaletteWithEntries(40));
        QVERIFY(w->imReal->Surface().isNull());
        w->cbMethod->setCurrentIndex(mmKeepTrack2);
        w->cbMethodChange();
        RunInputs in;
        in.method = mmKeepTrack2;
        in.palette = w->Palette;
        int unmatched = 0, white = 0;
        GradientRun(in, {}, [&](const RowResult& r, const std::string&) {
            if (r.row < 400 && r.match < 0) {
                ++unmatched;
                white += Pixel(w->imReal, 0, r.row) == qRgb(255, 255, 255);
            }
        });
        QVERIFY(unmatched > 0);
        QCOMPARE(white, unmatched);
    }

    // The flags byte of a palette entry stays with its colour through a drop
    // into the run's start colour.
    void Drop_KeepsTheEntrysFlagsByte() {
        auto* w = Open(PaletteWithEntries(PaletteSize, 0x5A));
        QCOMPARE(w->Palette[0x3A] >> 24, TColor(0x5A));
        Drop(w->pnStart, Swatch(0x3A));
        QCOMPARE(w->pnStart->Color(), w->Palette[0x3A]);
        QCOMPARE(Result(), Expected(20));
    }

    void ErrorBoxText_AddsAFullStopAfterCodesAboveIt_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "File not found"
                                << "File not found.";
        QTest::newRow("digit") << "I/O error 21"
                               << "I/O error 21.";
        QTest::newRow("slash") << "a/"
                               << "a/.";
        QTest::newRow("question mark") << "why?"
                                       << "why?.";
        QTest::newRow("non-ASCII")
            << QString::fromUtf8("caf\u00e9") << QString::fromUtf8("caf\u00e9.");
        QTest::newRow("full stop") << "done."
                                   << "done.";
        QTest::newRow("exclamation") << "Failed!"
                                     << "Failed!";
        QTest::newRow("space") << "trailing "
                               << "trailing ";
        QTest::newRow("hyphen") << "a -"
                                << "a -";
        QTest::newRow("quote") << "\"x\""
                               << "\"x\"";
        QTest::newRow("empty") << ""
                               << "";
    }

    void ErrorBoxText_AddsAFullStopAfterCodesAboveIt() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(message), shown);
    }

    void ApplicationTitle_CutsAtTheFirstFullStop_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "velloran"
                               << "velloran";
        QTest::newRow("windows") << "Velloran.exe"
                                 << "Velloran";
        QTest::newRow("upper case") << "VELLORAN.test.exe"
                                    << "Velloran";
    }

    void ApplicationTitle_CutsAtTheFirstFullStop() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(file), title);
    }
};

QTEST_MAIN(WindowTest)

#include "window_test.moc"
