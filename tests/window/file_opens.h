/*
 * Counts IN_OPEN events that inotify reports on one folder, for entries whose name is in the given
 * list. The descriptor is non-blocking, so Count drains whatever has queued and adds it to a
 * running total kept across calls.
 */
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace quorvel::window {

// Counts the times the files of a folder that bear one of `names` are opened, by anyone,
// through inotify.
class FileOpens {
public:
    FileOpens(const QString& folder, QStringList names)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), names_(std::move(names)) {
        if (fd_ >= 0) {
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
        }
    }
    ~FileOpens() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    bool IsWatching() const { return fd_ >= 0; }
    int Count() {
        alignas(inotify_event) char buffer[4096];
        // Reads until the non-blocking descriptor has nothing left and read returns -1.
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && names_.contains(QString::fromLocal8Bit(event->name))) {
                    ++count_;
                }
                // Each record is the header plus len bytes of padded name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return count_;
    }

private:
    int fd_;
    QStringList names_;
    int count_ = 0;
};

}  // namespace quorvel::window
