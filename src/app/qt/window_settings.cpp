// The window's remembered choices in the user's settings file.
#include "window_settings.h"

#include <QSettings>
#include <QString>

namespace zellnetz {

namespace {

QString stayOnTopKey() { return QStringLiteral("window/staysOnTop"); }

// Named here rather than by the application object, so that every front
// end and test reaches the same file.
QSettings settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zellnetz"),
                   QStringLiteral("zellnetz"));
}

}  // namespace

bool rememberedStaysOnTop() { return settings().value(stayOnTopKey(), true).toBool(); }

void rememberStaysOnTop(bool onTop) { settings().setValue(stayOnTopKey(), onTop); }

}  // namespace zellnetz
