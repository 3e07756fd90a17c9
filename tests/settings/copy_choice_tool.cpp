// A program of its own around quorvel.conf, as a window keeps it: each argument is a change
// made in turn (+WORD lists a format, -WORD unlists it, =WORD makes it Ctrl+C's), and then the
// choice it holds is printed: the listed words on one line, Ctrl+C's on the next. The file is
// the one a window would use: see XDG_CONFIG_HOME.
#include <QCoreApplication>
#include <cstdio>

#include "settings/copy_choice_file.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    quorvel::settings::CopyChoiceFile file(quorvel::settings::CopyChoiceFile::DefaultPath());
    file.Load();
    for (const QString& change : QCoreApplication::arguments().mid(1)) {
        const QString word = change.mid(1);
        if (change.startsWith(u'+') || change.startsWith(u'-')) {
            file.SetListed(word, change.startsWith(u'+'));
        } else if (change.startsWith(u'=')) {
            file.SetShortcut(word);
        } else {
            std::fputs("usage: copy_choice_tool [+WORD | -WORD | =WORD]...\n", stderr);
            return 2;
        }
    }
    const QString printed =
        file.Choice().listed.join(u' ') + u'\n' + file.Choice().shortcut + u'\n';
    std::fputs(printed.toLocal8Bit().constData(), stdout);
    return 0;
}
