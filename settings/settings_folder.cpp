/*
 * Finds the settings folder, makes folders with their missing parents, and prints warnings on
 * stderr.
 */
#include "settings/settings_folder.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace quorvel::settings {

QString SettingsFolder() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as if it were unset.
    if (config.isEmpty() || QDir::isRelativePath(config)) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return config + QStringLiteral("/quorvel");
}

bool MakeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) {
        return true;
    }
    const QString parent = QFileInfo(folder).absolutePath();
    // A root that does not exist is its own parent, which ends the recursion there with false.
    if (parent == folder || !MakeFolder(parent)) {
        return false;
    }
    // Another program may have made it meanwhile.
    return QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
           QFileInfo(folder).isDir();
}

void PrintWarning(const QString& message) {
    std::fputs(QStringLiteral("quorvel: %1\n").arg(message).toLocal8Bit().constData(), stderr);
}

}  // namespace quorvel::settings
