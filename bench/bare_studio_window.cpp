#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The yardstick for Velloran Studio's start-up: a window of the same size holding the same kinds
// of controls (both tabs, the text box in the fixed-pitch font), laid out alike, doing nothing.
namespace {

QComboBox* Choices(int count, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (int i = 0; i < count; ++i)
        box->addItem(QString("choice %1").arg(i));
    return box;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    for (const char* menu : {"&File", "&Edit", "&Help"}) {
        QMenu* entries = window.menuBar()->addMenu(menu);
        for (const char* entry : {"&One", "&Two", "T&hree"})
            entries->addAction(entry);
    }

    auto* splitter = new QSplitter(&window);
    window.setCentralWidget(splitter);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    auto* grid = new QLabel("palette", left);
    grid->setFixedSize(8 * 36, 16 * 22);
    leftLayout->addWidget(grid, 0, Qt::AlignHCenter);
    auto* form = new QFormLayout;
    leftLayout->addLayout(form);
    form->addRow("&Lines:", new QSpinBox(left));
    form->addRow("&Rule:", Choices(8, left));
    form->addRow("&Space:", Choices(2, left));
    form->addRow("&Mode:", Choices(4, left));
    form->addRow("&Flicker limit:", new QSpinBox(left));
    form->addRow("&Above the bar:", new QLineEdit(left));
    form->addRow("&Palette:", Choices(6, left));
    form->addRow("", new QCheckBox("M&irror", left));
    leftLayout->addStretch();

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    auto* tabs = new QTabWidget(right);
    rightLayout->addWidget(tabs, 3);
    auto* tab = new QWidget(tabs);
    auto* tabLayout = new QVBoxLayout(tab);
    auto* strip = new QLabel("stops", tab);
    strip->setMinimumHeight(80);
    tabLayout->addWidget(strip);
    auto* row = new QFormLayout;
    tabLayout->addLayout(row);
    row->addRow("S&top colour:", new QLineEdit(tab));
    row->addRow("&Zoom:", new QSpinBox(tab));
    auto* scroll = new QScrollArea(tab);
    scroll->setWidgetResizable(true);
    scroll->setWidget(new QLabel("picture"));
    tabLayout->addWidget(scroll, 1);
    tabs->addTab(tab, "&Bar");
    auto* fades = new QWidget(tabs);
    auto* fadesLayout = new QVBoxLayout(fades);
    auto* fadeForm = new QFormLayout;
    fadesLayout->addLayout(fadeForm);
    fadeForm->addRow("Codes:", new QLineEdit(fades));
    fadeForm->addRow("Fade &to:", new QLineEdit(fades));
    fadeForm->addRow("Steps:", new QSpinBox(fades));
    fadeForm->addRow("La&yout:", Choices(2, fades));
    fadeForm->addRow("", new QCheckBox("&Keep", fades));
    fadesLayout->addWidget(new QLabel("grid", fades));
    fadesLayout->addStretch();
    tabs->addTab(fades, "Fa&des");
    rightLayout->addWidget(new QLabel("summary", right));
    rightLayout->addWidget(new QLabel("line", right));

    auto* output = new QWidget(right);
    rightLayout->addWidget(output, 2);
    auto* outputLayout = new QVBoxLayout(output);
    auto* options = new QHBoxLayout;
    outputLayout->addLayout(options);
    options->addWidget(new QLabel("F&ormat:", output));
    options->addWidget(Choices(12, output));
    options->addWidget(new QLabel("La&bel:", output));
    options->addWidget(new QLineEdit(output));
    options->addWidget(new QCheckBox("Ali&gn", output));
    options->addStretch();
    auto* text = new QPlainTextEdit(output);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    outputLayout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    outputLayout->addLayout(buttons);
    buttons->addStretch();
    for (const char* button : {"&Copy", "Sa&ve as...", "E&xport PNG..."})
        buttons->addWidget(new QPushButton(button, output));
    splitter->setStretchFactor(1, 1);

    window.statusBar();
    window.resize(1100, 720);
    window.show();
    return application.exec();
}
