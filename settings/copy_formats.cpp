/*
 * Joins the user's formats file and the copy-choice file. The words come from the colour library's
 * format list, which includes the user's formats; the choice then filters and picks among those
 * words. Setters pass straight to the choice file.
 */
#include "settings/copy_formats.h"

#include <utility>

namespace quorvel::settings {

CopyFormats::CopyFormats(QString choicePath, QString formatsPath)
    : choice_(std::move(choicePath)), userFormats_(std::move(formatsPath)) {}

void CopyFormats::Load() {
    userFormats_.Load();
    choice_.Load();
}

QStringList CopyFormats::Words() const {
    QStringList words;
    for (const std::string& word : colour::FormatWords(userFormats_.Formats())) {
        words << QString::fromStdString(word);
    }
    return words;
}

QStringList CopyFormats::ListedWords() const {
    QStringList listed = Words();
    // Filtering Words keeps the menu's order whatever order the file lists words in, and it drops
    // listed words that no longer name a format.
    listed.removeIf([this](const QString& word) { return !IsListed(word); });
    return listed;
}

bool CopyFormats::IsListed(const QString& word) const {
    return choice_.Choice().listed.contains(word);
}

QString CopyFormats::ShortcutWord() const {
    const QString& chosen = choice_.Choice().shortcut;
    // A shortcut naming a removed user format falls back to the default "code".
    return Words().contains(chosen) ? chosen : DefaultCopyChoice().shortcut;
}

QString CopyFormats::Text(const QString& word, colour::ColourValue value) const {
    const auto text = colour::FormatText(userFormats_.Formats(), word.toStdString(), value);
    // An empty optional, which means the word names no format, becomes an empty QString.
    return text ? QString::fromStdU16String(*text) : QString();
}

void CopyFormats::SetListed(const QString& word, bool listed) {
    choice_.SetListed(word, listed);
}

void CopyFormats::SetShortcut(const QString& word) {
    choice_.SetShortcut(word);
}

}  // namespace quorvel::settings
