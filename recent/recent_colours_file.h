#pragma once

#include <QString>
#include <optional>

#include "colour/colour_value.h"
#include "recent/recent_colours.h"
#include "settings/file_watch.h"

namespace quorvel::recent {

// The recent colours, kept between runs in one file that every Quorvel of the user shares.
// Each change is made to what the file holds at that moment and written back at once, so that
// two windows open together keep each other's colours, and a clear clears it for both.
// Where the file cannot be read or written, the list goes on working for the session alone and
// one line on stderr says so, once.
class RecentColoursFile {
public:
    // $XDG_STATE_HOME/quorvel/recent-colours, in ~/.local/state when that is not set.
    static QString DefaultPath();

    explicit RecentColoursFile(QString path);

    const RecentColours& Recent() const { return recent_; }

    // Reads the file again, for what another window has changed since: only the first time and
    // after the file has changed, as a watcher on it says.
    void Load();
    void Add(colour::ColourValue colour);
    void Clear();

private:
    template <typename Change>
    void Apply(Change change);
    // The list on file: empty when there is no file yet, nothing when it cannot be read.
    std::optional<RecentColours> Read();
    bool Write(const RecentColours& recent);
    void Warn(const QString& reason);

    QString path_;
    RecentColours recent_;
    // False once a write has failed: the session's list holds what the file does not, and
    // is the one to go on from.
    bool inStep_ = true;
    bool warned_ = false;
    // Started at the first Load: a program that only adds a colour watches nothing.
    settings::FileWatch watch_;
};

}  // namespace quorvel::recent
