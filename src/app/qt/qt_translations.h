// Qt's own texts (the buttons of standard dialogs, the file dialog) in the
// program's language, German.
#pragma once

#include <QTranslator>
#include <memory>

namespace zellnetz {

// Qt's German translations from its translations folder, ready to install
// with QCoreApplication::installTranslator; empty when they are not
// installed (Qt then speaks English).
std::unique_ptr<QTranslator> qtGermanTranslations();

}  // namespace zellnetz
