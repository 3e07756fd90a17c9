#include "recent/recent_colours_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <string>
#include <utility>

#include "settings/settings_folder.h"

namespace quorvel::recent {

QString RecentColoursFile::DefaultPath() {
    // A relative XDG_STATE_HOME is invalid and is to be ignored.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/quorvel/recent-colours");
}

RecentColoursFile::RecentColoursFile(QString path) : path_(std::move(path)), watch_(path_) {}

void RecentColoursFile::Load() {
    if (!inStep_ || !watch_.TakeChange()) {
        return;
    }
    if (auto onFile = Read()) {
        recent_ = std::move(*onFile);
    }
}

void RecentColoursFile::Add(colour::ColourValue colour) {
    Apply([colour](RecentColours& recent) { recent.Add(colour); });
}

void RecentColoursFile::Clear() {
    Apply([](RecentColours& recent) { recent.Clear(); });
}

template <typename Change>
void RecentColoursFile::Apply(Change change) {
    const std::optional<RecentColours> onFile = inStep_ ? Read() : std::nullopt;
    RecentColours changed = onFile.value_or(recent_);
    change(changed);
    if (!onFile || changed != *onFile) {
        inStep_ = Write(changed);
    }
    recent_ = std::move(changed);
}

std::optional<RecentColours> RecentColoursFile::Read() {
    const QFileInfo info(path_);
    if (!info.exists()) {
        return RecentColours();
    }
    // Anything but a file (a folder, a pipe that would wait for a writer, a device that never
    // ends) is not read at all.
    if (!info.isFile()) {
        Warn(QStringLiteral("not a file"));
        return std::nullopt;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        Warn(file.errorString());
        return std::nullopt;
    }
    const QByteArray text = file.read(static_cast<qint64>(kRecentColoursReadLimit));
    if (file.error() != QFileDevice::NoError) {
        Warn(file.errorString());
        return std::nullopt;
    }
    return ReadRecentColours(std::string_view(text.constData(), text.size()));
}

// QSaveFile writes a new file beside the old one, flushes it to the disk and only then renames
// it over the old: a crash or a power cut leaves one list or the other, whole.
bool RecentColoursFile::Write(const RecentColours& recent) {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!settings::MakeFolder(folder)) {
        Warn(QStringLiteral("cannot make the folder %1").arg(folder));
        return false;
    }
    QSaveFile file(path_);
    const std::string text = RecentColoursText(recent);
    // Unbuffered, so that a full disk fails the write itself: through the buffer, the error of
    // its flush at commit went unnoticed and an empty file was renamed over the list.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        Warn(file.errorString());
        return false;
    }
    return true;
}

void RecentColoursFile::Warn(const QString& reason) {
    if (warned_) {
        return;
    }
    warned_ = true;
    const QString line =
        QStringLiteral("quorvel: recent colours are kept for this session only: %1: %2\n")
            .arg(QDir::toNativeSeparators(path_), reason);
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

}  // namespace quorvel::recent
