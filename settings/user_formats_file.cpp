/*
 * Loads the user's own formats from a text file when its FileWatch reports a change. Read parses
 * the file with colour::ReadUserFormats and names each skipped line on stderr. CreateIfMissing
 * writes a commented example, through QSaveFile, so that the user has something to edit.
 */
#include "settings/user_formats_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

#include "settings/settings_folder.h"

namespace quorvel::settings {

namespace {

// Far more formats than any menu can hold.
constexpr qint64 kReadLimit = 64 * 1024;

// Written only when there is no file at all; its text tells the user how to turn an example line
// into a format.
constexpr char kExample[] =
    "# Formats of your own for Quorvel's copy menu and quorvel --format NAME, one a line:\n"
    "#     NAME = TEMPLATE\n"
    "# NAME is letters, digits, - and _. In TEMPLATE, {r} {g} {b} are 0-255, {R} {G} {B} two\n"
    "# upper-case hex digits, {rx} {gx} {bx} two lower-case ones, {rf} {gf} {bf} 0-1 with three\n"
    "# decimals, {hsl.h} {oklch.c} and the like a component of a built-in format, and {{ }}\n"
    "# braces. Remove the # before a line to use it:\n"
    "# flutter = Color(0xFF{R}{G}{B})\n"
    "# glsl = vec3({rf}, {gf}, {bf})\n";

}  // namespace

QString UserFormatsFile::DefaultPath() {
    return SettingsFolder() + QStringLiteral("/formats");
}

UserFormatsFile::UserFormatsFile(QString path) : path_(std::move(path)), watch_(path_) {}

void UserFormatsFile::Load() {
    // The first Load always reads, because a new watch reports a change at its first question.
    if (watch_.TakeChange()) {
        formats_ = Read(path_);
    }
}

colour::UserFormats UserFormatsFile::Read(const QString& path) {
    QFile file(path);
    // Anything but a file (a folder, a pipe that would wait for a writer) is not read.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // At most kReadLimit (64 KiB) is read; the rest of a longer file is ignored, and bytes that
    // are not valid UTF-8 become replacement characters.
    const QString text = QString::fromUtf8(file.read(kReadLimit));
    colour::UserFormats formats = colour::ReadUserFormats(text.toStdU16String());
    // Warnings repeat at every read, so an edit that leaves a line still skipped is reported
    // again.
    for (const colour::SkippedFormatLine& skipped : formats.skipped) {
        PrintWarning(QStringLiteral("%1 line %2 is skipped: %3")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(skipped.line)
                         .arg(QString::fromStdU16String(skipped.reason)));
    }
    return formats;
}

bool UserFormatsFile::CreateIfMissing() const {
    // Anything at the path, even a folder, counts as present, and nothing is written over it.
    if (QFileInfo::exists(path_)) {
        return true;
    }
    if (!MakeFolder(QFileInfo(path_).absolutePath())) {
        return false;
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // partial file behind.
    QSaveFile file(path_);
    return file.open(QIODevice::WriteOnly) &&
           file.write(kExample, sizeof kExample - 1) == qint64{sizeof kExample - 1} &&
           file.commit();
}

}  // namespace quorvel::settings
