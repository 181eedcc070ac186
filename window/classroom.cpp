// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/classroom.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QRect>
#include <string_view>
#include <utility>

#include "demonstration/layout.h"
#include "window/application.h"
#include "window/form1.h"
#include "window/helpdialog.h"
#include "window/keyboardsource.h"
#include "window/pictureimage.h"
#include "window/zoom.h"

namespace {

// The form owns the action, and adding it to the form is what makes its shortcut work across the
// window; the menu alone would tie the shortcut to the menu. An empty sequence, as for about,
// gives an action reached from the menu only. The shortcut is asked for in context menus
// explicitly, since some platforms hide it there.
QAction* makeAction(TForm1& form, const QKeySequence& shortcut) {
    auto* action = new QAction(&form);
    action->setShortcut(shortcut);
    action->setShortcutVisibleInContextMenu(true);
    form.addAction(action);
    return action;
}

}  // namespace

// The form, as parent, deletes this object along with itself. The actions come first, then their
// connections, then the menu that lists them, and word() last, because it writes to all of these.
TClassroom::TClassroom(TForm1& form)
    : QObject(&form),
      form_(form),
      fullScreen_(new TFullScreen(form)),
      keyboard_(new TKeyboardSource(form)) {
    copyPicture = makeAction(form, QKeySequence::Copy);
    copyWindow = makeAction(form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    savePicture = makeAction(form, QKeySequence::Save);
    saveWindow = makeAction(form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    fullScreen = makeAction(form, QKeySequence(Qt::Key_F11));
    fullScreen->setCheckable(true);
    leaveFullScreen = makeAction(form, QKeySequence(Qt::Key_Escape));
    // A disabled action does not answer its shortcut, so Escape is left alone until the changed
    // signal below reports full screen.
    leaveFullScreen->setEnabled(false);
    help = makeAction(form, QKeySequence(Qt::Key_F1));
    about = makeAction(form, QKeySequence());
    quit = makeAction(form, QKeySequence(Qt::CTRL | Qt::Key_Q));
    pictureFocus = makeAction(form, QKeySequence(Qt::Key_F6));

    // The picture as it shows, the notice over it: its part of the window
    // laid out as out of full screen.
    const auto shown = [this] {
        namespace layout = demonstration::layout;
        return fullScreen_->windowImage().copy(
            QRect(layout::kPic.left, layout::kPic.top, layout::kPic.width, layout::kPic.height));
    };
    // shown is captured by copy: it is local to the constructor, and a reference to it would
    // dangle by the time the action is triggered.
    connect(copyPicture, &QAction::triggered, this, [shown] { copyImage(shown()); });
    connect(copyWindow, &QAction::triggered, this,
            [this] { copyImage(fullScreen_->windowImage()); });
    // The image is made as an argument, so it is complete before saveImageAs runs and shows the
    // picture as it was when the user asked.
    connect(savePicture, &QAction::triggered, this, [this, shown] {
        (void)saveImageAs(&form_, shown(), form_.text("save.picture_title"), form_.language());
    });
    connect(saveWindow, &QAction::triggered, this, [this] {
        (void)saveImageAs(&form_, fullScreen_->windowImage(), form_.text("save.window_title"),
                          form_.language());
    });
    connect(fullScreen, &QAction::triggered, fullScreen_, &TFullScreen::toggle);
    connect(leaveFullScreen, &QAction::triggered, fullScreen_, &TFullScreen::leave);
    // The tick and the Escape action follow the state that fullScreen_ reports, whichever way it
    // changed. setChecked emits toggled, not triggered, so this does not call toggle again.
    connect(fullScreen_, &TFullScreen::changed, this, [this](bool active) {
        fullScreen->setChecked(active);
        leaveFullScreen->setEnabled(active);
    });
    connect(help, &QAction::triggered, this, [this] { showHelp(&form_, form_.language()); });
    connect(about, &QAction::triggered, this, [this] { showAbout(&form_, form_.language()); });
    connect(quit, &QAction::triggered, &form_, &QWidget::close);
    connect(pictureFocus, &QAction::triggered, keyboard_, &TKeyboardSource::togglePictureFocus);

    menu_ = new QMenu(&form);
    menu_->addAction(copyPicture);
    menu_->addAction(copyWindow);
    menu_->addAction(savePicture);
    menu_->addAction(saveWindow);
    menu_->addSeparator();
    menu_->addAction(fullScreen);
    menu_->addAction(leaveFullScreen);
    menu_->addAction(pictureFocus);
    menu_->addSeparator();
    menu_->addSeparator();
    menu_->addAction(help);
    menu_->addAction(about);
    // The languages, each in its own name; a choice re-words the window at
    // once.
    languageMenu_ = menu_->addMenu(QString());
    // A group is exclusive by default, so ticking one language unticks the one before.
    auto* languages = new QActionGroup(this);
    for (const catalogue::Language language : catalogue::kLanguages) {
        // The length is passed along because a string view need not end in a null character.
        QAction* choice = languageMenu_->addAction(
            QString::fromUtf8(catalogue::nativeName(language).data(),
                              static_cast<qsizetype>(catalogue::nativeName(language).size())));
        choice->setCheckable(true);
        // word() reads this number back to find which choice to tick.
        choice->setData(static_cast<int>(language));
        languages->addAction(choice);
        // Choosing the current language again changes nothing: setLanguage returns early, and the
        // exclusive group keeps the tick. Otherwise the form emits languageChanged, which brings
        // control to word().
        connect(choice, &QAction::triggered, &form_,
                [this, language] { form_.setLanguage(language); });
    }
    menu_->addSeparator();
    menu_->addAction(quit);

    // Until this call the actions and the submenu have no text. It must follow the filling of
    // languageMenu_, whose choices it ticks.
    word();
    connect(&form_, &TForm1::languageChanged, this, &TClassroom::word);

    QWidget& picture = form.pictureArea();
    // With this policy Qt emits customContextMenuRequested with a point in the picture's own
    // coordinates, as popUpMenu expects.
    picture.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&picture, &QWidget::customContextMenuRequested, this, &TClassroom::popUpMenu);
    connect(keyboard_, &TKeyboardSource::menuRequested, this, &TClassroom::popUpMenu);
    // The Menu key and Shift+F10 that a slider or the window itself is
    // given come up to the window unused.
    form.installEventFilter(this);
}

// Runs once at construction and then on each languageChanged, which the form emits after it has
// taken the new language, so form_.text and form_.language already give the new one.
void TClassroom::word() {
    const std::pair<QAction*, std::string_view> texts[] = {
        {copyPicture, "menu.copy_picture"},
        {copyWindow, "menu.copy_window"},
        {savePicture, "menu.save_picture"},
        {saveWindow, "menu.save_window"},
        {fullScreen, "menu.full_screen"},
        {leaveFullScreen, "menu.leave_full_screen"},
        {help, "menu.help"},
        {about, "menu.about"},
        {quit, "menu.quit"},
        {pictureFocus, "menu.picture_focus"},
    };
    for (const auto& [action, key] : texts) {
        action->setText(form_.text(key));
    }
    languageMenu_->setTitle(form_.text("menu.language"));
    // The submenu holds nothing but the language choices, so each action's data is a language
    // number.
    for (QAction* choice : languageMenu_->actions()) {
        choice->setChecked(choice->data().toInt() == static_cast<int>(form_.language()));
    }
    // Qt's own texts (the buttons, the file dialog) follow, then the help
    // and About where they are open.
    (void)useQtTranslation(*QCoreApplication::instance(), form_.language());
    wordHelpAndAbout(form_, form_.language());
}

// Sees the form's events before the form does. Returning true ends an event here, so one key press
// is not handled a second time by the form; the rest go on unchanged.
bool TClassroom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_) {
        // Only a request from the keyboard is taken: a right click that reaches the form outside
        // the picture opens no menu here.
        if (event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            popUpMenuFromKeyboard();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The modifiers must be exactly Shift, so Ctrl+Shift+F10 passes through.
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                popUpMenuFromKeyboard();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void TClassroom::popUpMenuFromKeyboard() {
    const QWidget& picture = form_.pictureArea();
    // The size is read at each call, so the point stays in the middle when the picture is
    // enlarged: a picture 400 by 300 gives (200, 150).
    popUpMenu(QPoint(picture.width() / 2, picture.height() / 2));
}

// The mouse and keyboard routes all end here, so the check for a drag holds for each of them. The
// point is in the picture's coordinates.
void TClassroom::popUpMenu(const QPoint& at) {
    // A right press in the middle of a drag is part of the drag.
    if (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) {
        return;
    }
    // popup takes screen coordinates, hence the mapping, and returns at once, so the event handler
    // that led here is not held up while the menu is open.
    menu_->popup(form_.pictureArea().mapToGlobal(at));
}
