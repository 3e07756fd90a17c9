#pragma once

#include <QString>

#include "colour/user_formats.h"
#include "settings/file_watch.h"

namespace quorvel::settings {

// The formats of the user's own, in a file of NAME = TEMPLATE lines (see colour/user_formats.h)
// that the user edits. Each line it skips is named on stderr, with its number and why, each
// time the file is read.
class UserFormatsFile {
public:
    static QString DefaultPath();

    explicit UserFormatsFile(QString path);

    const QString& Path() const { return path_; }
    const colour::UserFormats& Formats() const { return formats_; }
    // Reads the file again if it has changed since.
    void Load();
    // The formats the file at `path` defines, read once, without a watch; none where it cannot
    // be read.
    static colour::UserFormats Read(const QString& path);
    // Makes the file with a commented example where there is none; false where it cannot.
    bool CreateIfMissing() const;

private:
    QString path_;
    colour::UserFormats formats_;
    FileWatch watch_;
};

}  // namespace quorvel::settings
