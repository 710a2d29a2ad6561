// The plot window's controls, its following of the run and what its clicks and keys do.
#include "plot_window.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "canvas_image.h"
#include "plot_area.h"
#include "plot_svg.h"
#include "qt_text.h"
#include "shell/program.h"

namespace zellnetz {

namespace {

// Keeps a plot of the program's history on a canvas of its own and copies it to the drawing area.
// Nearly every control, drag or resize changes the view first and then calls follow(), the one
// place that redraws and passes the image on. Clicks, tooltips and the menu ask the view what lies
// under the pointer and act on the program's traces. Commands that centre the net or write PNG and
// CSV files go through the runner from the links, while SVG errors are reported directly.
constexpr int kFirstWidth = 1000;
constexpr int kFirstHeight = 640;

}  // namespace

PlotWindow::PlotWindow(Program& program, const Font& font, PlotWindowLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window),
      program_(program),
      run_(std::move(links.run)),
      reportError_(std::move(links.reportError)),
      canvas_(kFirstWidth, kFirstHeight, font) {
  setWindowTitle(QStringLiteral("Verlauf"));
  buildControls();
  // The window is higher than the canvas because the row of controls sits above the plot; the
  // area's resize event later sets the real canvas size.
  resize(kFirstWidth, kFirstHeight + 40);
}

void PlotWindow::buildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(QStringLiteral("Zelle zeigen:"), this));
  nameField_ = new QLineEdit(this);
  nameField_->setPlaceholderText(QStringLiteral("Name"));
  nameField_->setToolTip(QStringLiteral("Name einer Zelle, deren Potential der Verlauf zeigt"));
  connect(nameField_, &QLineEdit::returnPressed, this, [this] {
    chooseNamed(nameField_->text());
    nameField_->clear();
  });
  controls->addWidget(nameField_);
  controls->addWidget(new QLabel(QStringLiteral("Mittel \u00fcber"), this));
  rateWindow_ = new QSpinBox(this);
  rateWindow_->setRange(1, 100000);
  // Set before the connect below, so that filling in the view's own value doesn't call back into
  // the view.
  rateWindow_->setValue(view_.rateWindow());
  rateWindow_->setSuffix(QStringLiteral(" Schritte"));
  connect(rateWindow_, &QSpinBox::valueChanged, this, [this](int steps) {
    view_.setRateWindow(steps);
    follow();
  });
  controls->addWidget(rateWindow_);
  order_ = new QComboBox(this);
  // The first item added to an empty box becomes current and signals a change, so the connect
  // comes after both. The handler relies on this item having index 0.
  order_->addItem(QStringLiteral("Listenreihenfolge"));
  order_->addItem(QStringLiteral("nach Zeilen und Spalten"));
  connect(order_, &QComboBox::currentIndexChanged, this, [this](int index) {
    view_.setOrder(index == 0 ? RasterOrder::List : RasterOrder::Grid);
    follow();
  });
  controls->addWidget(order_);
  auto* picture = new QPushButton(QStringLiteral("Bild speichern\u2026"), this);
  connect(picture, &QPushButton::clicked, this, &PlotWindow::savePicture);
  controls->addWidget(picture);
  auto* numbers = new QPushButton(QStringLiteral("Daten speichern\u2026"), this);
  connect(numbers, &QPushButton::clicked, this, &PlotWindow::saveData);
  controls->addWidget(numbers);
  layout->addLayout(controls);

  PlotAreaActions actions;
  actions.resized = [this](int width, int height) {
    // The area paints the image unscaled, so the canvas has to take the area's size; the view is
    // invalidated because its earlier drawing doesn't fit the new canvas.
    canvas_.resize(width, height);
    view_.invalidate();
    follow();
  };
  actions.zoomed = [this](int notches, int x) {
    view_.zoomAt(notches, x);
    follow();
  };
  actions.dragged = [this](int dx) {
    view_.panBy(dx);
    follow();
  };
  actions.clicked = [this](QPoint point) { clickAt(point); };
  actions.toolTipAt = [this](QPoint point) { return toolTipAt(point); };
  actions.menuAsked = [this](QPoint point, QPoint global) { showMenu(point, global); };
  area_ = new PlotArea(std::move(actions), this);
  layout->addWidget(area_, 1);
}

// Put together anew on each call, so that the view gets the history and net the program holds at
// that moment.
PlotData PlotWindow::data() const { return {program_.plotHistory(), program_.simulation().net}; }

// Does nothing while the window is hidden; showEvent catches up. The view draws first, and only a
// changed canvas revision leads to a new image. The initial shownRevision_ is the largest 64-bit
// value, so the first drawing counts as a change.
void PlotWindow::follow(bool now) {
  if (!isVisible()) return;
  view_.update(canvas_, data());
  if (canvas_.revision() == shownRevision_) return;
  shownRevision_ = canvas_.revision();
  area_->show(imageOf(canvas_));
  if (now) area_->repaint();
}

void PlotWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  view_.invalidate();
  follow();
}

void PlotWindow::chooseCell(std::uint32_t cell) {
  if (!program_.plotHistory().addTrace(program_.simulation().net, cell)) {
    // Followed already, or eight are.
    const auto& traces = program_.plotHistory().traces();
    // The result doesn't tell the two cases apart, so the number of traces decides whether to
    // beep.
    if (traces.size() >= kMaxTraces) QApplication::beep();
  }
  follow();
}

