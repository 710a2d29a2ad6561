// Turning the plot's pixels into SVG rectangles and writing the file.
#include "plot_svg.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QSvgGenerator>

#include "base/file_writer.h"

namespace zellnetz {

namespace {

// Draws the canvas row by row through Qt's SVG generator into memory, then hands the bytes to a
// file writer in replace mode and abandons the write when it fails.
QByteArray svgOf(const Canvas& canvas) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(canvas.width(), canvas.height()));
  generator.setViewBox(QRect(0, 0, canvas.width(), canvas.height()));
  generator.setTitle(QStringLiteral("Verlauf"));
  {
    // The inner block destroys the painter before the buffer is read, because the generator
    // completes the document only when painting ends.
    QPainter painter(&generator);
    painter.fillRect(QRect(0, 0, canvas.width(), canvas.height()), Qt::white);
    for (int y = 0; y < canvas.height(); ++y) {
      const Colour* row = canvas.row(y);
      for (int x = 0; x < canvas.width();) {
        // Ends one past the run: with one colour at x 2 to 4, end is 5 and the rectangle 3 wide.
        int end = x + 1;
        while (end < canvas.width() && row[end] == row[x]) ++end;
        if (row[x] != clWhite) painter.fillRect(QRect(x, y, end - x, 1), QColor(QRgb(row[x])));
        x = end;
      }
    }
  }
  return buffer.data();
}

}  // namespace

FileStatus writePlotSvg(const Canvas& canvas, const QString& path) {
  const QByteArray svg = svgOf(canvas);
  const std::string name = QFile::encodeName(path).toStdString();
  FileResult<FileWriter> writer = FileWriter::create(name, FileWriter::Mode::Replace);
  if (!writer) return writer.error();
  // A status that tests true is an error.
  if (FileStatus status = writer->write(std::string_view(svg.constData(), svg.size()))) {
    writer->abandon();
    return status;
  }
  return writer->close();
}

}  // namespace zellnetz
