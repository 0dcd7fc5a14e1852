#pragma once

#include <QDialog>

class QLineEdit;

namespace velloran {

// Run > Preferences: the emulator command that Run starts, saved when accepted.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    void accept() override;

private:
    QLineEdit* emulator_;
};

} // namespace velloran
