// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QAction;
class QMenu;
class QPoint;
class TForm1;
class TFullScreen;
class TKeyboardSource;

// What the main window offers beyond the demonstration itself, for a class:
// the picture and the window to keep (clipboard, PNG), full screen, help,
// About, quitting, and the source moved from the keyboard. Its actions work
// anywhere in the window by their shortcuts, and the picture's menu lists
// them: the right button on the picture opens it, and so do the Menu key and
// Shift+F10 wherever the window's focus is. Attached to a window, it changes
// nothing of what the mouse, the sliders and their keys do.
class TClassroom : public QObject {
    Q_OBJECT

  public:
    explicit TClassroom(TForm1& form);

    QAction* copyPicture = nullptr;      // Ctrl+C
    QAction* copyWindow = nullptr;       // Ctrl+Shift+C
    QAction* savePicture = nullptr;      // Ctrl+S
    QAction* saveWindow = nullptr;       // Ctrl+Shift+S
    QAction* fullScreen = nullptr;       // F11, checkable
    QAction* leaveFullScreen = nullptr;  // Esc, in full screen only
    QAction* help = nullptr;             // F1
    QAction* about = nullptr;
    QAction* quit = nullptr;          // Ctrl+Q
    QAction* pictureFocus = nullptr;  // F6

    QMenu* menu() const { return menu_; }
    // The submenu "Langue", which lists the languages.
    QMenu* languageMenu() const { return languageMenu_; }
    TFullScreen& screen() const { return *fullScreen_; }
    TKeyboardSource& keyboard() const { return *keyboard_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void popUpMenu(const QPoint& at);
    // The menu from the keyboard, over the middle of the picture.
    void popUpMenuFromKeyboard();
    // The actions' and menus' texts in the window's language.
    void word();

    TForm1& form_;
    QMenu* menu_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    TFullScreen* fullScreen_ = nullptr;
    TKeyboardSource* keyboard_ = nullptr;
};
