#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <tuple>

class QFileSystemWatcher;

namespace quorvel::settings {

// Whether a file another program may change has changed since it was last read: yes at first,
// then once the file or its folder is seen to change and the file is not the one it was (its
// inode, size, or times). The watch starts at the first question, so that a program that never
// asks watches nothing.
class FileWatch {
public:
    // What tells one state of a file from another: its inode, size and times; all zero for a
    // file that is not there.
    using Stamp = std::tuple<long, long, long, long, long, long>;
    static Stamp StampOf(const QString& path);

    explicit FileWatch(QString path);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // True once for each change, after which the file is to be read again.
    bool TakeChange();

private:
    void Watch();

    QString path_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    bool changed_ = true;
    std::optional<Stamp> stamp_;
};

}  // namespace quorvel::settings
