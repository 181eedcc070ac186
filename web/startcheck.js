// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Run before the page's module, in the JavaScript any browser reads: what
// this browser lacks for the page is said in French, in place of an empty
// picture and dead controls, with the oldest browsers the page runs in. The
// module starts only when nothing is missing (window.refractionMissing), and
// says it has started (window.refractionStarted): a browser that cannot read
// it (the ??= of 2021) or refuses its WebAssembly is told at the page's load.
// Dialogs without showModal are not missing: the classroom shows them all
// the same.

(function () {
  'use strict';

  // The page's language, by its code among `codes` (the catalogue's, French
  // first): the address's ?lang= where it names one of them, else the first
  // of the browser's languages that does, else French. The module asks it
  // too (window.refractionLanguage).
  function chosenLanguage(codes) {
    var asked = /[?&]lang=([^&#]*)/.exec(window.location.search);
    var wanted = navigator.languages && navigator.languages.length > 0
      ? Array.prototype.slice.call(navigator.languages) : [navigator.language || ''];
    if (asked) {
      try {
        wanted.unshift(decodeURIComponent(asked[1]));
      } catch (malformed) {
        // An address's broken escape names no language.
      }
    }
    for (var i = 0; i < wanted.length; ++i) {
      var code = String(wanted[i]).toLowerCase().split(/[-_]/)[0];
      if (codes.indexOf(code) >= 0) {
        return code;
      }
    }
    return codes[0];
  }
  window.refractionLanguage = chosenLanguage;

  var OLDEST = 'Chrome ou Edge 97, Firefox 102, Safari 16, ou une version plus récente';

  function say(words) {
    var box = document.getElementById('manque');
    box.textContent = words;
    box.hidden = false;
  }

  var missing = [];
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.Module !== 'function') {
    missing.push('WebAssembly');
  }
  var query = typeof window.matchMedia === 'function' ? window.matchMedia('all') : null;
  if (query === null || typeof query.addEventListener !== 'function') {
    missing.push('l’écoute des requêtes média (MediaQueryList.addEventListener)');
  }
  if (typeof Element.prototype.replaceChildren !== 'function') {
    missing.push('Element.replaceChildren');
  }
  if (missing.length > 0) {
    window.refractionMissing = true;
    say('La démonstration ne peut pas démarrer : ce navigateur est trop ancien, il lui manque '
      + missing.join(', ') + '. Ouvrez la page dans ' + OLDEST + '.');
    return;
  }
  window.addEventListener('load', function () {
    if (window.refractionStarted !== true) {
      say('La démonstration n’a pas pu démarrer : ce navigateur ne lit pas le JavaScript de la page '
        + '(l’opérateur ??= de 2021) ou lui refuse son WebAssembly. Ouvrez la page dans ' + OLDEST + '.');
    }
  });
})();
