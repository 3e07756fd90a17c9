#include "settings/file_watch.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <utility>

namespace quorvel::settings {

FileWatch::FileWatch(QString path) : path_(std::move(path)) {}

FileWatch::~FileWatch() = default;

bool FileWatch::TakeChange() {
    if (!changed_) {
        return false;
    }
    changed_ = false;
    Watch();
    // Another file of the folder (a lock, quorvel.conf beside the formats) changes the folder
    // too.
    const Stamp stamp = StampOf(path_);
    const bool changed = stamp != stamp_;
    stamp_ = stamp;
    return changed;
}

FileWatch::Stamp FileWatch::StampOf(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) {
        return {};
    }
    return {static_cast<long>(status.st_ino),
            static_cast<long>(status.st_size),
            status.st_mtim.tv_sec,
            status.st_mtim.tv_nsec,
            status.st_ctim.tv_sec,
            status.st_ctim.tv_nsec};
}

// The folder too: a file saved by an editor or by QSaveFile is a new file renamed over the old,
// and the watch on the old one goes with it; and there may be no file, or no folder, yet.
// Whatever cannot be watched counts as changed at every question.
void FileWatch::Watch() {
    if (!watcher_) {
        watcher_ = std::make_unique<QFileSystemWatcher>();
        const auto changed = [this] { changed_ = true; };
        QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged, changed);
        QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, changed);
    }
    const QString folder = QFileInfo(path_).absolutePath();
    for (const QString& path : {folder, path_}) {
        if (watcher_->files().contains(path) || watcher_->directories().contains(path)) {
            continue;
        }
        // The watcher would warn of what it cannot watch.
        if (!QFileInfo(path).isReadable() || !watcher_->addPath(path)) {
            changed_ = true;
        }
    }
}

}  // namespace quorvel::settings
