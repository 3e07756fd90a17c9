// A program of its own around the recent colours' file, as a window keeps it: each argument
// is a change made in turn (a #RRGGBB added, or "clear"), and then the list it holds is
// printed, one #RRGGBB a line. The file is the one a window would use: see XDG_STATE_HOME.
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "recent/recent_colours.h"
#include "recent/recent_colours_file.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    quorvel::recent::RecentColoursFile file(quorvel::recent::RecentColoursFile::DefaultPath());
    file.Load();
    for (int i = 1; i < argc; ++i) {
        const std::string change = argv[i];
        if (change == "clear") {
            file.Clear();
            continue;
        }
        const auto read = quorvel::recent::ReadRecentColours(change);
        if (read.Colours().size() != 1) {
            std::fprintf(stderr, "usage: recent_colours_tool [#RRGGBB | clear]...\n");
            return 2;
        }
        file.Add(read.Colours().front());
    }
    std::fputs(quorvel::recent::RecentColoursText(file.Recent()).c_str(), stdout);
    return 0;
}
