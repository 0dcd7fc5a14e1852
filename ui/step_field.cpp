#include "ui/step_field.h"

#include "ui/beep.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>
#include <algorithm>

namespace velloran {

namespace {
constexpr int ArrowWidth = 15;
constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 100;

// Only what a number in the field can be made of: other scripts' digits would
// look like a number but never be read as one.
bool Typeable(const QString& text) {
    const QString decimalPoint = QLocale().decimalPoint();
    return std::ranges::all_of(text, [&](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalPoint.contains(c);
    });
}

// The text of editing keys and shortcuts (Backspace, Ctrl+A...) is made of
// control characters only.
bool EditingKey(const QString& text) {
    return std::ranges::all_of(text, [](QChar c) { return c.category() == QChar::Other_Control; });
}
} // namespace

TSpinEdit::TSpinEdit(int minValue, int maxValue, int value, QWidget* parent)
    : QLineEdit(parent), minValue_(minValue), maxValue_(maxValue),
      up_(AddArrow(Qt::UpArrow, 1, tr("Increase"))),
      down_(AddArrow(Qt::DownArrow, -1, tr("Decrease"))) {
    setTextMargins(0, 0, ArrowWidth, 0);
    SetValue(value);
}

QToolButton* TSpinEdit::AddArrow(Qt::ArrowType arrow, int delta, const QString& name) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setAccessibleName(name);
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

void TSpinEdit::Correct() {
    if (const auto number = Number(); number && (*number < minValue_ || *number > maxValue_))
        SetValue(*number);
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
        Beep();
        return;
    default:
        break;
    }
    if (!EditingKey(event->text()) && !Typeable(event->text())) {
        Beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (Typeable(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    Beep();
    // The composition still ends; only its text is refused.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&withoutCommit);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    // Another window or a menu taking over does not mean the user is done typing.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Correct();
    QLineEdit::focusOutEvent(event);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(width() - ArrowWidth, 0, ArrowWidth, half);
    down_->setGeometry(width() - ArrowWidth, half, ArrowWidth, height() - half);
}

} // namespace velloran
