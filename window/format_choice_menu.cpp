/*
 * Builds a menu's copy entries and the submenu that chooses their formats. AddCopyEntries reloads
 * the formats, adds one entry for each listed word, and then AddChoiceMenu adds the submenu, whose
 * check boxes and radio entries write straight back into `formats`. The lambdas hold `formats` by
 * reference, so it must outlive the menu.
 */
#include "window/format_choice_menu.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>

namespace quorvel::window {

namespace {

// Ticking a box leaves the menu open, for the next box; the radio entries and the rest close
// it as menus do.
class FormatChoiceMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Triggering the box here, and returning before QMenu sees the release, toggles it without
        // the menu closing; toggled then calls SetListed.
        if (QAction* box = BoxAt(actionAt(event->position().toPoint()))) {
            box->trigger();
            return;
        }
        QMenu::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                               event->key() == Qt::Key_Space;
        // Only Return, Enter or Space on a highlighted check box is taken here; arrows, Escape and
        // keys on other entries go on to QMenu.
        if (QAction* box = BoxAt(activeAction()); activates && box != nullptr) {
            box->trigger();
            return;
        }
        QMenu::keyPressEvent(event);
    }

private:
    static QAction* BoxAt(QAction* action) {
        // Radio entries are checkable too, but they belong to an action group, and that is how
        // they are told apart from the boxes.
        const bool box = action != nullptr && action->isEnabled() && action->isCheckable() &&
                         action->actionGroup() == nullptr;
        return box ? action : nullptr;
    }
};

void AddChoiceMenu(QMenu& menu, settings::CopyFormats& formats) {
    auto* choice = new FormatChoiceMenu(QStringLiteral("書式の選択"), &menu);
    menu.addMenu(choice);
    const QStringList words = formats.Words();
    for (const QString& word : words) {
        QAction* box = choice->addAction(word);
        box->setCheckable(true);
        // The box is checked before its connection is made, so building the menu calls SetListed
        // for no word.
        box->setChecked(formats.IsListed(word));
        QObject::connect(box, &QAction::toggled, choice,
                         [&formats, word](bool listed) { formats.SetListed(word, listed); });
    }
    choice->addSeparator();
    choice->addAction(QStringLiteral("Ctrl+C でコピーする書式"))->setEnabled(false);
    auto* shortcut = new QActionGroup(choice);
    const QString shortcutWord = formats.ShortcutWord();
    for (const QString& word : words) {
        QAction* radio = shortcut->addAction(word);
        radio->setCheckable(true);
        radio->setChecked(word == shortcutWord);
        choice->addAction(radio);
        // triggered, unlike toggled, fires only for the entry the user chooses, not for the one
        // losing its check.
        QObject::connect(radio, &QAction::triggered, choice,
                         [&formats, word] { formats.SetShortcut(word); });
    }
    choice->addSeparator();
    choice->addAction(QStringLiteral("書式を追加…"), [&formats] {
        settings::UserFormatsFile& file = formats.UserFormats();
        if (file.CreateIfMissing()) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(file.Path()));
        }
    });
}

}  // namespace

QString CopyLabel(const QString& text) {
    return QStringLiteral("%1 をコピー").arg(text);
}

void CopyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void AddCopyEntries(QMenu& menu, settings::CopyFormats& formats, colour::ColourValue shown,
                    ShowShortcut showShortcut) {
    formats.Load();
    const QString shortcutWord = formats.ShortcutWord();
    for (const QString& word : formats.ListedWords()) {
        // The text is computed once, when the menu is built, and captured by value, so the
        // clipboard gets exactly what the label shows.
        const QString text = formats.Text(word, shown);
        QAction* copy = menu.addAction(CopyLabel(text), [text] { CopyToClipboard(text); });
        if (showShortcut == ShowShortcut::Yes && word == shortcutWord) {
            copy->setShortcut(QKeySequence::Copy);
        }
    }
    AddChoiceMenu(menu, formats);
}

}  // namespace quorvel::window