// Rebuilds the name table and completer only when the history's generation has changed. The test
// for a missing completer forces the first build, even if the generation equals the initial 0. The
// table holds cell indices, which are valid only for the net they were read from.
void PlotWindow::updateNames() {
  const PlotHistory& history = program_.plotHistory();
  if (namesGeneration_ == history.generation() && nameField_->completer() != nullptr) return;
  namesGeneration_ = history.generation();
  cellsByName_.clear();
  QStringList names;
  const Net& net = program_.simulation().net;
  for (std::uint32_t cell = 0; cell < net.cellCount(); ++cell) {
    const QString name = qtTextOfStored(net.cell(cell).name);
    // The first cell of a name, as a search by name finds it.
    if (!cellsByName_.contains(name)) {
      cellsByName_.insert(name, cell);
      names.push_back(name);
    }
  }
  auto* completer = new QCompleter(names, nameField_);
  completer->setCaseSensitivity(Qt::CaseSensitive);
  nameField_->setCompleter(completer);
}

// Ignores spaces around the name but not its case. An unknown name beeps, and so does inconsistent
// plot data, before any index is used.
void PlotWindow::chooseNamed(const QString& name) {
  updateNames();
  const auto found = cellsByName_.constFind(name.trimmed());
  if (found == cellsByName_.constEnd() || !data().consistent()) {
    QApplication::beep();
    return;
  }
  chooseCell(*found);
}

void PlotWindow::clickAt(QPoint point) {
  const PlotHit hit = view_.hitAt(point.x(), point.y(), data());
  if (hit.panel != PlotHit::Panel::Raster || !hit.cell) return;
  // Without a mark under the pointer the row's cell is chosen; with one, the cell that fired is
  // chosen and centred.
  if (!hit.fired) {
    chooseCell(*hit.cell);
    return;
  }
  chooseCell(*hit.fired);
  const std::string name = program_.simulation().net.cell(*hit.fired).name;
  // The name is captured by reference, so the runner has to call the command before it returns.
  // The same holds for the save commands below.
  run_([this, &name] { program_.centreOnCell(name); });
}

// An empty text makes the area hide its tooltip.
QString PlotWindow::toolTipAt(QPoint point) const {
  return qtText(view_.hitAt(point.x(), point.y(), data()).text);
}

void PlotWindow::showMenu(QPoint point, QPoint globalPoint) {
  QMenu menu(this);
  const PlotHit hit = view_.hitAt(point.x(), point.y(), data());
  if (hit.cell) {
    const std::uint32_t cell = *hit.cell;
    const QString name = qtTextOfStored(program_.simulation().net.cell(cell).name);
    QAction* show = menu.addAction(QStringLiteral("Im Verlauf zeigen"), this,
                                   [this, cell] { chooseCell(cell); });
    show->setToolTip(name);
  }
  for (const TraceCell& trace : program_.plotHistory().traces()) {
    // Captured by value, since the action runs later, inside exec(). By then this loop is over, so
    // removing a trace doesn't disturb the iteration.
    const std::uint32_t cell = trace.cell;
    menu.addAction(QStringLiteral("Nicht mehr zeigen: ") + qtTextOfStored(trace.name), this,
                   [this, cell] {
                     program_.plotHistory().removeTrace(cell);
                     follow();
                   });
  }
  menu.addSeparator();
  menu.addAction(QStringLiteral("Ganzer Verlauf (Strg+0)"), this, [this] {
    view_.fit();
    follow();
  });
  menu.addAction(QStringLiteral("Bild speichern\u2026"), this, &PlotWindow::savePicture);
  menu.addAction(QStringLiteral("Daten speichern\u2026"), this, &PlotWindow::saveData);
  menu.exec(globalPoint);
}

void PlotWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_0 && event->modifiers().testFlag(Qt::ControlModifier)) {
    view_.fit();
    follow();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // Other keys go on to the base class, so that Qt's usual handling still applies.
  QWidget::keyPressEvent(event);
}

// Returns an empty path when the dialog is cancelled; both callers then save nothing. A hook, when
// set, replaces the dialog.
QString PlotWindow::askPath(const QString& title, const QString& filter) {
  if (saveDialogHook_) return saveDialogHook_();
  return QFileDialog::getSaveFileName(this, title, QString(), filter);
}

void PlotWindow::savePicture() {
  const QString path = askPath(QStringLiteral("Bild speichern"),
                               QStringLiteral("PNG-Bild (*.png);;SVG-Grafik (*.svg)"));
  if (!path.isEmpty()) savePictureTo(path);
}

void PlotWindow::savePictureTo(const QString& path) {
  // Brings the canvas up to the latest step before saving; in a hidden window this does nothing
  // and the last drawing is saved.
  follow();
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    if (auto error = writePlotSvg(canvas_, path)) reportError_(*error);
    return;
  }
  QString png = path;
  // Appends rather than replaces a suffix: "run" becomes "run.png" and "run.jpg" becomes
  // "run.jpg.png", while "run.PNG" stays.
  if (!png.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) png += QStringLiteral(".png");
  run_([this, &png] { program_.savePng(canvas_, QFile::encodeName(png).toStdString()); });
}

void PlotWindow::saveData() {
  QString path = askPath(QStringLiteral("Daten speichern"), QStringLiteral("CSV (*.csv)"));
  if (path.isEmpty()) return;
  if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
  run_([this, &path] {
    // Passes on the averaging window chosen in the controls, so that the export uses the same
    // number of steps as the view.
    program_.savePlotData(QFile::encodeName(path).toStdString(), view_.rateWindow());
  });
}

}  // namespace zellnetz
