// What the window remembers between starts (QSettings, ~/.config/zellnetz/).
#pragma once

namespace zellnetz {

// "Immer im Vordergrund": on until the user turns it off once.
bool rememberedStaysOnTop();
void rememberStaysOnTop(bool onTop);

}  // namespace zellnetz
