#include "studio/program/preferences_dialog.h"

#include "studio/program/emulator_command.h"
#include "studio/program/studio_preferences.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace velloran {

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Preferences — Velloran Studio");
    auto* form = new QFormLayout(this);
    emulator_ = new QLineEdit(EmulatorSetting(), this);
    emulator_->setAccessibleName("Emulator command");
    emulator_->setPlaceholderText("xplus4 -autostart %f");
    emulator_->setMinimumWidth(emulator_->fontMetrics().averageCharWidth() * 50);
    form->addRow("&Emulator command:", emulator_);
    auto* note = new QLabel("Run starts it with the program's file in place of %f, or at the end. "
                            "Empty: the first of " +
                                KnownEmulatorNames() + " found on the PATH.",
                            this);
    note->setWordWrap(true);
    form->addRow(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void PreferencesDialog::accept() {
    SaveEmulatorSetting(emulator_->text().trimmed());
    QDialog::accept();
}

} // namespace velloran
