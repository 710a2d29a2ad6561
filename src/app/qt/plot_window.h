// The plot window "Verlauf": the run over time beside the main window.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "base/file_error.h"
#include "command_runner.h"
#include "views/canvas.h"
#include "views/plot_view.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace zellnetz {

class PlotArea;
class Program;

// How the plot window reaches the main window: running a program command
// (centring the net view) and showing a file error.
struct PlotWindowLinks {
  CommandRunner run;
  std::function<void(const FileError&)> reportError;
};

// A non-modal window that shows the program's plot history through a
// PlotView drawn on its own canvas. It follows the run (follow()), starts
// afresh when the program loads a net, and turns the pointer and its
// controls into calls of the view and the program.
class PlotWindow : public QWidget {
  Q_OBJECT

 public:
  PlotWindow(Program& program, const Font& font, PlotWindowLinks links, QWidget* parent);

  // Draws what the steps since the last call added; with `now`, shows it at
  // once (during a run the event loop waits).
  void follow(bool now = false);
  // Follows the cell's potential; a beep when eight are followed already.
  void chooseCell(std::uint32_t cell);
  // A click on the plot at a canvas point: a raster row chooses its cell, a
  // mark also centres the net view on the cell that fired there.
  void clickAt(QPoint point);
  // The name field's choice: the cell of that name, or a beep.
  void chooseNamed(const QString& name);

  // "Bild speichern…" (PNG or SVG by the suffix) and "Daten speichern…".
  void savePicture();
  void saveData();
  void savePictureTo(const QString& path);

  // Test hooks and reading back.
  using SaveDialogHook = std::function<QString()>;
  void setSaveDialogHook(SaveDialogHook hook) { saveDialogHook_ = std::move(hook); }
  const Canvas& canvas() const { return canvas_; }
  PlotView& view() { return view_; }
  PlotArea& area() const { return *area_; }
  QLineEdit& nameField() const { return *nameField_; }

 protected:
  // Ctrl+0 fits the whole run; Esc closes the window.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  PlotData data() const;
  void buildControls();
  void showMenu(QPoint point, QPoint globalPoint);
  QString toolTipAt(QPoint point) const;
  void updateNames();
  QString askPath(const QString& title, const QString& filter);

  Program& program_;
  CommandRunner run_;
  std::function<void(const FileError&)> reportError_;
  Canvas canvas_;
  PlotView view_;
  PlotArea* area_ = nullptr;
  QLineEdit* nameField_ = nullptr;
  QSpinBox* rateWindow_ = nullptr;
  QComboBox* order_ = nullptr;
  SaveDialogHook saveDialogHook_;
  std::uint64_t shownRevision_ = ~std::uint64_t{0};
  std::uint64_t namesGeneration_ = 0;
  QHash<QString, std::uint32_t> cellsByName_;
};

}  // namespace zellnetz
