#pragma once

#include <QString>
#include <QStringList>

#include "colour/colour_value.h"
#include "settings/copy_choice_file.h"
#include "settings/user_formats_file.h"

namespace quorvel::settings {

// The formats a colour is copied in, as the user has them: every format there is (the built-in
// notations and the user's own), the ones the copy menu lists, and the one Ctrl+C copies. Until
// the first Load, the defaults and no formats of the user's own.
class CopyFormats {
public:
    CopyFormats(QString choicePath = CopyChoiceFile::DefaultPath(),
                QString formatsPath = UserFormatsFile::DefaultPath());

    // Reads whichever of the two files has changed since.
    void Load();

    // Every format's word, the built-in ones first, in the order menus list them.
    QStringList Words() const;
    // The listed ones among them, in the same order.
    QStringList ListedWords() const;
    bool IsListed(const QString& word) const;
    // The chosen word, or the code's where it names no format (any more).
    QString ShortcutWord() const;
    // `value` in the format `word` names; empty for a word of no format.
    QString Text(const QString& word, colour::ColourValue value) const;

    void SetListed(const QString& word, bool listed);
    void SetShortcut(const QString& word);

    UserFormatsFile& UserFormats() { return userFormats_; }

private:
    CopyChoiceFile choice_;
    UserFormatsFile userFormats_;
};

}  // namespace quorvel::settings
