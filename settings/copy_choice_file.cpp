/*
 * Keeps the user's copy-menu choice in an INI file that several processes may change at once. Load
 * rereads the file only when its FileWatch reports a change. SetListed and SetShortcut both go
 * through Apply, which takes a lock, rereads the file, makes the change on what the file holds and
 * writes back only what differs. Read tells a missing file (the defaults) from an unusable one
 * (nothing), and remembers a damaged file's stamp because QSettings reports damage only once.
 * After a failed lock or write, inStep_ stays false: Load stops reading, changes stay in memory,
 * and Warn prints its single line.
 */
#include "settings/copy_choice_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <utility>

#include "settings/settings_folder.h"

namespace quorvel::settings {

namespace {

// Both keys are written together in Apply, so the file holds either both or whichever of them the
// user wrote by hand.
const QString kListedKey = QStringLiteral("copy/menu");
const QString kShortcutKey = QStringLiteral("copy/shortcut");

// Long enough for any other window's change; past it the change is the session's alone.
constexpr int kLockWaitMs = 5000;

// An empty result means usable, which Read tests with isEmpty; any other result is put after the
// path in the warning.
QString SettingsProblem(const QSettings& settings) {
    switch (settings.status()) {
        case QSettings::NoError: return {};
        case QSettings::AccessError: return QStringLiteral("cannot be read");
        case QSettings::FormatError: return QStringLiteral("is damaged");
    }
    return {};
}

}  // namespace

// Read starts from these too, so a file holding only copy/menu keeps "code" as the shortcut.
CopyChoice DefaultCopyChoice() {
    return {{QStringLiteral("decimal"), QStringLiteral("code"), QStringLiteral("hex"),
             QStringLiteral("rgb"), QStringLiteral("hsl"), QStringLiteral("oklch")},
            QStringLiteral("code")};
}

QString CopyChoiceFile::DefaultPath() {
    return SettingsFolder() + QStringLiteral("/quorvel.conf");
}

// watch_ is built from path_, which works only because path_ is declared before watch_ in the
// class.
CopyChoiceFile::CopyChoiceFile(QString path) : path_(std::move(path)), watch_(path_) {}

void CopyChoiceFile::Load() {
    // The first call always reads, since a new FileWatch reports a change at its first question;
    // out of step, the watch is never even asked.
    if (!inStep_ || !watch_.TakeChange()) {
        return;
    }
    // An unusable file gives the defaults, not the choice held before.
    choice_ = Read().value_or(DefaultCopyChoice());
}

void CopyChoiceFile::SetListed(const QString& word, bool listed) {
    Apply([&](CopyChoice& choice) {
        // Removing before appending keeps a word from appearing twice: listed {a, b} ticked for a
        // gives {b, a}, and unticked for a gives {b}.
        choice.listed.removeAll(word);
        if (listed) {
            choice.listed << word;
        }
    });
}

void CopyChoiceFile::SetShortcut(const QString& word) {
    Apply([&](CopyChoice& choice) { choice.shortcut = word; });
}

template <typename Change>
void CopyChoiceFile::Apply(Change change) {
    // QSettings merges only keys into what the file holds, so a whole list written back would
    // undo a box another window ticked meanwhile: the list is read and written under a lock of
    // our own (QSettings takes quorvel.conf.lock for itself while it writes).
    const QString folder = QFileInfo(path_).absolutePath();
    QLockFile lock(path_ + QStringLiteral(".change-lock"));
    // QLockFile cannot make its lock in a missing folder, hence MakeFolder first; tryLock waits up
    // to kLockWaitMs, 5000 ms, and failing puts the session out of step for good.
    if (inStep_ && (!MakeFolder(folder) || !lock.tryLock(kLockWaitMs))) {
        inStep_ = false;
        Warn(QStringLiteral("could not be locked for a change"));
    }
    if (!inStep_) {
        change(choice_);
        return;
    }
    const std::optional<CopyChoice> onFile = Read();
    // The change is made on the file's present content, so a word another window ticked since our
    // last Load survives; only an unusable file falls back to the session's choice.
    CopyChoice changed = onFile.value_or(choice_);
    change(changed);
    choice_ = changed;
    // An unusable file is left for the user to mend, and an unchanged one is not rewritten: listed
    // {a, b} ticked for b stays {a, b}, so nothing is written.
    if (!onFile || changed == *onFile) {
        return;
    }
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(kListedKey, changed.listed);
    settings.setValue(kShortcutKey, changed.shortcut);
    // sync writes while our lock is still held; the lock is released when `lock` is destroyed at
    // the end of Apply.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        // choice_ already holds the change, so the session keeps it even though the file does not.
        inStep_ = false;
        Warn(QStringLiteral("cannot be written"));
    }
}

std::optional<CopyChoice> CopyChoiceFile::Read() {
    const QFileInfo info(path_);
    // A missing file passes this test and yields the defaults below, which is how the first change
    // creates the file.
    if (info.exists() && !info.isFile()) {
        Warn(QStringLiteral("is not a file: the default copy formats apply"));
        return std::nullopt;
    }
    const FileWatch::Stamp stamp = FileWatch::StampOf(path_);
    // The same stamp means the same damaged file, which QSettings would now answer from its cache
    // without an error.
    if (stamp == damaged_) {
        return std::nullopt;
    }
    const QSettings settings(path_, QSettings::IniFormat);
    if (const QString problem = SettingsProblem(settings); !problem.isEmpty()) {
        damaged_ = stamp;
        Warn(problem + QStringLiteral(": the default copy formats apply"));
        return std::nullopt;
    }
    CopyChoice choice = DefaultCopyChoice();
    if (settings.contains(kListedKey)) {
        choice.listed = settings.value(kListedKey).toStringList();
    }
    if (settings.contains(kShortcutKey)) {
        choice.shortcut = settings.value(kShortcutKey).toString();
    }
    return choice;
}

void CopyChoiceFile::Warn(const QString& reason) {
    // exchange returns the earlier value, so only the first reason of the session is printed.
    if (std::exchange(warned_, true)) {
        return;
    }
    PrintWarning(QStringLiteral("%1 %2; a choice of formats made now lasts for this session only")
                     .arg(QDir::toNativeSeparators(path_), reason));
}

}  // namespace quorvel::settings
