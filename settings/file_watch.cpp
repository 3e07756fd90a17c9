#include "settings/file_watch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <utility>

namespace quorvel::settings {

FileWatch::FileWatch(QString path) : path_(std::move(path)) {}

FileWatch::~FileWatch() = default;

bool FileWatch::TakeChange() {
    const bool changed = changed_;
    changed_ = false;
    if (changed) {
        Watch();
    }
    return changed;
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
