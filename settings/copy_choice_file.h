#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "settings/file_watch.h"

namespace quorvel::settings {

// Which formats the copy menu lists and which one Ctrl+C copies, by their words, as the user
// chose them. Words of no format (a format of the user's own since removed) are kept, so that
// it comes back with its line.
struct CopyChoice {
    QStringList listed;
    QString shortcut;

    bool operator==(const CopyChoice&) const = default;
};
CopyChoice DefaultCopyChoice();

// The choice, kept in quorvel.conf (Qt's INI format) under copy/menu and copy/shortcut, a file
// every Quorvel of the user shares. Each change is made under a lock to what the file holds at
// that moment, so that two windows changing it at once keep both changes. A file that cannot be
// read, or is damaged, counts as the defaults and is left as it is for the user to mend: the
// choice lasts for the session then, and one line on stderr says so, once.
class CopyChoiceFile {
public:
    static QString DefaultPath();

    explicit CopyChoiceFile(QString path);

    const CopyChoice& Choice() const { return choice_; }
    // Reads the file again if it has changed since.
    void Load();
    void SetListed(const QString& word, bool listed);
    void SetShortcut(const QString& word);

private:
    template <typename Change>
    void Apply(Change change);
    // The choice on file: the defaults when there is no file, nothing when it is unusable.
    std::optional<CopyChoice> Read();
    void Warn(const QString& reason);

    QString path_;
    CopyChoice choice_ = DefaultCopyChoice();
    FileWatch watch_;
    // The file as it was when found damaged: QSettings says so only the first time it reads a
    // file, and answers from its cache after that.
    std::optional<FileWatch::Stamp> damaged_;
    // False once a change could not be written: the session's choice holds what the file does
    // not, and is the one to go on from.
    bool inStep_ = true;
    bool warned_ = false;
};

}  // namespace quorvel::settings
