// The command texts and the status text: created, placed and wired to their commands.
#include "command_bar.h"

#include <QWidget>
#include <algorithm>
#include <cassert>
#include <cstddef>

namespace zellnetz {

// Builds the row of command texts and the status text as child labels of the window, which
// therefore owns and deletes them. The constructor prepares one font for both, then creates the
// status text and after it the command texts, which are raised above it. Positions come from the
// edition's layout scaled to the screen, and a press or click on a text passes its handler to
// onCommand.
CommandBar::CommandBar(QWidget& window, const Edition& edition, int screenDpi,
                       const CommandHandler& onCommand)
    : window_(window), edition_(edition), screenDpi_(screenDpi) {
  QFont textFont(QStringLiteral("DejaVu Sans"));
  // The boxes were laid out for a narrower face than the ones at hand; the
  // condensed stretch keeps every caption whole inside its box.
  textFont.setStretch(QFont::Condensed);
  textFont.setPixelSize(commandFontPixels(edition, screenDpi_));
  createStatus(textFont);
  createTexts(textFont, onCommand);
}

void CommandBar::createTexts(const QFont& textFont, const CommandHandler& onCommand) {
  for (const CommandTextRow& design : commandTexts()) {
    auto* label = new CommandTextLabel(design, &window_);
    const TextBox box = commandTextBox(edition_, design.id, screenDpi_);
    label->setGeometry(box.left, box.top, box.width, box.height);
    label->setFont(textFont);
    label->setVisible(design.visibleAtStart);
    label->raise();
    // The slot follows from the id, not from the row's place in the table, so text() finds the
    // label whatever the table's order.
    texts_[static_cast<std::size_t>(design.id)] = label;
    // A text without a handler is still placed, but reacts to nothing.
    if (design.handler == nullptr) continue;
    // The callback and the handler are captured by value, because the connection outlives this
    // call and its reference parameters.
    const auto command = [onCommand, handler = design.handler] { onCommand(handler); };
    if (design.reaction == CommandReaction::Press)
      QObject::connect(label, &CommandTextLabel::pressed, &window_, command);
    if (design.reaction == CommandReaction::Click)
      QObject::connect(label, &CommandTextLabel::clicked, &window_, command);
  }
}

void CommandBar::createStatus(const QFont& textFont) {
  // Takes the right edge of the widest-reaching box, counting texts hidden at the start, so
  // showing one later does not cover the status text. Right edges of 300 and 420 give 420 before
  // the gap is added.
  for (const CommandTextRow& design : commandTexts()) {
    const TextBox box = commandTextBox(edition_, design.id, screenDpi_);
    textsRight_ = std::max(textsRight_, box.left + box.width);
  }
  textsRight_ += scaleToScreen(8, edition_.layoutDpi, screenDpi_);
  status_ = new StatusLabel(&window_);
  status_->setFont(textFont);
  status_->setContentsMargins(0, 0, 0, 0);
  placeStatus();
  status_->show();
}

void CommandBar::placeStatus() {
  const int height = scaleToScreen(edition_.commandTextHeight, edition_.layoutDpi, screenDpi_);
  status_->setGeometry(textsRight_, 0, std::max(0, window_.width() - textsRight_), height);
}

CommandTextLabel& CommandBar::text(CommandText text) const {
  CommandTextLabel* label = texts_[static_cast<std::size_t>(text)];
  assert(label);
  return *label;
}

}  // namespace zellnetz
