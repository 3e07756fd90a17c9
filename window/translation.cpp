/*
 * Installs Qt's Japanese translator once per application, known by its object name.
 */
#include "window/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorvel::window {

bool InstallQtJapaneseTranslation(QCoreApplication& app) {
    static constexpr auto kName = "qtbase_ja";
    // A second call finds the first translator among the application's direct children and loads
    // nothing.
    if (app.findChild<QTranslator*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)) {
        return true;
    }
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(kName));
    if (!translator->load(QLatin1String(kName),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that fails to load is deleted rather than left behind as a child, so a
        // later call tries again.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace quorvel::window
