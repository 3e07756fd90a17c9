#pragma once

#include <QString>
#include <memory>

class QFileSystemWatcher;

namespace quorvel::settings {

// Whether a file another program may change has changed since it was last read: yes at first,
// then whenever the file or its folder is seen to change. Made at the first question, so that
// a program that never asks watches nothing.
class FileWatch {
public:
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
};

}  // namespace quorvel::settings
