// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Run before the page's module, in the JavaScript any browser reads: what
// this browser lacks for the page is said in the page's language (the
// catalogue's texts, which the page carries), in place of an empty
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

  // %1, %2... replaced by the arguments in one pass, as catalogue::format
  // does; the module's too (window.refractionFormat).
  function format(pattern, args) {
    return pattern.replace(/%([1-9])/g, function (whole, n) {
      return n <= args.length ? args[n - 1] : whole;
    });
  }
  window.refractionFormat = format;

  // The text of `key` in the page's language, its arguments what is
  // missing, if anything (each an interface's name, or the key of the words
  // for it), then the oldest browsers the page runs in; the page's lang
  // follows.
  function say(key, missing) {
    var catalogue = JSON.parse(document.getElementById('catalogue').textContent);
    var code = chosenLanguage(Object.keys(catalogue));
    var texts = catalogue[code];
    var args = [];
    if (missing.length > 0) {
      args.push(missing.map(function (what) {
        return Object.prototype.hasOwnProperty.call(texts, what) ? texts[what] : what;
      }).join(', '));
    }
    args.push(texts['page.browsers']);
    var box = document.getElementById('manque');
    document.documentElement.lang = code;
    box.textContent = format(texts[key], args);
    box.hidden = false;
  }

  var missing = [];
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.Module !== 'function') {
    missing.push('WebAssembly');
  }
  var query = typeof window.matchMedia === 'function' ? window.matchMedia('all') : null;
  if (query === null || typeof query.addEventListener !== 'function') {
    missing.push('page.start.media');
  }
  if (typeof Element.prototype.replaceChildren !== 'function') {
    missing.push('Element.replaceChildren');
  }
  if (missing.length > 0) {
    window.refractionMissing = true;
    say('page.start.old', missing);
    return;
  }
  window.addEventListener('load', function () {
    if (window.refractionStarted !== true) {
      say('page.start.failed', []);
    }
  });
})();
