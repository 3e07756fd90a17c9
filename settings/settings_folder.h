#pragma once

#include <QString>

namespace quorvel::settings {

// $XDG_CONFIG_HOME/quorvel, or ~/.config/quorvel when that is not set (or is relative, which
// the XDG base directory rules make invalid).
QString SettingsFolder();

// Makes `folder` and any missing parents, for the user alone as the XDG rules ask; true when
// it is there, made by another program meanwhile included.
bool MakeFolder(const QString& folder);

// One line on stderr, "quorvel: " and `message`.
void PrintWarning(const QString& message);

}  // namespace quorvel::settings
