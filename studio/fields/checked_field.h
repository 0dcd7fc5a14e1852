#pragma once

#include <QWidget>

class QLabel;

namespace velloran {

// A field with a line under it that tells in words what is wrong with what was typed into it,
// while the typed text stays to be corrected. The line shows only while there is a problem; the
// field's accessible description carries it too. Focus and a label's mnemonic go to the field.
class CheckedField : public QWidget {
    Q_OBJECT
public:
    CheckedField(QWidget* field, QWidget* parent);

    QWidget* Field() const { return field_; }
    // Shows the problem, or none when it is empty; true when there is none.
    bool Check(const QString& problem);
    void ShowProblem(const QString& problem);
    void ClearProblem();
    QString Problem() const;

private:
    QWidget* field_;
    QLabel* problem_;
};

// "'zz' is not a palette code 00-7F or a colour #RRGGBB", for a colour field.
QString ColorProblem(const QString& typed);

} // namespace velloran
