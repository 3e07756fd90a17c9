#pragma once

class QCoreApplication;

namespace quorvel::window {

// Installs Qt's own Japanese translation on the application, for the toolkit's dialogs. Where
// it is not installed they stay in English. Installing it again changes nothing. Returns
// whether the translation is installed.
bool InstallQtJapaneseTranslation(QCoreApplication& app);

}  // namespace quorvel::window
