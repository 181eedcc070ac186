// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The classroom's actions over the page's shell (web/page.js, which calls
// this once it shows the first picture): the picture kept as a PNG file or
// copied, full screen, the help and the About dialog, and the picture's menu
// (the right button, the Menu key or Shift+F10, a long touch) that lists
// them with their keys, and the languages. Nothing here changes what the demonstration shows:
// the picture to keep is the core's pixels as they stand.
//
// The page cannot quit (a page does not close its own tab), so the menu has
// no Quit.

export function refractionClassroom(shell) {
  const $ = (id) => document.getElementById(id);
  const root = document.documentElement;
  const { pic } = shell;

  // A touch held this long without moving opens the menu, in ms and CSS
  // pixels (about the browsers' own long press).
  const LONG_TOUCH = 500;
  const LONG_TOUCH_SLOP = 10;

  function say(words) {
    shell.annonce.textContent = words;
  }

  // ---- The picture to keep: 450 x 400, the core's pixels at 1x ----

  function pictureCanvas() {
    const canvas = document.createElement('canvas');
    canvas.width = pic.width;
    canvas.height = pic.height;
    canvas.getContext('2d').putImageData(shell.pixels(), 0, 0);
    return canvas;
  }
  function pictureBlob() {
    return new Promise((resolve, reject) => {
      pictureCanvas().toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no PNG'))), 'image/png');
    });
  }

  // A download of "refraction.png", where the browser puts downloads; at
  // once, within the key's or click's gesture, which some browsers ask of a
  // download.
  function save() {
    const link = document.createElement('a');
    link.href = pictureCanvas().toDataURL('image/png');
    link.download = 'refraction.png';
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    // Nothing tells a page that its download was refused, as a sandboxed
    // frame's is unless the frame allows downloads; its origin then has no
    // storage, which does tell.
    if (sandboxed) {
      say(shell.words('page.save.sandboxed'));
    }
  }
  const sandboxed = window.self !== window.top && (() => {
    try {
      return window.localStorage === undefined;
    } catch {
      return true;
    }
  })();

  // The asynchronous clipboard with images, where the browser has it; the
  // blob is handed over as a promise, within the key's or click's gesture.
  const canCopy = typeof ClipboardItem === 'function'
    && typeof navigator.clipboard?.write === 'function'
    && (typeof ClipboardItem.supports !== 'function' || ClipboardItem.supports('image/png'));
  function copy() {
    navigator.clipboard.write([new ClipboardItem({ 'image/png': pictureBlob() })]).then(
      () => say(shell.words('page.copy.done')),
      () => say(shell.words('page.copy.refused')));
  }

  // ---- Full screen: the page fills the screen as it fills its window ----

  const canFullScreen = document.fullscreenEnabled === true
    && typeof root.requestFullscreen === 'function';
  // The browser's own full screen (F11) matches too.
  const displayFull = window.matchMedia('(display-mode: fullscreen)');
  function toggleFullScreen() {
    // Refused (no gesture, a frame that does not allow it): nothing changes.
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (canFullScreen) {
      root.requestFullscreen().catch(() => {});
    }
  }
  const fullScreenItem = document.querySelector('#menu [data-action="fullscreen"]');
  const fullScreenButton = $('bouton-plein');
  // The layout's state for full screen; the caller fits the layout to it.
  function markFullScreen() {
    const api = document.fullscreenElement != null;
    // Without the footer: the layout takes the whole screen.
    root.classList.toggle('plein-ecran', api || displayFull.matches);
    fullScreenItem.setAttribute('aria-checked', String(api));
    fullScreenButton.setAttribute('aria-pressed', String(api));
    // The button that had the focus is gone with the footer: the picture
    // takes it, whose keys work in full screen.
    if ($('licence').contains(document.activeElement) && root.classList.contains('plein-ecran')) {
      pic.focus();
    }
  }
  function fullScreenChanged() {
    markFullScreen();
    shell.fit();
  }
  document.addEventListener('fullscreenchange', fullScreenChanged);
  displayFull.addEventListener('change', fullScreenChanged);

  // ---- Help and About ----

  const help = $('aide');
  const about = $('apropos');
  // The dialogs give the focus back to where it was when they opened.
  const openers = new Map();
  // Modal where the browser has dialogs that are (Safari before 15.4 and
  // Firefox before 98 have none); elsewhere shown over the page all the
  // same, Esc or their button closing them.
  const modal = typeof HTMLDialogElement === 'function'
    && typeof HTMLDialogElement.prototype.showModal === 'function';
  const isOpen = (dialog) => dialog.hasAttribute('open');
  function closeDialog(dialog) {
    if (modal) {
      dialog.close();
    } else if (isOpen(dialog)) {
      dialog.removeAttribute('open');
      dialog.dispatchEvent(new Event('close'));
    }
  }
  function openDialog(dialog) {
    closeMenu();
    if (isOpen(dialog)) {
      return;
    }
    for (const other of [help, about]) {
      closeDialog(other);
    }
    openers.set(dialog, document.activeElement);
    if (modal) {
      dialog.showModal();
    } else {
      dialog.classList.add('sans-modal');
      dialog.setAttribute('open', '');
      dialog.querySelector('[autofocus]').focus();
    }
  }
  if (!modal) {
    document.addEventListener('keydown', (event) => {
      const open = [help, about].find(isOpen);
      if (event.key === 'Escape' && open) {
        event.preventDefault();
        closeDialog(open);
      }
    });
  }
  for (const dialog of [help, about]) {
    dialog.querySelector('.fermer').addEventListener('click', () => closeDialog(dialog));
    dialog.addEventListener('close', () => {
      const back = openers.get(dialog);
      openers.delete(dialog);
      // Unless the browser has put it back already, or it has gone on.
      const now = document.activeElement;
      const lost = now === null || now === document.body || dialog.contains(now);
      if (lost && back instanceof HTMLElement && back !== document.body && back.isConnected) {
        back.focus();
      }
    });
  }

  // ---- The picture's menu ----

  const actions = {
    copy,
    save,
    fullscreen: toggleFullScreen,
    help: () => openDialog(help),
    about: () => openDialog(about),
    language: (entry) => shell.setLanguage(entry.dataset.language),
  };
  const menu = $('menu');
  // The languages' submenu, within the menu, and its entry.
  const languages = $('langues');
  const languagesEntry = menu.querySelector('[data-action="languages"]');
  const entriesOf = (list) => [...list.querySelectorAll(':scope > [role^="menuitem"]')].filter((e) => !e.hidden);
  const entries = () => entriesOf(menu);
  let menuOpener = null;

  // Opens the languages beside their entry, on its right where the window
  // has room, else on its left, and within the window's height; the focus on
  // the language shown.
  function openLanguages() {
    if (!languages.hidden) {
      return;
    }
    languages.hidden = false;
    languagesEntry.setAttribute('aria-expanded', 'true');
    // In the menu's padding box, where the submenu is placed.
    const box = menu.getBoundingClientRect();
    const entry = languagesEntry.getBoundingClientRect();
    const inner = [box.left + menu.clientLeft, box.top + menu.clientTop];
    const width = languages.offsetWidth;
    const height = languages.offsetHeight;
    const lead = parseFloat(getComputedStyle(languages).paddingTop) + languages.clientTop;
    // (Where neither side has room, as on a phone, over the menu.)
    const beside = box.right + width <= root.clientWidth ? box.right - 1 : box.left - width + 1;
    const left = Math.max(0, Math.min(beside, root.clientWidth - width));
    const top = Math.max(0, Math.min(entry.top - lead, root.clientHeight - height));
    languages.style.left = `${left - inner[0]}px`;
    languages.style.top = `${top - inner[1]}px`;
    (languages.querySelector('[aria-checked="true"]') ?? entriesOf(languages)[0]).focus();
  }
  // Closes the languages, the focus back on their entry if `focusEntry`.
  function closeLanguages(focusEntry) {
    if (languages.hidden) {
      return;
    }
    languages.hidden = true;
    languagesEntry.setAttribute('aria-expanded', 'false');
    if (focusEntry) {
      languagesEntry.focus();
    }
  }

  // Opens the menu with its top left corner at (x, y) in CSS pixels, within
  // the window, the focus on its first entry.
  function openMenu(x, y) {
    if (!menu.hidden) {
      return;
    }
    menuOpener = document.activeElement;
    menu.hidden = false;
    const left = Math.max(0, Math.min(x, root.clientWidth - menu.offsetWidth));
    const top = Math.max(0, Math.min(y, root.clientHeight - menu.offsetHeight));
    menu.style.left = `${left}px`;
    menu.style.top = `${top}px`;
    entries()[0].focus();
  }
  function openMenuOnPicture() {
    const box = pic.getBoundingClientRect();
    openMenu(box.left + box.width / 2, box.top + box.height / 2);
  }
  // Closes the menu; the focus goes back where it was unless it has gone
  // elsewhere already.
  function closeMenu(giveBack = true) {
    if (menu.hidden) {
      return;
    }
    closeLanguages(false);
    menu.hidden = true;
    const back = menuOpener;
    menuOpener = null;
    if (giveBack && back instanceof HTMLElement && back !== document.body && back.isConnected) {
      back.focus();
    }
  }

  menu.addEventListener('click', (event) => {
    const entry = event.target.closest('[data-action]');
    if (entry === languagesEntry) {
      if (languages.hidden) {
        openLanguages();
      } else {
        closeLanguages(true);
      }
    } else if (entry && !entry.hidden) {
      closeMenu();
      actions[entry.dataset.action](entry);
    }
  });
  // A press on an entry leaves the focus on it (some browsers would take it
  // away, and the menu with it).
  menu.addEventListener('pointerdown', (event) => event.preventDefault());
  menu.addEventListener('contextmenu', (event) => event.preventDefault());
  // The arrows go round the menu, or round the languages where the focus is
  // in them; the right arrow opens the languages from their entry, the left
  // arrow and Esc close them.
  menu.addEventListener('keydown', (event) => {
    const within = languages.contains(document.activeElement);
    const list = within ? entriesOf(languages) : entries();
    const at = list.indexOf(document.activeElement);
    const go = (i) => {
      if (!within) {
        closeLanguages(false);
      }
      list[(i + list.length) % list.length].focus();
    };
    switch (event.key) {
      case 'ArrowDown': go(at + 1); break;
      case 'ArrowUp': go(at - 1); break;
      case 'Home': go(0); break;
      case 'End': go(list.length - 1); break;
      case 'ArrowRight':
        if (document.activeElement !== languagesEntry) return;
        openLanguages();
        break;
      case 'ArrowLeft':
        if (!within) return;
        closeLanguages(true);
        break;
      case 'Escape':
        if (within) {
          closeLanguages(true);
        } else {
          closeMenu();
        }
        break;
      case 'Tab': closeMenu(); break;
      default: return;
    }
    event.preventDefault();
    event.stopPropagation();
  });
  menu.addEventListener('focusout', (event) => {
    if (event.relatedTarget !== null && !menu.contains(event.relatedTarget)) {
      closeMenu(false);
    }
  });
  document.addEventListener('pointerdown', (event) => {
    if (!menu.contains(event.target)) {
      closeMenu();
    }
  }, true);
  window.addEventListener('blur', () => closeMenu(false));
  window.addEventListener('resize', () => closeMenu());

  // The right button, the Menu key: a right press during a drag with the
  // mouse or a pen is part of the drag, as on the desktop.
  pic.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    const dragType = shell.dragType();
    if (dragType === 'mouse' || dragType === 'pen') {
      return;
    }
    shell.endDrag();
    // Some browsers give a keyboard's menu the point (0, 0).
    const box = pic.getBoundingClientRect();
    if (event.clientX === 0 && event.clientY === 0 && box.left > 0) {
      openMenuOnPicture();
    } else {
      openMenu(event.clientX, event.clientY);
    }
  });
  pic.addEventListener('keydown', (event) => {
    const plain = !event.altKey && !event.ctrlKey && !event.metaKey;
    if (plain && (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey))) {
      event.preventDefault();
      openMenuOnPicture();
    }
  });

  // A finger held still on the picture: the source stays where it was put.
  let longTouch = null;
  function stopLongTouch() {
    if (longTouch !== null) {
      clearTimeout(longTouch.timer);
      longTouch = null;
    }
  }
  pic.addEventListener('pointerdown', (event) => {
    stopLongTouch();
    if (event.pointerType !== 'touch' || !event.isPrimary) {
      return;
    }
    const { clientX: x, clientY: y, pointerId: id } = event;
    longTouch = {
      id, x, y,
      timer: setTimeout(() => {
        longTouch = null;
        shell.endDrag();
        openMenu(x, y);
      }, LONG_TOUCH),
    };
  });
  pic.addEventListener('pointermove', (event) => {
    if (longTouch !== null && event.pointerId === longTouch.id
      && Math.hypot(event.clientX - longTouch.x, event.clientY - longTouch.y) > LONG_TOUCH_SLOP) {
      stopLongTouch();
    }
  });
  for (const type of ['pointerup', 'pointercancel']) {
    pic.addEventListener(type, (event) => {
      if (longTouch !== null && event.pointerId === longTouch.id) {
        stopLongTouch();
      }
    });
  }

  // ---- Keys and buttons ----

  // Text the user has selected is copied as text.
  const selected = () => {
    const selection = window.getSelection();
    return selection !== null && !selection.isCollapsed && selection.toString() !== '';
  };
  document.addEventListener('keydown', (event) => {
    const command = (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey;
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    if (command && key === 's') {
      event.preventDefault();
      save();
    } else if (command && key === 'c' && canCopy && !selected()) {
      event.preventDefault();
      copy();
    } else if (key === 'F1' && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
      event.preventDefault();
      openDialog(help);
    }
  });

  $('bouton-plein').addEventListener('click', toggleFullScreen);
  $('bouton-enregistrer').addEventListener('click', save);
  $('bouton-copier').addEventListener('click', copy);
  $('bouton-aide').addEventListener('click', actions.help);
  $('bouton-apropos').addEventListener('click', actions.about);

  // What this browser cannot do is not offered.
  for (const [can, ids] of [[canCopy, ['bouton-copier']], [canFullScreen, ['bouton-plein']]]) {
    for (const id of ids) {
      $(id).hidden = !can;
    }
  }
  document.querySelector('#menu [data-action="copy"]').hidden = !canCopy;
  fullScreenItem.hidden = !canFullScreen;
  // The page fits its layout once all of it is set out.
  markFullScreen();
}
