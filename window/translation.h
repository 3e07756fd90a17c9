#pragma once

class QCoreApplication;

namespace quorvel::window {

// The window is Japanese, so the toolkit's own dialogs should be too: installs Qt's Japanese
// translation on the application. Where it is not installed they stay in English.
// Returns whether the translation was found.
bool InstallQtJapaneseTranslation(QCoreApplication& app);

}  // namespace quorvel::window
