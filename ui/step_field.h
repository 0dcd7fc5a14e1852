#pragma once

#include <QLineEdit>
#include <optional>

class QToolButton;

namespace velloran {

// An integer field with up and down arrows. It lets the user type freely and
// only corrects an out-of-range number when the focus leaves it, so a run
// started without moving the focus sees what was typed.
class TSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    TSpinEdit(int minValue, int maxValue, int value, QWidget* parent);

    // The integer in the text, whatever its range, or the minimum when the
    // text is not an integer.
    int Value() const;
    void SetValue(int value);
    // Replaces a number outside the range by the nearest bound, as leaving the
    // field does; text that is not a number stays as typed.
    void Correct();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<int> Number() const;
    QToolButton* AddArrow(Qt::ArrowType arrow, int delta, const QString& name);
    void Step(int delta);

    int minValue_;
    int maxValue_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace velloran
