// Loads Qt's German translations for the standard dialogs.
#include "qt_translations.h"

#include <QLibraryInfo>
#include <QLocale>

namespace zellnetz {

std::unique_ptr<QTranslator> qtGermanTranslations() {
  auto translator = std::make_unique<QTranslator>();
  // qtbase covers every dialog of the Widgets module the program opens.
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return nullptr;
  }
  return translator;
}

}  // namespace zellnetz
