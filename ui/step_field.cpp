#include "ui/step_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>
#include <algorithm>

namespace velloran {

namespace {
constexpr int ArrowWidth = 15;
constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 100;

bool TypeableCharacter(QChar c) {
    return c.isDigit() || c == u'+' || c == u'-' || c == QLocale().decimalPoint();
}
} // namespace

TSpinEdit::TSpinEdit(int minValue, int maxValue, int value, QWidget* parent)
    : QLineEdit(parent), minValue_(minValue), maxValue_(maxValue), up_(AddArrow(Qt::UpArrow, 1)),
      down_(AddArrow(Qt::DownArrow, -1)) {
    setTextMargins(0, 0, ArrowWidth, 0);
    SetValue(value);
}

QToolButton* TSpinEdit::AddArrow(Qt::ArrowType arrow, int delta) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(RepeatDelayMs);
    button->setAutoRepeatInterval(RepeatIntervalMs);
    connect(button, &QToolButton::clicked, this, [this, delta] { Step(delta); });
    return button;
}

std::optional<int> TSpinEdit::Number() const {
    bool ok = false;
    const int value = text().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

int TSpinEdit::Value() const {
    return Number().value_or(minValue_);
}

void TSpinEdit::SetValue(int value) {
    setText(QString::number(std::clamp(value, minValue_, maxValue_)));
}

void TSpinEdit::Step(int delta) {
    // Wide enough for a typed value at either end of the integer range.
    const long long next = static_cast<long long>(Value()) + delta;
    SetValue(static_cast<int>(std::clamp<long long>(next, minValue_, maxValue_)));
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        Step(1);
        return;
    case Qt::Key_Down:
        Step(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        return;
    }
    const QString typed = event->text();
    // Control characters are editing keys and shortcuts; let them through.
    if (typed.size() == 1 && typed[0].isPrint() && !TypeableCharacter(typed[0])) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    // Another window or a menu taking over does not mean the user is done typing.
    const bool leaving =
        event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (const auto number = Number();
        leaving && number && (*number < minValue_ || *number > maxValue_))
        SetValue(*number);
    QLineEdit::focusOutEvent(event);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(width() - ArrowWidth, 0, ArrowWidth, half);
    down_->setGeometry(width() - ArrowWidth, half, ArrowWidth, height() - half);
}

} // namespace velloran
